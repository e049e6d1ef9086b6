#include "TraceTarget.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include <fcntl.h>
#include <unistd.h>

namespace desktop {

TraceTarget::~TraceTarget()
{
    if (m_file)
        m_file->flush();
}

bool TraceTarget::open(const std::string& destination)
{
    if (destination == "-")
    {
        m_stream = &std::cout;
        m_fd = STDOUT_FILENO;
        return true;
    }
    const int fd = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        std::fprintf(stderr, "tovili: cannot write the trace %s: %s\n", destination.c_str(), std::strerror(errno));
        return false;
    }
    // The buffer closes the descriptor; the trace writer does its own buffering, so this one stays small.
    m_buffer = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(fd, std::ios::out | std::ios::binary, 1);
    m_file = std::make_unique<std::ostream>(m_buffer.get());
    m_stream = m_file.get();
    m_fd = fd;
    return true;
}

} // namespace desktop
