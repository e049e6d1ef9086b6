/*
 * Writes two mini-game globals and registers a factory for kind 6, checks that the JSON dump
 * carries the values, then expects resetGlobals to undo both the writes and the registration.
 */
#include "minigames/MiniGameGlobals.h"
#include "GameEntry.h"
#include "Harness.h"
#include "minigames/MiniGameScenes.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

namespace {
engine::Scene* emptyScene()
{
    return engine::Scene::create();
}
} // namespace

TEST(MiniGameGlobals, TheDumpNamesThemAndANewProcessForgetsThemAndTheRegisteredGames)
{
    {
        testsupport::Harness harness;
        game::MiniGameScenes::getInstance().registerGame(6, {"Probe", &emptyScene});
        Lv1_Char_No_Of_Tap = 4;
        built_the_kitty_once = 1;
        const nlohmann::json dump = game::dumpGlobals();
        // The fallback of -1 differs from both expected values, so a key absent from the dump
        // fails the check.
        EXPECT_EQ(dump.value("Lv1_Char_No_Of_Tap", -1), 4);
        EXPECT_EQ(dump.value("built_the_kitty_once", -1), 1);
        EXPECT_TRUE(dump.contains("check_which_minigame"));
    }
    game::resetGlobals();
    EXPECT_EQ(Lv1_Char_No_Of_Tap, 0);
    EXPECT_EQ(built_the_kitty_once, 0);
    EXPECT_EQ(game::MiniGameScenes::getInstance().game(6).name, "Double_tap_the_kitty");
    EXPECT_EQ(game::MiniGameScenes::getInstance().game(6).create, nullptr);
}
