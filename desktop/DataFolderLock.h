#pragma once

#include <string>

namespace desktop {

/// An advisory lock on the data folder, held while it lives, so that two windows (or runs) never play on
/// one folder at once. The folder itself is locked: nothing is added to it.
class DataFolderLock
{
public:
    /// Tries once; isHeld() tells whether it got the lock.
    explicit DataFolderLock(const std::string& folder);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    bool isHeld() const { return m_held; }
    /// Why the lock was not taken: another process holds it, or the folder cannot be opened.
    const std::string& reason() const { return m_reason; }

private:
    int m_fd = -1;
    bool m_held = false;
    std::string m_reason;
};

} // namespace desktop
