#pragma once

#include <string>
#include <vector>

namespace assetgen {

/// The string dictionary: a root dictionary whose every key holds one text per language of the game's
/// 55-language table. English (index 13) is the key itself; every other language reads "<code>:<key>", so a
/// reader of the wrong index shows itself at once.
class StringTableWriter
{
public:
    static constexpr int kLanguageCount = 55;
    static constexpr int kEnglish = 13;

    /// Two-letter code of language `index` (0..54).
    static const char* code(int index);
    /// The property list text for `keys`, in their order.
    static std::string document(const std::vector<std::string>& keys);
};

} // namespace assetgen
