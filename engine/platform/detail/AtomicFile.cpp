#include "platform/detail/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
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
    std::vector<char> temp(path.begin(), path.end());
    const char pattern[] = ".tmp.XXXXXX";
    temp.insert(temp.end(), pattern, pattern + sizeof pattern);
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    auto fail = [&](const std::string& what, bool made) {
        error = what + ": " + std::strerror(errno);
        if (made)
            ::unlink(temp.data());
        return false;
    };
    if (fd < 0)
        return fail("cannot create a temporary file beside " + path, false);
    // mkostemp makes the file private; the settings file has always been readable by its group and others.
    ::fchmod(fd, 0644);
    if (!writeAll(fd, text) || !syncFile(fd))
    {
        const int writeError = errno;
        ::close(fd);
        errno = writeError;
        return fail(std::string("cannot write ") + temp.data(), true);
    }
    if (::close(fd) != 0)
        return fail(std::string("cannot write ") + temp.data(), true);
    if (std::rename(temp.data(), path.c_str()) != 0)
        return fail("cannot replace " + path, true);
    return true;
}

bool makeFolderFor(const std::string& path, std::string& error)
{
    std::error_code code;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty() || std::filesystem::is_directory(folder, code))
        return true;
    std::filesystem::create_directories(folder, code);
    if (code)
        error = "cannot make " + folder.string() + ": " + code.message();
    return !code;
}

std::string moveAside(const std::string& path, const std::string& suffix)
{
    for (int n = 1; n < 1000; ++n)
    {
        const std::string aside = path + suffix + (n == 1 ? std::string() : "." + std::to_string(n));
        // Fails with EEXIST rather than replacing a copy kept earlier, by this process or another.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
            return aside;
        if (errno == EINVAL || errno == ENOSYS)
        {
            // A file system without the no-replace rename: look first, then rename.
            struct stat taken = {};
            if (::lstat(aside.c_str(), &taken) == 0)
                continue;
            return std::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
        }
        if (errno != EEXIST)
            return {};
    }
    return {};
}

namespace {

/// Reads `fd` to its end into `out`, which is sized for the file first and trimmed to what was read: a file
/// that grows or shrinks meanwhile is read as far as it then goes.
template <typename Buffer> bool readToEnd(int fd, Buffer& out)
{
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    std::size_t size = 0;
    out.resize(static_cast<std::size_t>(info.st_size) + 1);
    for (;;)
    {
        if (size == out.size())
            out.resize(size * 2);
        const ssize_t got = read(fd, out.data() + size, out.size() - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        size += static_cast<std::size_t>(got);
    }
    out.resize(size);
    return true;
}

template <typename Buffer> bool readWhole(const std::string& path, Buffer& out)
{
    // Non-blocking, so that a FIFO in the path is refused below instead of waiting for a writer.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool ok = readToEnd(fd, out);
    close(fd);
    if (!ok)
        out.clear();
    return ok;
}

} // namespace

bool readWholeFile(const std::string& path, std::string& out)
{
    return readWhole(path, out);
}

bool readWholeFile(const std::string& path, Bytes& out)
{
    return readWhole(path, out);
}

} // namespace engine::detail
