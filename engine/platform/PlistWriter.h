#pragma once

#include "base/Value.h"

#include <string>

namespace engine {

/// Writes a ValueMap as an XML property list that PlistReader reads back. Keys come out sorted;
/// a null value is written as an empty string.
class PlistWriter
{
public:
    static std::string toText(const ValueMap& map);
    /// False and one log line when the file cannot be written.
    static bool writeValueMap(const ValueMap& map, const std::string& path);
};

} // namespace engine
