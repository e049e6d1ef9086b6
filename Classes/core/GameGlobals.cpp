#include "core/GameGlobals.h"

#include "core/MultiLanguageDictionary.h"

// The plain globals as one table: type, name, value at load. It defines them, and resetSharedGlobals()
// and dumpSharedGlobals() walk it, so a global's default stands in one place.
#define TOVILI_PLAIN_GLOBALS(X)                                                                                        \
    X(int, LastView, 0)                                                                                                \
    X(bool, isSleepingView, false)                                                                                     \
    X(bool, isDressupView, false)                                                                                      \
    X(bool, isKitchenView, false)                                                                                      \
    X(bool, isHeartView, false)                                                                                        \
    X(bool, isDjView, false)                                                                                           \
    X(int, check_hart_view, 0)                                                                                         \
    X(int, check_dj_view, 0)                                                                                           \
    X(bool, isLightOn, false)                                                                                          \
    X(bool, disableTapAnimation, false)                                                                                \
    X(bool, isSwipeDisable, false)                                                                                     \
    X(bool, isFoodMoving, false)                                                                                       \
    X(bool, isBubbleOnCharacter, false)                                                                                \
    X(bool, IsCharacterTouched, false)                                                                                 \
    X(bool, isPetContinue, false)                                                                                      \
    X(bool, isPotty, false)                                                                                            \
    X(int, check_layer_pos, 0)                                                                                         \
    X(int, check_kitchen_inner_view, 0)                                                                                \
    X(int, isTired, 0)                                                                                                 \
    X(int, isHungry, 0)                                                                                                \
    X(int, isSleepy, 0)                                                                                                \
    X(int, isWantBath, 0)                                                                                              \
    X(int, isWantToilet, 0)                                                                                            \
    X(int, music, 1)                                                                                                   \
    X(int, effects, 1)                                                                                                 \
    X(int, LanguageID, 13)                                                                                             \
    X(int, check_which_minigame, 0)                                                                                    \
    X(int, Current_Level_Score, 0)                                                                                     \
    X(int, Current_Level_BestScore, 0)                                                                                 \
    X(bool, isIphone5, false)                                                                                          \
    X(int, I5_Width, 0)                                                                                                \
    X(bool, isIphone, false)                                                                                           \
    X(float, ScalePixels, 100.0f)                                                                                      \
    X(bool, IsScaleWithAnimation, false)                                                                               \
    X(bool, isMainScreen, false)                                                                                       \
    X(int, RhymesCount, 0)                                                                                             \
    X(bool, isRhymesView, false)

#define TOVILI_DEFINE_GLOBAL(type, name, atLoad) type name = atLoad;
TOVILI_PLAIN_GLOBALS(TOVILI_DEFINE_GLOBAL)
#undef TOVILI_DEFINE_GLOBAL

std::unique_ptr<game::MultiLanguageDictionary> towerPositions;
engine::VideoPlayer* _videoPlayer = nullptr;

namespace game {

void resetSharedGlobals()
{
#define TOVILI_RESET_GLOBAL(type, name, atLoad) ::name = atLoad;
    TOVILI_PLAIN_GLOBALS(TOVILI_RESET_GLOBAL)
#undef TOVILI_RESET_GLOBAL
    towerPositions.reset();
    _videoPlayer = nullptr;
}

std::vector<GlobalValue> dumpSharedGlobals()
{
    std::vector<GlobalValue> values = {
#define TOVILI_DUMP_GLOBAL(type, name, atLoad) {#name, ::name},
        TOVILI_PLAIN_GLOBALS(TOVILI_DUMP_GLOBAL)
#undef TOVILI_DUMP_GLOBAL
    };
    values.push_back({"ScreenRatioX", ScreenRatioX});
    values.push_back({"ScreenRatioY", ScreenRatioY});
    values.push_back({"ScreenScaleFactor", ScreenScaleFactor});
    if (towerPositions)
        values.push_back({"towerPositions", static_cast<int>(towerPositions->size())});
    else
        values.push_back({"towerPositions", std::monostate{}});
    values.push_back({"_videoPlayer", _videoPlayer != nullptr});
    return values;
}

} // namespace game
