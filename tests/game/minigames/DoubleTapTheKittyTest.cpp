#include "TapPatternFixtures.h"
#include "minigames/tap/Double_tap_the_kitty.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace minigametest;
using namespace tappatterntest;
using game::Double_tap_the_kitty;

namespace {

std::vector<engine::Node*> kittiesOnScreen(const Double_tap_the_kitty* game)
{
    std::vector<engine::Node*> kitties;
    for (int tag = 10000; tag <= game->Last_Kitty_Tag; ++tag)
        if (engine::Node* kitty = game->getChildByTag(tag); kitty != nullptr && !parked(kitty))
            kitties.push_back(kitty);
    return kitties;
}

/// A move of one finger in an event that reports every finger down, as the device does with multi-touch on.
void moveAll(testsupport::Harness& harness, float x, float y, int id)
{
    harness.session().touchMove({x, y}, id, true);
}

/// Two fingers down on the points, the first moved a little, then both lifted.
void twoFingers(testsupport::Harness& harness, engine::Vec2 a, engine::Vec2 b)
{
    harness.down(a.x, a.y, 0);
    harness.down(b.x, b.y, 1);
    harness.frames(1);
    moveAll(harness, a.x + 2.0f, a.y, 0);
    harness.frames(1);
    harness.up(a.x + 2.0f, a.y, 0);
    harness.up(b.x, b.y, 1);
    harness.frames(1);
}

/// Pairs every kitty on screen with another of its colour.
void pairAll(testsupport::Harness& harness, const Double_tap_the_kitty* game)
{
    std::map<int, std::vector<engine::Vec2>> byColour;
    for (engine::Node* kitty : kittiesOnScreen(game))
        byColour[Double_tap_the_kitty::bodyColourOf(kitty)].push_back(kittyOnScreen(kitty));
    for (auto& [colour, points] : byColour)
        for (std::size_t i = 0; i + 1 < points.size(); i += 2)
            twoFingers(harness, points[i], points[i + 1]);
}

struct Launched
{
    testsupport::Harness harness;
    Double_tap_the_kitty* game = nullptr;
    game::ScoreBoard* board = nullptr;

    Launched()
    {
        game = openFromChooser<Double_tap_the_kitty>(harness, 5);
        if (game != nullptr)
            board = game->getBoard();
    }
};

} // namespace

// From the chooser's fifth button: every pattern paired once scores 160 with the star bar at 52.4 %, each
// clear adds two seconds, pattern 0 comes again, and the play ends by the countdown alone.
TEST(DoubleTapTheKitty, AFullRoundFromTheChooserScores160)
{
    Launched run;
    ASSERT_NE(run.game, nullptr);
    EXPECT_EQ(check_which_minigame, 6);
    EXPECT_EQ(countOf(screenViews(run.harness), "Tovili : Double_tap_the_kitty"), 1);
    EXPECT_EQ(countOf(run.harness.hostMethods(), "multitouchon"), 1);
    EXPECT_EQ(countOf(run.harness.hostMethods(), "multitouchoff"), 0);
    closeHelp(run.harness);
    for (int pattern = 0; pattern < 17; ++pattern)
    {
        ASSERT_EQ(run.game->Inner_Level_Counter, pattern + 1);
        pairAll(run.harness, run.game);
        EXPECT_EQ(countOf(run.harness.playedEffects(), "time collect.mp3"), pattern + 1);
        EXPECT_EQ(run.game->Last_Kitty_Tag, 0) << "the cleared kitties left the layer";
        ASSERT_TRUE(runUntil(
            run.harness, [&] { return !kittiesOnScreen(run.game).empty(); }, 30));
    }
    EXPECT_EQ(Current_Level_Score, 160);
    EXPECT_NEAR(run.board->progress_main->getPercentage(), 52.4f, 0.01f);
    EXPECT_EQ(run.game->Inner_Level_Counter, 1) << "pattern 0 again";
    EXPECT_EQ(run.game->getChildByTag(10000) != nullptr, true);
    EXPECT_EQ(countOf(run.harness.playedEffects(), "time collect.mp3"), 17);

    ASSERT_TRUE(runUntil(
        run.harness, [&] { return run.board->getChildByTag(game::TAG_COMPLETE_POPUP) != nullptr; }, 60 * 80));
    EXPECT_EQ(run.harness.getInt("L6_Earn_Score"), 160);
    // A pair under the popup counts nothing.
    pairAll(run.harness, run.game);
    EXPECT_EQ(Current_Level_Score, 160);
}

