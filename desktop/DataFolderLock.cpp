/*
 * Takes a non-blocking exclusive flock on the folder's own descriptor and keeps that descriptor
 * open for the object's lifetime, because closing it is what releases the lock.
 */
#include "DataFolderLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace desktop {

DataFolderLock::DataFolderLock(const std::string& folder)
{
    m_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
    {
        m_reason = "cannot open " + folder + ": " + std::strerror(errno);
        return;
    }
    int result = 0;
    // A signal can interrupt the call before it has an answer, so only EINTR is tried again.
    do
        result = ::flock(m_fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    m_held = result == 0;
    if (!m_held)
        m_reason = errno == EWOULDBLOCK ? "the data folder " + folder + " is in use by another tovili"
                                        : "cannot lock " + folder + ": " + std::strerror(errno);
}

DataFolderLock::~DataFolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace desktop
