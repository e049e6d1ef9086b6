#pragma once

#include "base/Bytes.h"
#include "base/Value.h"

#include <string>
#include <vector>

namespace engine::detail {

// The render module's only way to the file resolver. None of these log: callers report their own failure
// with one line.

/// The full path of a file the resolver finds, or "".
std::string findFile(const std::string& name);
/// The whole file; empty when it cannot be read.
Bytes readFile(const std::string& fullPath);
/// The property list's root dictionary; empty when missing or malformed.
ValueMap readValueMap(const std::string& fullPath);
/// Ends with '/'.
std::string writableFolder();

} // namespace engine::detail
