#pragma once

#include <string>

namespace desktop {

/// A fresh folder under the system's temporary folder, removed with everything in it on destruction.
class TemporaryFolder
{
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    /// Empty when no folder could be made.
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace desktop
