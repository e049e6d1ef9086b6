#pragma once

#include <string>

namespace game {

/// The text of `key` in the current language (`LanguageID`, kept at 13 "en") from `towerPositions`.
/// Valid for the whole run. "" when the dictionary is not loaded, lacks the key or has no text for the
/// language, so callers always get something they can show.
const char* QevMultiLanguageString(const std::string& key);

} // namespace game
