#pragma once

#include "base/Value.h"

#include <string>

namespace engine {

/// Reads XML property lists: dict, array, string, integer, real, true, false, date (kept as its text)
/// and data (its base64 decoded into a string of bytes). Malformed input gives one log line naming
/// `source` and an empty result.
class PlistReader
{
public:
    /// The root dict.
    static ValueMap readValueMap(const std::string& text, const std::string& source);
    /// The root array.
    static ValueVector readValueVector(const std::string& text, const std::string& source);

private:
    /// The root value, or a null Value after logging.
    static Value readRoot(const std::string& text, const std::string& source);
};

} // namespace engine