// Gestures that take no pair: the second finger on the kitty the first took, two colours, one finger
// moving before the second lands, three fingers; and the one that does.
TEST(DoubleTapTheKitty, OnlyTwoDistinctKittiesOfOneColourArePaired)
{
    enum class Gesture
    {
        SameKitty,
        TwoColours,
        MoveBeforeSecond,
        ThreeFingers,
        Pair
    };
    const struct
    {
        const char* name;
        Gesture gesture;
        int parked;
    } cases[] = {{"same kitty", Gesture::SameKitty, 0},
                 {"two colours", Gesture::TwoColours, 0},
                 {"move before the second finger", Gesture::MoveBeforeSecond, 0},
                 {"three fingers", Gesture::ThreeFingers, 0},
                 {"a pair", Gesture::Pair, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Launched run;
        ASSERT_NE(run.game, nullptr);
        closeHelp(run.harness);
        std::map<int, std::vector<engine::Vec2>> byColour;
        for (engine::Node* kitty : kittiesOnScreen(run.game))
            byColour[Double_tap_the_kitty::bodyColourOf(kitty)].push_back(kittyOnScreen(kitty));
        ASSERT_EQ(byColour[1].size(), 2u);
        ASSERT_EQ(byColour[2].size(), 2u);
        const engine::Vec2 a = byColour[1][0];
        const engine::Vec2 b = byColour[1][1];
        run.harness.clearRecords();
        switch (c.gesture)
        {
        case Gesture::SameKitty:
            twoFingers(run.harness, a, a + engine::Vec2(4.0f, 4.0f));
            break;
        case Gesture::TwoColours:
            twoFingers(run.harness, a, byColour[2][0]);
            break;
        case Gesture::MoveBeforeSecond:
            run.harness.down(a.x, a.y, 0);
            moveAll(run.harness, a.x + 2.0f, a.y, 0);
            run.harness.down(b.x, b.y, 1);
            moveAll(run.harness, a.x + 4.0f, a.y, 0);
            run.harness.frames(1);
            run.harness.up(a.x, a.y, 0);
            run.harness.up(b.x, b.y, 1);
            break;
        case Gesture::ThreeFingers:
            run.harness.down(a.x, a.y, 0);
            run.harness.down(b.x, b.y, 1);
            run.harness.down(byColour[2][0].x, byColour[2][0].y, 2);
            moveAll(run.harness, a.x + 2.0f, a.y, 0);
            run.harness.frames(1);
            run.harness.up(a.x, a.y, 0);
            run.harness.up(b.x, b.y, 1);
            run.harness.up(byColour[2][0].x, byColour[2][0].y, 2);
            break;
        case Gesture::Pair:
            twoFingers(run.harness, a, b);
            break;
        }
        run.harness.frames(2);
        EXPECT_EQ(4 - static_cast<int>(kittiesOnScreen(run.game).size()), c.parked);
        EXPECT_EQ(run.game->MatchedPairs, c.parked / 2);
        EXPECT_EQ(game::L12_Touch1, 0);
        EXPECT_EQ(game::L12_Touch2, 0);
    }
}

// Behind the help and pause layers no move takes a pair; an end there still clears the selection.
TEST(DoubleTapTheKitty, MovesAndEndsAreGuardedToo)
{
    for (const bool paused : {false, true})
    {
        SCOPED_TRACE(paused ? "pause" : "help");
        Launched run;
        ASSERT_NE(run.game, nullptr);
        if (paused)
        {
            closeHelp(run.harness);
            tapAt(run.harness, kPauseButton);
        }
        run.harness.seconds(0.6);
        // Points between the pause menu's buttons (y 480 and 320 in the layer), each inside its kitty's box.
        std::map<int, std::vector<engine::Vec2>> byColour;
        for (engine::Node* kitty : kittiesOnScreen(run.game))
        {
            const engine::Rect box = kitty->getBoundingBox();
            const float y = box.origin.y < 400.0f ? 320.0f : 480.0f;
            byColour[Double_tap_the_kitty::bodyColourOf(kitty)].push_back(screenOf(run.game, {box.getMidX(), y}));
        }
        twoFingers(run.harness, byColour[1][0], byColour[1][1]);
        ASSERT_EQ(run.harness.sceneClass(), "Double_tap_the_kitty");
        EXPECT_EQ(kittiesOnScreen(run.game).size(), 4u);
        EXPECT_EQ(run.game->MatchedPairs, 0);
        EXPECT_EQ(game::L12_Touch1, 0);
        EXPECT_EQ(run.game->PairCheckDone, 0);
    }
}

// A cancelled gesture forgets its pair: the next gesture takes its own kitties, and the old ones stay.
TEST(DoubleTapTheKitty, ACancelledGestureLeavesNoPairBehind)
{
    Launched run;
    ASSERT_NE(run.game, nullptr);
    closeHelp(run.harness);
    std::map<int, std::vector<engine::Vec2>> byColour;
    for (engine::Node* kitty : kittiesOnScreen(run.game))
        byColour[Double_tap_the_kitty::bodyColourOf(kitty)].push_back(kittyOnScreen(kitty));
    const engine::Vec2 a = byColour[1][0];
    const engine::Vec2 b = byColour[1][1];
    run.harness.down(a.x, a.y, 0);
    run.harness.down(b.x, b.y, 1);
    moveAll(run.harness, a.x + 2.0f, a.y, 0);
    ASSERT_NE(game::L12_Touch2, 0) << "the pair is taken";
    run.harness.session().touchCancel(a, 0);
    run.harness.session().touchCancel(b, 1);
    EXPECT_EQ(game::L12_Touch1, 0);
    EXPECT_EQ(run.game->PairCheckDone, 0);

    twoFingers(run.harness, byColour[2][0], byColour[2][1]);
    EXPECT_EQ(run.game->MatchedPairs, 1);
    std::vector<engine::Node*> left = kittiesOnScreen(run.game);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(Double_tap_the_kitty::bodyColourOf(left[0]), 1);
    EXPECT_EQ(Double_tap_the_kitty::bodyColourOf(left[1]), 1);
}

// Multi-touch is on while the game runs and off once it is left.
TEST(DoubleTapTheKitty, MultiTouchIsOffOnceTheGameIsLeft)
{
    Launched run;
    ASSERT_NE(run.game, nullptr);
    closeHelp(run.harness);
    tapAt(run.harness, kPauseButton);
    run.harness.seconds(0.6);
    tapAt(run.harness, kPauseMenu[2]); // Restart level: a new play keeps it on
    run.harness.seconds(0.6);
    EXPECT_EQ(run.harness.stack(),
              std::vector<std::string>({"MainScreen", "Mini_game_Level_Screen", "Double_tap_the_kitty"}));
    EXPECT_EQ(countOf(run.harness.hostMethods(), "multitouchoff"), 0);
    EXPECT_EQ(countOf(run.harness.hostMethods(), "multitouchon"), 2);
    run.harness.seconds(1.0);
    run.harness.backKey(); // help closed
    run.harness.seconds(0.6);
    run.harness.backKey(); // paused
    run.harness.seconds(0.6);
    tapAt(run.harness, kPauseMenu[3]); // Choose level
    run.harness.seconds(0.3);
    EXPECT_EQ(run.harness.stack(), std::vector<std::string>({"MainScreen", "Mini_game_Level_Screen"}));
    EXPECT_EQ(run.harness.hostMethods().back(), "multitouchoff");
}
