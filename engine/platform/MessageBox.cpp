/*
 * Turns an alert into one log line, "title: text", and one trace event.
 */
#include "platform/MessageBox.h"

#include "base/Log.h"
#include "base/Trace.h"

namespace engine {

void MessageBox(const std::string& text, const std::string& title)
{
    log::info("messagebox", title + ": " + text);
    trace::emit("messagebox", {{"title", title}, {"text", text}});
}

} // namespace engine
