#include "TapPatternFixtures.h"
#include "minigames/tap/Palce_the_kitty.h"

#include <gtest/gtest.h>

using namespace minigametest;
using namespace tappatterntest;
using game::Palce_the_kitty;

namespace {

/// Nothing opens the game: a test pushes it over the title scene.
Palce_the_kitty* openPalce(testsupport::Harness& harness)
{
    harness.frames(1);
    engine::Director::getInstance().pushScene(Palce_the_kitty::createScene());
    harness.frames(1);
    return harness.findFirst<Palce_the_kitty>();
}

} // namespace

// Level 1: one kitty of colour 4 on the None marker, the Red marker on the empty point; the board in front
// under its tag and the layer squeezed like every game, so the board's buttons are on screen.
TEST(PalceTheKitty, ShowsLevelOne)
{
    testsupport::Harness harness;
    Palce_the_kitty* game = openPalce(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(harness.stack(), std::vector<std::string>({"MainScreen", "Palce_the_kitty"}));
    EXPECT_EQ(check_which_minigame, 9);
    EXPECT_EQ(countOf(screenViews(harness), "Tovili : Palce_the_kitty"), 1);
    engine::Node* board = game->getChildByTag(game::TAG_SCOREBOARD);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getLocalZOrder(), 1000);
    EXPECT_EQ(board->getChildByTag(game::TAG_HELP_LAYER), nullptr);
    EXPECT_FLOAT_EQ(game->getScaleY(), 0.8f);
    EXPECT_LT(screenOf(game, kPauseButton).y, 1024.0f);

    EXPECT_EQ(game->Last_Kitty_Tag, 10000);
    EXPECT_EQ(game->Pattern_Kitty_Count, 1);
    engine::Node* kitty = game->getChildByTag(10000);
    ASSERT_NE(kitty, nullptr);
    EXPECT_EQ(kitty->getPosition(), engine::Vec2(214, 424));
    EXPECT_EQ(game->getChildByTag(10001), nullptr);
    EXPECT_EQ(game::L17_Empty_Position, engine::Vec2(534, 412));
    EXPECT_NE(childShowing(game, "place_the_kitty_objects_None.png"), nullptr);
    EXPECT_EQ(childShowing(game, "place_the_kitty_objects_Red.png")->getPosition(), engine::Vec2(534, 412));
    EXPECT_EQ(childShowing(game, "place_the_kitty_objects_Blue.png")->getPositionX(), 100000.0f);
}

// A tapped kitty jumps into the empty point, and the point it left is the empty one: a second tap brings
// it back. A tap beside it changes nothing and starts no countdown.
TEST(PalceTheKitty, ATappedKittyJumpsIntoTheEmptyPointAndBack)
{
    testsupport::Harness harness;
    Palce_the_kitty* game = openPalce(harness);
    ASSERT_NE(game, nullptr);
    engine::Node* kitty = game->getChildByTag(10000);
    ASSERT_NE(kitty, nullptr);

    const engine::Vec2 beside = screenOf(game, {600, 800});
    harness.tap(beside.x, beside.y);
    harness.frames(2);
    EXPECT_EQ(kitty->getPosition(), engine::Vec2(214, 424));
    EXPECT_FALSE(countdownRuns(game->getChildByTag(game::TAG_SCOREBOARD) != nullptr
                                   ? static_cast<game::ScoreBoard*>(game->getChildByTag(game::TAG_SCOREBOARD))
                                   : nullptr));

    harness.clearRecords();
    engine::Vec2 at = kittyOnScreen(kitty);
    harness.tap(at.x, at.y);
    harness.frames(2);
    EXPECT_EQ(countOf(harness.playedEffects(), "Other button.mp3"), 1);
    EXPECT_EQ(game::L17_Tap_Tag, 10000);
    EXPECT_EQ(kitty->getPosition(), engine::Vec2(514, 424));
    EXPECT_EQ(game::L17_Empty_Position, engine::Vec2(234, 412));

    at = kittyOnScreen(kitty);
    harness.tap(at.x, at.y);
    harness.frames(2);
    EXPECT_EQ(kitty->getPosition(), engine::Vec2(214, 424));
    EXPECT_EQ(game::L17_Empty_Position, engine::Vec2(534, 412));
}

// The back key leaves the scene; the board's restart opens this game again, not the leap game of kind 9.
TEST(PalceTheKitty, TheBackKeyLeavesAndARestartOpensItAgain)
{
    {
        testsupport::Harness harness;
        ASSERT_NE(openPalce(harness), nullptr);
        harness.seconds(1.1);
        harness.backKey();
        harness.frames(2);
        EXPECT_EQ(harness.stack(), std::vector<std::string>({"MainScreen"}));
    }
    testsupport::Harness harness;
    Palce_the_kitty* first = openPalce(harness);
    ASSERT_NE(first, nullptr);
    harness.seconds(0.6);
    tapAt(harness, kPauseButton);
    harness.seconds(0.6);
    tapAt(harness, kPauseMenu[2]); // Restart level
    harness.seconds(0.3);
    EXPECT_EQ(harness.stack(), std::vector<std::string>({"MainScreen", "Palce_the_kitty"}));
    EXPECT_EQ(harness.logged("L9_LeapKitty"), 0);
}
