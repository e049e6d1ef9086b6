#pragma once

#include <string>

namespace engine::detail {

/// Reads a whole file as bytes; false when it cannot be opened or read.
bool readTextFile(const std::string& path, std::string& text);

} // namespace engine::detail
