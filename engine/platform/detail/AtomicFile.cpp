/*
 * Replaces a file by way of a temporary one, and reads a file whole. replaceFile() writes, syncs,
 * closes and renames in that order, and the old file stays untouched until the rename.
 */
#include "platform/detail/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

namespace engine::detail {

namespace {

bool writeAll(int fd, const std::string& text)
{
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0)
    {
        // write() may take fewer bytes than asked: if 4096 of 10000 go out, the loop goes on with
        // the other 5904. A call interrupted by a signal is repeated.
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Reaches the disk before the rename, so a power cut cannot leave an empty file under the old name.
// File systems that cannot sync (EINVAL, ENOTSUP) still get the atomic rename.
bool syncFile(int fd)
{
    return ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
}

} // namespace

bool replaceFile(const std::string& path, const std::string& text, std::string& error)
{
    // An error here can be ignored, because a folder that is still missing makes open() fail with
    // a reason.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    const std::string temp = path + ".tmp";
    auto fail = [&](const std::string& what) {
        // The reason is read from errno before unlink(), which may overwrite it.
        error = what + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    };
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail("cannot create " + temp);
    if (!writeAll(fd, text) || !syncFile(fd))
    {
        // close() may change errno, so the value from the failed write or sync is put back for the
        // message.
        const int writeError = errno;
        ::close(fd);
        errno = writeError;
        return fail("cannot write " + temp);
    }
    // Some file systems report a lost write only on close, so the rename must wait for its
    // success.
    if (::close(fd) != 0)
        return fail("cannot write " + temp);
    if (std::rename(temp.c_str(), path.c_str()) != 0)
        return fail("cannot replace " + path);
    return true;
}

bool readWholeFile(const std::string& path, std::string& out)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace engine::detail
