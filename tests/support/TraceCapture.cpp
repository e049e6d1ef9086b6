/*
 * Registers an observer that turns trace events into JSON objects and keeps them in arrival order
 * until the destructor removes it by its token. The callback holds this object's address, so it
 * must not outlive the object.
 */
#include "TraceCapture.h"

#include "TraceJson.h"
#include "base/Trace.h"

namespace testsupport {

TraceCapture::TraceCapture()
{
    m_token = engine::trace::addObserver(
        [this](const std::string& kind, const engine::trace::Fields& fields) {
            nlohmann::json event = desktop::traceFieldsToJson(fields);
            // Set after the conversion, so the event's kind replaces a field of the same name.
            event["kind"] = kind;
            m_events.push_back(std::move(event));
        },
        true);
}

TraceCapture::~TraceCapture()
{
    engine::trace::removeObserver(m_token);
}

std::vector<nlohmann::json> TraceCapture::ofKind(const std::string& kind) const
{
    std::vector<nlohmann::json> matching;
    for (const nlohmann::json& event : m_events)
    {
        if (event.value("kind", "") == kind)
            matching.push_back(event);
    }
    return matching;
}

} // namespace testsupport
