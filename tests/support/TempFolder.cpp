/*
 * Writes a test's files into a temporary folder and hands back their full paths.
 */
#include "TempFolder.h"

#include <filesystem>
#include <fstream>

namespace testsupport {

// An empty folder path stays empty; adding the slash would turn it into the root.
TempFolder::TempFolder() : m_path(m_folder.path().empty() ? std::string() : m_folder.path() + "/")
{
}

TempFolder::~TempFolder() = default;

std::string TempFolder::write(const std::string& name, const std::string& bytes) const
{
    const std::string full = file(name);
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(full).parent_path(), ignored);
    std::ofstream(full, std::ios::binary) << bytes;
    return full;
}

} // namespace testsupport
