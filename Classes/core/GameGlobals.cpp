/*
 * Defines the plain globals that the screens share, and keeps two functions in step with them: one
 * restores the load values, the other lists the current values as JSON. The reset is split into
 * room flags, need flags and the rest. Every variable defined here appears in its definition, in
 * the reset and in the dump, so a new one has to be added in all three places. The dump also lists
 * the constant screen ratios, which need no reset.
 */
#include "core/GameGlobals.h"

#include "core/MultiLanguageDictionary.h"

// The load values are written again in the reset functions below; changing a default in only one
// place makes a reset differ from a fresh start.
int LastView = 0;
bool isSleepingView = false;
bool isDressupView = false;
bool isKitchenView = false;
bool isHeartView = false;
bool isDjView = false;
int check_hart_view = 0;
int check_dj_view = 0;
bool isLightOn = false;
bool disableTapAnimation = false;
bool isSwipeDisable = false;
bool isFoodMoving = false;
bool isBubbleOnCharacter = false;
bool IsCharacterTouched = false;
bool isPetContinue = false;
bool isPotty = false;

int check_layer_pos = 0;
int check_kitchen_inner_view = 0;

int isTired = 0;
int isHungry = 0;
int isSleepy = 0;
int isWantBath = 0;
int isWantToilet = 0;

int music = 1;
int effects = 1;
// The same number as kEnglishLanguageIndex, the position of "en" in the language table.
int LanguageID = 13;

int check_which_minigame = 0;
int Current_Level_Score = 0;
int Current_Level_BestScore = 0;

bool isIphone5 = false;
int I5_Width = 0;
bool isIphone = false;

float ScalePixels = 100.0f;
bool IsScaleWithAnimation = false;

bool isMainScreen = false;
// Null until a dictionary is loaded, so readers check it first, as the dump below does.
std::unique_ptr<game::MultiLanguageDictionary> towerPositions;

int RhymesCount = 0;
bool isRhymesView = false;
// A borrowed pointer: nothing here releases it, and it is null while no player is set.
engine::VideoPlayer* _videoPlayer = nullptr;

namespace game {

namespace {
// Follows the order of the definitions above, so the two lists can be compared row by row.
void resetRoomFlags()
{
    LastView = 0;
    isSleepingView = false;
    isDressupView = false;
    isKitchenView = false;
    isHeartView = false;
    isDjView = false;
    check_hart_view = 0;
    check_dj_view = 0;
    isLightOn = false;
    disableTapAnimation = false;
    isSwipeDisable = false;
    isFoodMoving = false;
    isBubbleOnCharacter = false;
    IsCharacterTouched = false;
    isPetContinue = false;
    isPotty = false;
    check_layer_pos = 0;
    check_kitchen_inner_view = 0;
}

void resetNeedFlags()
{
    isTired = 0;
    isHungry = 0;
    isSleepy = 0;
    isWantBath = 0;
    isWantToilet = 0;
}
} // namespace

// Must run on the engine thread, since the globals are read and written without locks.
void resetSharedGlobals()
{
    resetRoomFlags();
    resetNeedFlags();
    music = 1;
    effects = 1;
    LanguageID = 13;
    check_which_minigame = 0;
    Current_Level_Score = 0;
    Current_Level_BestScore = 0;
    isIphone5 = false;
    I5_Width = 0;
    isIphone = false;
    ScalePixels = 100.0f;
    IsScaleWithAnimation = false;
    isMainScreen = false;
    // Destroys the dictionary, so text pointers obtained from it earlier are no longer valid;
    // lookups give "" until another one is loaded.
    towerPositions.reset();
    RhymesCount = 0;
    isRhymesView = false;
    // Only forgets the player; its owner remains responsible for releasing it.
    _videoPlayer = nullptr;
}

nlohmann::json dumpSharedGlobals()
{
    // Each row is a pair that starts with a string, which makes nlohmann::json build an object
    // instead of an array. Both outcomes of the towerPositions row are wrapped in json because the
    // conditional operator needs one common type.
    return {
        {"LastView", LastView},
        {"isSleepingView", isSleepingView},
        {"isDressupView", isDressupView},
        {"isKitchenView", isKitchenView},
        {"isHeartView", isHeartView},
        {"isDjView", isDjView},
        {"check_hart_view", check_hart_view},
        {"check_dj_view", check_dj_view},
        {"isLightOn", isLightOn},
        {"disableTapAnimation", disableTapAnimation},
        {"isSwipeDisable", isSwipeDisable},
        {"isFoodMoving", isFoodMoving},
        {"isBubbleOnCharacter", isBubbleOnCharacter},
        {"IsCharacterTouched", IsCharacterTouched},
        {"isPetContinue", isPetContinue},
        {"isPotty", isPotty},
        {"check_layer_pos", check_layer_pos},
        {"check_kitchen_inner_view", check_kitchen_inner_view},
        {"isTired", isTired},
        {"isHungry", isHungry},
        {"isSleepy", isSleepy},
        {"isWantBath", isWantBath},
        {"isWantToilet", isWantToilet},
        {"music", music},
        {"effects", effects},
        {"LanguageID", LanguageID},
        {"check_which_minigame", check_which_minigame},
        {"Current_Level_Score", Current_Level_Score},
        {"Current_Level_BestScore", Current_Level_BestScore},
        {"isIphone5", isIphone5},
        {"I5_Width", I5_Width},
        {"isIphone", isIphone},
        {"ScreenRatioX", ScreenRatioX},
        {"ScreenRatioY", ScreenRatioY},
        {"ScreenScaleFactor", ScreenScaleFactor},
        {"ScalePixels", ScalePixels},
        {"IsScaleWithAnimation", IsScaleWithAnimation},
        {"isMainScreen", isMainScreen},
        {"towerPositions", towerPositions ? nlohmann::json(towerPositions->size()) : nlohmann::json(nullptr)},
        {"RhymesCount", RhymesCount},
        {"isRhymesView", isRhymesView},
        {"_videoPlayer", _videoPlayer != nullptr},
    };
}

} // namespace game
