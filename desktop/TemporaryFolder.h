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

    /// Ends with '/'; empty when no folder could be made.
    const std::string& path() const { return m_path; }
    /// path() followed by `name`.
    std::string file(const std::string& name) const { return m_path + name; }
    /// Writes `bytes` to file(name), creating folders on the way; returns the full path.
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::string m_path;
};

} // namespace desktop
