#include "core/QevMultiLanguageString.h"

#include "core/GameGlobals.h"
#include "core/LanguageTable.h"
#include "core/MultiLanguageDictionary.h"
#include "platform/UserDefault.h"

namespace game {

const char* QevMultiLanguageString(const std::string& key)
{
    // A language chosen in the language popup is stored, but the game stays in English.
    if (engine::UserDefault::getInstance().getBoolForKey("IsLocalAppLanguage"))
        LanguageID = game::kEnglishLanguageIndex;
    if (towerPositions == nullptr)
        return "";
    return towerPositions->getText(key, LanguageID);
}

} // namespace game
