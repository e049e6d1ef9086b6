#pragma once

#include "base/Bytes.h"

#include <string>

// Whole-file reads, and replacements that a crash cannot leave half-written.
namespace engine::detail {

/// Writes `text` to a temporary file of its own beside `path` (created exclusively, so two writers on one
/// folder never share one), syncs it and renames it over `path`: readers and crashes see the old file or
/// the new one, never a mix. The folder must exist. False, with the reason in `error` and no temporary
/// file left, when any step fails.
bool replaceFile(const std::string& path, const std::string& text, std::string& error);
/// Creates the folder that holds `path`, and the folders above it, when missing.
bool makeFolderFor(const std::string& path, std::string& error);
/// Renames `path` to `path` + `suffix`, or to `path` + `suffix` + ".N" for the first N from 2 whose name is
/// free: an earlier copy kept aside is never overwritten. The name chosen, or empty when nothing was moved.
std::string moveAside(const std::string& path, const std::string& suffix);
/// False, `out` empty, when `path` is not a regular file or cannot be read. Bytes are read straight into
/// place (text is zero-filled first: std::string has no way to grow without setting its characters).
bool readWholeFile(const std::string& path, std::string& out);
bool readWholeFile(const std::string& path, Bytes& out);

} // namespace engine::detail
