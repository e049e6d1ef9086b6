#pragma once

#include <string>

// Whole-file reads, and replacements that a crash cannot leave half-written.
namespace engine::detail {

/// Writes `text` to a temporary file beside `path` (".tmp"), syncs it and renames it over `path`, creating
/// the folder if needed: readers and crashes see the old file or the new one, never a mix. False, with
/// the reason in `error` and no temporary file left, when any step fails.
bool replaceFile(const std::string& path, const std::string& text, std::string& error);
/// False when `path` is not a regular file or cannot be read.
bool readWholeFile(const std::string& path, std::string& out);

} // namespace engine::detail
