/*
 * Checks that the game's global variables can be put back to their load values, and pins down
 * which globals the shared dump lists and what some of them start as. The comparisons go through
 * JSON dumps: a snapshot taken during static initialisation is the reference, and later dumps are
 * held against it. Tests in the same process share the globals, so the reference has to exist
 * before a test body changes one of them.
 */
#include "core/GameGlobals.h"
#include "GameEntry.h"
#include "Harness.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Taken before any test runs: the globals are constant-initialised, so this is their value at load.
const nlohmann::json kAtLoad = game::dumpGlobals();

} // namespace

// The globals are changed inside an inner scope, so the harness is already destroyed when
// resetGlobals runs and the final dump shows the reset alone, with no harness still alive to write
// to them.
TEST(GameGlobals, ResetBringsEveryGlobalBackToItsValueAtLoad)
{
    {
        testsupport::Harness harness;
        harness.frames(1);
        LastView = 4;
        isHungry = 2;
        music = 0;
        check_which_minigame = 7;
        isRhymesView = true;
        ScalePixels = 51.0f;
        // Without this check the test could pass for the wrong reason: if the dump missed the
        // changed values, it would equal the snapshot before the reset as well as after it.
        EXPECT_NE(game::dumpGlobals(), kAtLoad);
    }
    game::resetGlobals();
    EXPECT_EQ(game::dumpGlobals(), kAtLoad);
}

// The two sets must be equal, so the test fails both when a listed name drops out of the dump and
// when a new one appears there. Adding a shared global to the dump therefore means adding its name
// here. The order of the list doesn't matter, because std::set sorts its names.
TEST(GameGlobals, TheDumpNamesEachSharedGlobal)
{
    const nlohmann::json dump = game::dumpSharedGlobals();
    std::set<std::string> names;
    for (const auto& item : dump.items())
        names.insert(item.key());
    const std::set<std::string> expected = {"LastView",
                                            "isSleepingView",
                                            "isDressupView",
                                            "isKitchenView",
                                            "isHeartView",
                                            "isDjView",
                                            "check_hart_view",
                                            "check_dj_view",
                                            "isLightOn",
                                            "disableTapAnimation",
                                            "isSwipeDisable",
                                            "isFoodMoving",
                                            "isBubbleOnCharacter",
                                            "IsCharacterTouched",
                                            "isPetContinue",
                                            "isPotty",
                                            "check_layer_pos",
                                            "check_kitchen_inner_view",
                                            "isTired",
                                            "isHungry",
                                            "isSleepy",
                                            "isWantBath",
                                            "isWantToilet",
                                            "music",
                                            "effects",
                                            "LanguageID",
                                            "check_which_minigame",
                                            "Current_Level_Score",
                                            "Current_Level_BestScore",
                                            "isIphone5",
                                            "I5_Width",
                                            "isIphone",
                                            "ScreenRatioX",
                                            "ScreenRatioY",
                                            "ScreenScaleFactor",
                                            "ScalePixels",
                                            "IsScaleWithAnimation",
                                            "isMainScreen",
                                            "towerPositions",
                                            "RhymesCount",
                                            "isRhymesView",
                                            "_videoPlayer"};
    EXPECT_EQ(names, expected);
}

TEST(GameGlobals, ValuesAtLoadAreTheGamesStartingValues)
{
    // Index 13 is the English entry in the language tables, so the game starts in English.
    EXPECT_EQ(kAtLoad["LanguageID"], 13);
    EXPECT_EQ(kAtLoad["music"], 1);
    EXPECT_EQ(kAtLoad["effects"], 1);
    EXPECT_EQ(kAtLoad["ScalePixels"], 100.0);
    EXPECT_EQ(kAtLoad["isIphone5"], false);
    EXPECT_EQ(kAtLoad["I5_Width"], 0);
    // The dump must contain JSON null here, not an empty array or zero.
    EXPECT_TRUE(kAtLoad["towerPositions"].is_null());
    EXPECT_EQ(kAtLoad["_videoPlayer"], false);
    EXPECT_EQ(kAtLoad["ScreenScaleFactor"], 1.0);
}
