#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace testsupport {

/// Collects every trace event while it lives, each as its fields plus "kind"; removes the observer after.
class TraceCapture
{
public:
    TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;
    ~TraceCapture();

    const std::vector<nlohmann::json>& events() const { return m_events; }
    std::vector<nlohmann::json> ofKind(const std::string& kind) const;
    void clear() { m_events.clear(); }

private:
    std::vector<nlohmann::json> m_events;
    int m_token = 0;
};

} // namespace testsupport
