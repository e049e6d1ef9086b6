/*
 * Makes a uniquely named folder for the object's lifetime and writes files into it.
 */
#include "TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace desktop {

TemporaryFolder::TemporaryFolder()
{
    std::error_code error;
    const std::string pattern = (std::filesystem::temp_directory_path(error) / "tovili-XXXXXX").string();
    if (error)
        return;
    // mkdtemp() replaces the X's in place, so it needs a writable, null-terminated copy of the
    // pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) != nullptr)
        m_path = std::string(name.data()) + "/";
}

TemporaryFolder::~TemporaryFolder()
{
    if (m_path.empty())
        return;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
}

std::string TemporaryFolder::write(const std::string& name, const std::string& bytes) const
{
    const std::string full = file(name);
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(full).parent_path(), ignored);
    // The unnamed stream is closed when the statement ends, before the path is returned.
    std::ofstream(full, std::ios::binary) << bytes;
    return full;
}

} // namespace desktop
