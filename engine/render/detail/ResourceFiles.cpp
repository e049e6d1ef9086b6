#include "render/detail/ResourceFiles.h"

#include "render/detail/TempFiles.h"

namespace engine::detail {

std::string findFile(const std::string& name)
{
    return TempFiles::isFileExist(name) ? TempFiles::fullPathForFilename(name) : std::string();
}

std::vector<unsigned char> readFile(const std::string& fullPath)
{
    return TempFiles::getDataFromFile(fullPath);
}

ValueMap readValueMap(const std::string& fullPath)
{
    return TempFiles::getValueMapFromFile(fullPath);
}

std::string writableFolder()
{
    return TempFiles::getWritablePath();
}

} // namespace engine::detail
