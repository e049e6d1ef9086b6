#pragma once

#include <string>

namespace game {

/// Index of "en" in the language table; the game's language whatever the device or a stored choice.
inline constexpr int kEnglishLanguageIndex = 13;

/// Index of a two-letter language code in the game's 55-entry table (exact, case-sensitive match);
/// kEnglishLanguageIndex for a code that is not in it.
int languageIndexOfCode(const std::string& code);

} // namespace game
