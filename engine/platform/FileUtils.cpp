/*
 * Turns file names into full paths and reads the files as text, bytes or property lists. The
 * readers go through readWhole, which resolves the name against the search folders and logs a
 * failure; the caller then gets an empty result. Found paths are cached and reported names
 * remembered, and a change of the search paths clears both.
 */
#include "platform/FileUtils.h"

#include "base/Log.h"
#include "platform/PlistReader.h"
#include "platform/detail/AtomicFile.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {

std::string withTrailingSeparator(std::string path)
{
    if (path.empty() || path.back() != '/')
        path.push_back('/');
    return path;
}

/// A folder taken from the working directory when relative, ending with '/': a path found in it is then a full
/// path that any later lookup takes as it is.
std::string absoluteFolder(const std::string& path)
{
    if (path.empty() || path.front() == '/')
        return withTrailingSeparator(path);
    std::error_code error;
    // Run from "/run", "assets/../data" becomes "/run/data/". The dots are resolved in the text
    // alone, without following symbolic links.
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return withTrailingSeparator(error ? path : absolute.lexically_normal().string());
}

std::string defaultWritablePath()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative value is passed over, as if the variable were not set.
    if (dataHome != nullptr && dataHome[0] == '/')
        return withTrailingSeparator(dataHome) + "tovili/";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return withTrailingSeparator(home) + ".local/share/tovili/";
    return "./";
}

bool isRegularFile(const std::string& path)
{
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

FileUtils& FileUtils::getInstance()
{
    static FileUtils instance;
    return instance;
}

void FileUtils::reset()
{
    // Assigning into the one instance keeps references from getInstance valid. The default
    // writable folder is worked out again from the environment, so a folder set earlier must be
    // set anew.
    getInstance() = FileUtils();
}

FileUtils::FileUtils() : m_writablePath(defaultWritablePath()) {}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    m_searchPaths.clear();
    for (const std::string& path : paths)
        m_searchPaths.push_back(absoluteFolder(path));
    // A new folder can hide a file found earlier or supply one that was missing, so neither memory
    // holds any longer.
    forgetLookups();
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    const std::string normalized = absoluteFolder(path);
    if (front)
        m_searchPaths.insert(m_searchPaths.begin(), normalized);
    else
        m_searchPaths.push_back(normalized);
    forgetLookups();
}

void FileUtils::setWritablePath(const std::string& path)
{
    m_writablePath = absoluteFolder(path);
}

bool FileUtils::isAbsolutePath(const std::string& path)
{
    return !path.empty() && path.front() == '/';
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    std::string fullPath = findFullPath(filename);
    // An absolute path never comes back empty, so a missing one is reported only when reading it
    // fails.
    if (fullPath.empty())
        reportOnce(filename, "no file \"" + filename + "\" in the search paths");
    return fullPath;
}

bool FileUtils::isFileExist(const std::string& filename) const
{
    // findFullPath returns absolute paths without looking at the disk, so they are checked here.
    if (isAbsolutePath(filename))
        return isRegularFile(filename);
    return !findFullPath(filename).empty();
}

std::string FileUtils::getStringFromFile(const std::string& filename) const
{
    std::string text;
    // The result is ignored: an empty text can mean an empty file as well as a missing one.
    readWhole(filename, text);
    return text;
}

Bytes FileUtils::getDataFromFile(const std::string& filename) const
{
    Bytes bytes;
    readWhole(filename, bytes);
    return bytes;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const
{
    std::string text;
    if (!readWhole(filename, text))
        return {};
    return PlistReader::readValueMap(text, filename);
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const
{
    std::string text;
    if (!readWhole(filename, text))
        return {};
    return PlistReader::readValueVector(text, filename);
}

void FileUtils::forgetLookups()
{
    m_fullPathCache.clear();
    m_reportedMissing.clear();
}

std::string FileUtils::findFullPath(const std::string& filename) const
{
    if (filename.empty())
        return {};
    if (isAbsolutePath(filename))
        return filename;
    // A hit is not checked against the disk again; it stands until the search paths change.
    if (const auto cached = m_fullPathCache.find(filename); cached != m_fullPathCache.end())
        return cached->second;
    for (const std::string& folder : m_searchPaths)
    {
        std::string candidate = folder + filename;
        if (isRegularFile(candidate))
        {
            // The first folder wins: with "/a/" before "/b/" and "x.png" in both, "/a/x.png" is
            // kept.
            m_fullPathCache.emplace(filename, candidate);
            return candidate;
        }
    }
    // Misses are not cached, so a file created later is found by the next lookup.
    return {};
}

template <typename Buffer> bool FileUtils::readWhole(const std::string& filename, Buffer& out) const
{
    const std::string fullPath = fullPathForFilename(filename);
    if (fullPath.empty())
        return false;
    if (!detail::readWholeFile(fullPath, out))
    {
        reportOnce(filename, "cannot read \"" + fullPath + "\"");
        return false;
    }
    return true;
}

void FileUtils::reportOnce(const std::string& filename, const std::string& text) const
{
    // insert tells whether the name is new. Names are the key, not messages, so a file logged as
    // missing is not logged again as unreadable until the lookups are forgotten.
    if (m_reportedMissing.insert(filename).second)
        log::warn("FileUtils", text);
}

} // namespace engine
