#pragma once

// TEMPORARY: stands in for engine/platform/FileUtils until it is merged. Remove this file and replace
// each `detail::TempFiles::` with `FileUtils::getInstance().` (and the include with "platform/FileUtils.h").

#include "base/Log.h"
#include "base/Value.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine::detail {

struct TempFiles
{
    static std::string fullPathForFilename(const std::string& filename)
    {
        std::error_code error;
        return std::filesystem::is_regular_file(filename, error) ? filename : std::string();
    }

    static bool isFileExist(const std::string& filename) { return !fullPathForFilename(filename).empty(); }

    static std::vector<unsigned char> getDataFromFile(const std::string& filename)
    {
        std::ifstream in(filename, std::ios::binary);
        if (!in)
            return {};
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static ValueMap getValueMapFromFile(const std::string& filename)
    {
        log::warn("render", "property lists are read through FileUtils, not merged yet: " + filename);
        return {};
    }

    static std::string getWritablePath()
    {
        return std::filesystem::temp_directory_path().string() + "/";
    }
};

} // namespace engine::detail
