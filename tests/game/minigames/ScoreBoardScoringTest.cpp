/*
 * Checks how fun_ProgressFill turns a game's own count into Current_Level_Score and the star bar's
 * percentage, with a rule for each kind. The tests set the inputs by hand and then call it
 * directly or schedule it for each frame. Some rules add to the old value on each call and others
 * work it out afresh, so the number of calls matters for the first sort only.
 */
#include "MiniGameFixtures.h"

#include <gtest/gtest.h>

using namespace minigametest;
using game::ScoreBoard;
using testsupport::Harness;

namespace {

struct FillCase
{
    const char* name;
    int kind;
    int count;       // the game's own count the rule reads
    int scoreBefore; // Current_Level_Score
    float barBefore;
    // Fills run in a row, each starting from what the one before left, so two calls can show a
    // change of rate.
    int calls;
    int scoreAfter;
    float barAfter;
};

} // namespace

TEST(ScoreBoardScoring, EachKindRaisesTheScoreAndTheStarBarByItsRule)
{
    // Kind 3 with 8 kitties from 36: the first call adds 8 x 0.7 = 5.6 and gives 41.6; the second
    // starts past 40, adds 8 x 0.35 = 2.8 and gives 44.4. The bar before the call picks the rate.
    // Kind 1 takes 0.67 a point, so 60 gives 40.2 whatever the old bar was.
    const FillCase cases[] = {
        {"kind 1: the bar follows the score", 1, 0, 60, 0.0f, 1, 60, 40.2f},
        {"kind 1: full from 150", 1, 0, 160, 0.0f, 1, 160, 100.0f},
        {"kind 1: score 0", 1, 0, 0, 50.0f, 1, 0, 0.0f},
        {"kind 2: nothing", 2, 9, 4, 30.0f, 1, 4, 30.0f},
        {"kind 3: below 40 at 0.7 a kitty", 3, 8, 0, 36.0f, 1, 8, 41.6f},
        {"kind 3: then 0.35 a kitty", 3, 8, 0, 36.0f, 2, 16, 44.4f},
        {"kind 3: a full bar stops the score", 3, 8, 50, 100.0f, 1, 50, 100.0f},
        {"kind 4: clamped at 100, then no more score", 4, 8, 0, 99.9f, 2, 8, 100.0f},
        {"kind 5: below 20 one a fruit", 5, 0, 0, 19.5f, 1, 3, 20.5f},
        {"kind 5: then two", 5, 0, 0, 19.5f, 2, 6, 22.5f},
        {"kind 6: below 40 at 0.4 a kitty", 6, 10, 0, 38.0f, 2, 20, 44.0f},
        {"kind 8: the game's score, bar 0.8 a point", 8, 10, 99, 0.0f, 1, 10, 8.0f},
        {"kind 9: full from 125", 9, 130, 0, 0.0f, 1, 130, 100.0f},
        {"kind 10: the fed count, 1.25 a call", 10, 3, 0, 0.0f, 4, 3, 5.0f},
        {"kind 10: 80 calls fill the bar", 10, 80, 0, 0.0f, 80, 80, 100.0f},
        {"no kind: nothing", 12, 5, 7, 10.0f, 1, 7, 10.0f},
    };
    for (const FillCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        Harness harness;
        TestGame* play = startGame(harness, row.kind);
        ASSERT_NE(play, nullptr);
        play->count = row.count;
        // Set after the start, because opening a game sets the score to 0.
        Current_Level_Score = row.scoreBefore;
        play->board->progress_main->setPercentage(row.barBefore);
        for (int call = 0; call < row.calls; ++call)
            play->board->fun_ProgressFill();
        EXPECT_EQ(Current_Level_Score, row.scoreAfter);
        EXPECT_NEAR(play->board->progress_main->getPercentage(), row.barAfter, 1e-4);
    }
}

TEST(ScoreBoardScoring, KindSevenCountsTheConesLeftOfTheScreen)
{
    Harness harness;
    TestGame* play = startGame(harness, 7);
    ASSERT_NE(play, nullptr);
    play->board->fun_ProgressFill();
    EXPECT_EQ(Current_Level_Score, 0) << "no cone made yet";
    EXPECT_FLOAT_EQ(play->board->progress_main->getPercentage(), 0.0f);

    // The cones get tags 10000 to 10004, and 10002 is removed below. Of the rest -40 and -500
    // count, while 300 and exactly 0 do not, which gives 2 cones and 2 percent.
    const float xs[] = {-40.0f, 300.0f, -1.0f, 0.0f, -500.0f};
    for (int i = 0; i < 5; ++i)
    {
        engine::Node* cone = engine::Node::create();
        cone->setPositionX(xs[i]);
        play->addChild(cone, 1, 10000 + i);
    }
    play->coneNext = 10007; // two tags without a cone: skipped
    play->removeChildByTag(10002);
    play->board->fun_ProgressFill();
    EXPECT_EQ(Current_Level_Score, 2);
    EXPECT_FLOAT_EQ(play->board->progress_main->getPercentage(), 2.0f);

    // The cone from 300 makes three; adding to the old score would give 5.
    play->getChildByTag(10001)->setPositionX(-10.0f);
    play->board->fun_ProgressFill();
    EXPECT_EQ(Current_Level_Score, 3) << "recomputed on every call";
}

TEST(ScoreBoardScoring, AScheduledFillFollowsTheGameEveryFrame)
{
    Harness harness;
    TestGame* play = startGame(harness, 8);
    ASSERT_NE(play, nullptr);
    play->board->schedule(schedule_selector(ScoreBoard::fun_ProgressFill));
    play->count = 4;
    harness.frames(1);
    EXPECT_EQ(Current_Level_Score, 4);
    play->count = 6;
    harness.frames(1);
    EXPECT_EQ(Current_Level_Score, 6);
    // 6 points at 0.8 each, with nothing kept from the frame that had 4.
    EXPECT_FLOAT_EQ(play->board->progress_main->getPercentage(), 4.8f);
}
