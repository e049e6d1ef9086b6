/*
 * Watches a folder through a non-blocking inotify descriptor and tallies files moved in under one
 * name; events wait in the kernel until count() drains them.
 */
#include "ReplacementCounter.h"

#include <sys/inotify.h>
#include <unistd.h>

namespace testsupport {

ReplacementCounter::ReplacementCounter(const std::string& folder, std::string name) : m_name(std::move(name))
{
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ::inotify_add_watch(m_fd, folder.c_str(), IN_MOVED_TO);
}

ReplacementCounter::~ReplacementCounter()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int ReplacementCounter::count()
{
    alignas(inotify_event) char buffer[4096];
    for (;;)
    {
        const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
        // An empty queue makes the read fail at once instead of waiting, which ends the drain; the
        // total carries over to the next call.
        if (got <= 0)
            return m_count;
        for (ssize_t at = 0; at < got;)
        {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && m_name == event->name)
                ++m_count;
            // Records vary in length, because the padded name follows the fixed header.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

} // namespace testsupport
