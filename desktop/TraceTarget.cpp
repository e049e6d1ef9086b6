/*
 * Picks the stream for the trace: std::cout, or a file that this object keeps open.
 */
#include "TraceTarget.h"

#include <cstdio>
#include <iostream>

namespace desktop {

bool TraceTarget::open(const std::string& destination)
{
    if (destination == "-")
    {
        m_stream = &std::cout;
        return true;
    }
    m_file.open(destination, std::ios::binary | std::ios::trunc);
    if (!m_file)
    {
        std::fprintf(stderr, "tovili: cannot write the trace %s\n", destination.c_str());
        return false;
    }
    // Set only once the file is open, so a failed first open() leaves stream() null.
    m_stream = &m_file;
    return true;
}

} // namespace desktop
