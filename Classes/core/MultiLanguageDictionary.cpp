/*
 * Copies arrays of texts out of a loaded property list and serves them by key and language index.
 */
#include "core/MultiLanguageDictionary.h"

#include "platform/FileUtils.h"

namespace game {

std::unique_ptr<MultiLanguageDictionary> MultiLanguageDictionary::load(const std::string& file)
{
    return std::make_unique<MultiLanguageDictionary>(engine::FileUtils::getInstance().getValueMapFromFile(file));
}

MultiLanguageDictionary::MultiLanguageDictionary(const engine::ValueMap& root)
{
    for (const auto& [key, value] : root)
    {
        // operator[] creates the entry before any text is read, so a key without texts still
        // counts in size().
        std::vector<std::string>& texts = m_texts[key];
        for (const engine::Value& text : value.asValueVector())
            texts.push_back(text.asString());
    }
}

const char* MultiLanguageDictionary::getText(const std::string& key, int languageIndex) const
{
    const auto found = m_texts.find(key);
    // Index 13 needs at least 14 texts under the key; a shorter list gives "".
    if (found == m_texts.end() || languageIndex < 0 || static_cast<std::size_t>(languageIndex) >= found->second.size())
        return "";
    return found->second[static_cast<std::size_t>(languageIndex)].c_str();
}

} // namespace game
