/*
 * Turns trace events into JSON lines on a stream. The constructor hooks an observer into the
 * engine's trace and a sink into its log; the sink emits log texts as "log" events, which reach
 * write() like other events. The destructor takes both hooks out again.
 */
#include "TraceWriter.h"

#include "JsonValues.h"
#include "TraceJson.h"
#include "base/Log.h"
#include "base/Trace.h"

#include <cstdio>

namespace desktop {

TraceWriter::TraceWriter(std::ostream& out, double frameSeconds, bool echoLog)
    : m_out(out), m_frameSeconds(frameSeconds)
{
    m_token = engine::trace::addObserver(
        [this](const std::string& kind, const engine::trace::Fields& fields) { write(kind, traceFieldsToJson(fields)); },
        true);
    engine::log::setSink([echoLog](engine::log::Priority, const std::string& tag, const std::string& text) {
        engine::trace::emit("log", {{"tag", tag}, {"text", text}});
        if (echoLog)
            std::fprintf(stderr, "%s: %s\n", tag.c_str(), text.c_str());
    });
}

TraceWriter::~TraceWriter()
{
    // The sink goes first, so log texts stop becoming events before the observer, which holds this
    // object's pointer, is removed.
    engine::log::setSink({});
    engine::trace::removeObserver(m_token);
    m_out.flush();
}

void TraceWriter::write(const std::string& kind, const nlohmann::json& fields)
{
    const std::uint64_t frame = m_frame ? m_frame() : 0;
    nlohmann::ordered_json line;
    line["kind"] = kind;
    line["f"] = frame;
    // Time is derived from the frame number, not a clock: frame 90 at 1/60 s gives 1.5.
    line["t"] = roundedSeconds(static_cast<double>(frame) * m_frameSeconds);
    if (fields.is_object())
    {
        for (const auto& [key, value] : fields.items())
            line[key] = value;
    }
    // Flushed line by line, so a run that dies keeps its trace up to the end.
    m_out << dumpJson(line) << '\n' << std::flush;
}

} // namespace desktop
