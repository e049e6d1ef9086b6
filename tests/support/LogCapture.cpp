/*
 * Swaps the engine's log sink for one that stores lines in this object; the sink holds the
 * object's address, so the destructor must replace it before the lines go.
 */
#include "LogCapture.h"

namespace testsupport {

LogCapture::LogCapture()
{
    engine::log::setSink([this](engine::log::Priority priority, const std::string& tag, const std::string& text) {
        m_lines.push_back({priority, tag, text});
    });
}

LogCapture::~LogCapture()
{
    engine::log::setSink({});
}

int LogCapture::count(const std::string& fragment) const
{
    int matches = 0;
    for (const Line& line : m_lines)
    {
        if (line.text.find(fragment) != std::string::npos)
            ++matches;
    }
    return matches;
}

} // namespace testsupport
