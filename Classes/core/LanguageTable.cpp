/*
 * Finds a language code's position in a fixed table by linear search. The position itself is the
 * language index, so inserting or moving an entry would shift the texts chosen for later
 * languages.
 */
#include "core/LanguageTable.h"

#include <array>

namespace game {

namespace {
// Alphabetical; "em" and "px" name no language but keep their indices.
constexpr std::array<const char*, 55> kLanguageCodes = {
    "ad", "af", "ar", "be", "bg", "bn", "bs", "ca", "cs", "da", "de", "el", "em", "en", "eo", "es", "et", "fa", "fi",
    "fr", "he", "hi", "hr", "hu", "id", "it", "ja", "ka", "kn", "ko", "lt", "lv", "mk", "mr", "nl", "no", "pa", "pl",
    "pt", "px", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "ta", "te", "th", "tr", "uk", "ur", "vi", "zh",
};
} // namespace

int languageIndexOfCode(const std::string& code)
{
    for (std::size_t i = 0; i < kLanguageCodes.size(); ++i)
    {
        if (code == kLanguageCodes[i])
            return static_cast<int>(i);
    }
    // "de" gives 10, while "EN", "en-US" or an empty code reach this line and give 13.
    return kEnglishLanguageIndex;
}

} // namespace game
