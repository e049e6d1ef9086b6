#include "shell/QevMultiLanguageString.h"

#include "platform/UserDefault.h"
#include "shell/GameGlobals.h"
#include "shell/LanguageTable.h"
#include "shell/MultiLanguageDictionary.h"

const char* QevMultiLanguageString(const std::string& key)
{
    // A language chosen in the language popup is stored, but the game stays in English.
    if (engine::UserDefault::getInstance().getBoolForKey("IsLocalAppLanguage"))
        LanguageID = game::kEnglishLanguageIndex;
    if (towerPositions == nullptr)
        return "";
    return towerPositions->getText(key, LanguageID);
}
