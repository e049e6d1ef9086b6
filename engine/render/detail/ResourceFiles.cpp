#include "render/detail/ResourceFiles.h"

#include "platform/FileUtils.h"

namespace engine::detail {

std::string findFile(const std::string& name)
{
    // isFileExist first: the resolver's full-path lookup logs a miss, and callers log their own.
    FileUtils& files = FileUtils::getInstance();
    return files.isFileExist(name) ? files.fullPathForFilename(name) : std::string();
}

Bytes readFile(const std::string& fullPath)
{
    return FileUtils::getInstance().getDataFromFile(fullPath);
}

ValueMap readValueMap(const std::string& fullPath)
{
    return FileUtils::getInstance().getValueMapFromFile(fullPath);
}

std::string writableFolder()
{
    return FileUtils::getInstance().getWritablePath();
}

} // namespace engine::detail
