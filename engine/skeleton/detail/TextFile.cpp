/*
 * Copies the bytes in binary mode, so line endings stay as stored, and replaces whatever the text
 * held before.
 */
#include "skeleton/detail/TextFile.h"

#include <fstream>
#include <iterator>

namespace engine::detail {

bool readTextFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace engine::detail
