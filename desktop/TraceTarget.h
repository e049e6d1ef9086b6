#pragma once

#include <ext/stdio_filebuf.h>

#include <memory>
#include <ostream>
#include <string>

namespace desktop {

/// Where the trace goes: standard output, a file of its own, or nowhere until opened.
class TraceTarget
{
public:
    TraceTarget() = default;
    TraceTarget(const TraceTarget&) = delete;
    TraceTarget& operator=(const TraceTarget&) = delete;
    ~TraceTarget();

    /// "-" is standard output; anything else a file, emptied first. False with one line on standard error
    /// when the file cannot be made.
    bool open(const std::string& destination);
    /// Null until opened.
    std::ostream* stream() const { return m_stream; }
    /// The descriptor under the stream (-1 until opened), for writing out the trace when the process crashes.
    int fd() const { return m_fd; }

private:
    std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> m_buffer;
    std::unique_ptr<std::ostream> m_file;
    std::ostream* m_stream = nullptr;
    int m_fd = -1;
};

} // namespace desktop
