#pragma once

#include "base/Value.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace game {

/// The string dictionary: under each text key, one text per language index. Owns its texts, so the
/// pointers getText hands out stay valid while the dictionary lives (the whole run, as `towerPositions`).
class MultiLanguageDictionary
{
public:
    /// Never null: a missing or malformed file gives an empty dictionary (the file resolver logs why).
    static std::unique_ptr<MultiLanguageDictionary> load(const std::string& file);

    /// Keys whose value is not an array hold no texts.
    explicit MultiLanguageDictionary(const engine::ValueMap& root);

    /// The text of `key` for the language index; "" when the key is missing or has no text there.
    const char* getText(const std::string& key, int languageIndex) const;
    std::size_t size() const { return m_texts.size(); }

private:
    std::unordered_map<std::string, std::vector<std::string>> m_texts;
};

} // namespace game
