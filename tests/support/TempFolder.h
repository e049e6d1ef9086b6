#pragma once

#include "TemporaryFolder.h"

#include <string>

namespace testsupport {

/// A fresh folder under the system's temporary folder, removed with everything in it on destruction.
class TempFolder
{
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    /// Ends with '/'.
    const std::string& path() const { return m_path; }
    /// path() followed by `name`.
    std::string file(const std::string& name) const { return m_path + name; }
    /// Writes `bytes` to file(name), creating folders on the way; returns the full path.
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    desktop::TemporaryFolder m_folder;
    std::string m_path; // the folder's path with a trailing slash
};

} // namespace testsupport
