#pragma once

#include "base/Log.h"

#include <string>
#include <vector>

namespace testsupport {

/// Collects every log line while it lives (instead of printing them), then restores the default sink.
class LogCapture
{
public:
    struct Line
    {
        engine::log::Priority priority = engine::log::Priority::Info;
        std::string tag;
        std::string text;
    };

    LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture();

    const std::vector<Line>& lines() const { return m_lines; }
    /// Lines whose text contains `fragment`.
    int count(const std::string& fragment) const;
    void clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
};

} // namespace testsupport
