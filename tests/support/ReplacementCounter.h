#pragma once

#include <string>

namespace testsupport {

/// Counts the times a file of a folder is replaced by a rename (inotify), from its construction on: one per
/// write of the settings file.
class ReplacementCounter
{
public:
    ReplacementCounter(const std::string& folder, std::string name);
    ReplacementCounter(const ReplacementCounter&) = delete;
    ReplacementCounter& operator=(const ReplacementCounter&) = delete;
    ~ReplacementCounter();

    /// Replacements seen so far.
    int count();

private:
    int m_fd = -1;
    std::string m_name;
    int m_count = 0;
};

} // namespace testsupport
