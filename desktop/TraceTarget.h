#pragma once

#include <fstream>
#include <ostream>
#include <string>

namespace desktop {

/// Where the trace goes: standard output, a file of its own, or nowhere until opened.
class TraceTarget
{
public:
    /// "-" is standard output; anything else a file, emptied first. False with one line on standard error
    /// when the file cannot be made.
    bool open(const std::string& destination);
    /// Null until opened.
    std::ostream* stream() const { return m_stream; }

private:
    std::ofstream m_file;
    std::ostream* m_stream = nullptr;
};

} // namespace desktop
