#pragma once

#include "base/Bytes.h"
#include "base/Value.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

/// The file resolver: ordered search paths, a writable folder, whole-file reads.
/// Main thread only. A name that cannot be found gives an empty result and one log line, once per name
/// until the search paths change.
class FileUtils
{
public:
    static FileUtils& getInstance();
    /// Back to the start-up state: no search paths, the default writable folder, nothing cached.
    static void reset();

    /// Replaces the search paths and forgets every cached lookup. Each path may end with '/' or not;
    /// relative paths are made absolute from the working directory as they are set.
    void setSearchPaths(const std::vector<std::string>& paths);
    /// Appends, or puts first when `front`. Forgets cached lookups.
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    /// Always ends with '/'. Default: $XDG_DATA_HOME/tovili/ (or ~/.local/share/tovili/).
    std::string getWritablePath() const { return m_writablePath; }
    /// Adds the trailing '/' when missing. The folder is not created.
    void setWritablePath(const std::string& path);

    static bool isAbsolutePath(const std::string& path);
    /// An absolute path is returned unchanged; otherwise the first search path holding a regular file
    /// of that name; "" when none does.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    std::string getStringFromFile(const std::string& filename) const;
    /// The file's bytes; empty (and one log line) when it cannot be read.
    Bytes getDataFromFile(const std::string& filename) const;
    /// A property list with a dict root; empty (and one log line) when missing or malformed.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    /// A property list with an array root; empty (and one log line) when missing or malformed.
    ValueVector getValueVectorFromFile(const std::string& filename) const;

private:
    FileUtils();

    void forgetLookups();
    /// Like fullPathForFilename, without logging.
    std::string findFullPath(const std::string& filename) const;
    /// False (after logging once for the name) when the file cannot be read.
    /// `Buffer` is std::string or Bytes.
    template <typename Buffer> bool readWhole(const std::string& filename, Buffer& out) const;
    void reportOnce(const std::string& filename, const std::string& text) const;

    std::vector<std::string> m_searchPaths; // each ends with '/'
    std::string m_writablePath;
    mutable std::unordered_map<std::string, std::string> m_fullPathCache; // found names only
    mutable std::unordered_set<std::string> m_reportedMissing;
};

} // namespace engine
