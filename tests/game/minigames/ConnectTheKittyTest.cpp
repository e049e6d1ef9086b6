#include "TapPatternFixtures.h"
#include "minigames/tap/Connect_the_kitty.h"

#include <gtest/gtest.h>

#include <vector>

using namespace minigametest;
using namespace tappatterntest;
using game::Connect_the_kitty;

namespace {

/// The kitties of the pattern on screen, by tag.
std::vector<engine::Node*> patternKitties(const Connect_the_kitty* game)
{
    std::vector<engine::Node*> kitties;
    for (int tag = game->Pattern_Start_Tag; tag <= game->Last_Kitty_Tag; ++tag)
        if (engine::Node* kitty = game->getChildByTag(tag); kitty != nullptr && !parked(kitty))
            kitties.push_back(kitty);
    return kitties;
}

/// Flips every kitty whose hat is the colour; the taps made.
int flipAll(testsupport::Harness& harness, const Connect_the_kitty* game, int colour)
{
    std::vector<engine::Vec2> points;
    for (engine::Node* kitty : patternKitties(game))
        if (Connect_the_kitty::hatColourOf(kitty) == colour)
            points.push_back(kittyOnScreen(kitty));
    for (const engine::Vec2& at : points)
    {
        harness.tap(at.x, at.y);
        harness.frames(1);
    }
    return static_cast<int>(points.size());
}

} // namespace

// From the chooser's second button: each pattern cleared by matching every hat scores its size, 164 in all;
// sixteen bonus seconds, the popup 1.0 s after the last.
TEST(ConnectTheKitty, AFullRoundFromTheChooserScores164)
{
    testsupport::Harness harness;
    Connect_the_kitty* game = openFromChooser<Connect_the_kitty>(harness, 2);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(check_which_minigame, 3);
    EXPECT_EQ(countOf(screenViews(harness), "Tovili : Connect_the_kitty"), 1);
    game::ScoreBoard* board = game->getBoard();
    closeHelp(harness);

    const int firstTags[17] = {10000, 10004, 10010, 10018, 10027, 10037, 10049, 10063, 10078,
                               10086, 10090, 10096, 10104, 10113, 10123, 10135, 10149};
    for (int pattern = 0; pattern < 17; ++pattern)
    {
        ASSERT_EQ(game->Inner_Level_Counter, pattern + 1);
        EXPECT_EQ(game->Pattern_Start_Tag, firstTags[pattern]);
        const int marked = pattern % 2 == 0 ? 1 : 3;
        std::vector<engine::Node*> kitties = patternKitties(game);
        ASSERT_EQ(static_cast<int>(kitties.size()), game->Pattern_Kitty_Count);
        int markedCount = 0;
        for (engine::Node* kitty : kitties)
            markedCount += Connect_the_kitty::hatColourOf(kitty) == marked ? 1 : 0;
        ASSERT_GE(markedCount, 1);
        ASSERT_LT(markedCount, game->Pattern_Kitty_Count) << "a pattern never starts matched";
        // Even patterns are cleared to the other colour, odd ones to the marked colour.
        if (pattern % 2 == 0)
            flipAll(harness, game, marked);
        else
            flipAll(harness, game, marked + 1);
        harness.seconds(0.15);
        for (engine::Node* kitty : kitties)
            EXPECT_TRUE(parked(kitty));
        if (pattern < 16)
        {
            ASSERT_TRUE(runUntil(
                harness, [&] { return game->Inner_Level_Counter == pattern + 2; }, 30));
        }
    }
    EXPECT_EQ(Current_Level_Score, 164);
    EXPECT_NEAR(board->progress_main->getPercentage(), 79.45f, 0.01f);
    ASSERT_TRUE(runUntil(
        harness, [&] { return board->getChildByTag(game::TAG_COMPLETE_POPUP) != nullptr; }, 70));
    EXPECT_EQ(countOf(harness.playedEffects(), "time collect.mp3"), 16);
    EXPECT_EQ(harness.getInt("L3_Earn_Score"), 164);
}

// A kitty tapped twice within 0.1 s wears its first hat again, and the check sees only the final state.
TEST(ConnectTheKitty, TheCheckSeesOnlyTheLastSwap)
{
    testsupport::Harness harness;
    Connect_the_kitty* game = openFromChooser<Connect_the_kitty>(harness, 2);
    ASSERT_NE(game, nullptr);
    closeHelp(harness);
    engine::Node* marked = nullptr;
    for (engine::Node* kitty : patternKitties(game))
        if (Connect_the_kitty::hatColourOf(kitty) == 1)
            marked = kitty;
    ASSERT_NE(marked, nullptr) << "pattern 0 holds one kitty of colour 1";
    const engine::Vec2 at = kittyOnScreen(marked);
    harness.clearRecords();
    harness.tap(at.x, at.y);
    harness.frames(1);
    EXPECT_EQ(Connect_the_kitty::hatColourOf(marked), 2);
    harness.tap(at.x, at.y);
    harness.frames(1);
    EXPECT_EQ(Connect_the_kitty::hatColourOf(marked), 1);
    harness.seconds(0.5);
    EXPECT_FALSE(parked(marked));
    EXPECT_EQ(game->Inner_Level_Counter, 1);
    EXPECT_EQ(countOf(harness.playedEffects(), "kitty tap.mp3"), 2);
    EXPECT_EQ(Current_Level_Score, 0);
}
