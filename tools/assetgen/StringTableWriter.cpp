/*
 * Turns keys into property list text in which each key holds an array of 55 strings. A language is
 * known only by its position there, so the order of the code table must not change.
 */
#include "StringTableWriter.h"

#include "PlistWriter.h"

#include <array>

namespace assetgen {

namespace {

// In index order; "em" and "px" name no language but keep their places.
constexpr std::array<const char*, StringTableWriter::kLanguageCount> kCodes = {
    "ad", "af", "ar", "be", "bg", "bn", "bs", "ca", "cs", "da", "de", "el", "em", "en", "eo", "es", "et", "fa", "fi",
    "fr", "he", "hi", "hr", "hu", "id", "it", "ja", "ka", "kn", "ko", "lt", "lv", "mk", "mr", "nl", "no", "pa", "pl",
    "pt", "px", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "ta", "te", "th", "tr", "uk", "ur", "vi", "zh"};

} // namespace

const char* StringTableWriter::code(int index)
{
    // An index outside the table yields an empty string instead of a read past its end.
    return index >= 0 && index < kLanguageCount ? kCodes[static_cast<std::size_t>(index)] : "";
}

std::string StringTableWriter::document(const std::vector<std::string>& keys)
{
    PlistWriter plist;
    plist.beginDict();
    for (const std::string& key : keys)
    {
        plist.key(key);
        plist.beginArray();
        // For the key "play", position 0 holds "ad:play", position 13 plain "play" and position 54
        // "zh:play".
        for (int index = 0; index < kLanguageCount; ++index)
            plist.text(index == kEnglish ? key : std::string(code(index)) + ":" + key);
        plist.endArray();
    }
    plist.endDict();
    return plist.finish();
}

} // namespace assetgen
