/*
 * Runs the same checks over three grid games, so that what they share (the board, the help, pause
 * and popup refusals, the countdown, the idle animation queue) is proved for each. A table gives
 * every game a way to open it through the chooser, one input it will act on, and the values
 * expected of it. Each pass builds a new Harness, opens the game with its help showing, and then
 * moves on by seconds, frames and keys. Most checks depend on that order: help first, then play,
 * then pause, then the popup. The last test needs one game only and looks at the touch log.
 */
#include "GridGameFixtures.h"

#include "base/Random.h"
#include "minigames/grid/L4_FeedTheCandy.h"
#include "minigames/grid/L8_TreatKitty.h"
#include "minigames/grid/L9_LeapKitty.h"

#include <gtest/gtest.h>

#include <functional>

using namespace minigametest;
using game::GridGame;
using game::ScoreBoard;
using gridtest::trackOne;
using testsupport::Harness;

namespace {

/// The three stand games, opened as the chooser opens them, with their play input.
struct GridCase
{
    const char* name;
    int chooserValue;
    // The value check_which_minigame must hold once the game is open. It is not the chooser value:
    // L8_TreatKitty is opened by 6 and has kind 8.
    int kind;
    // The address of the global pointer, not the board itself, because no board exists yet when
    // the table is built. It is read after the game has opened.
    game::ScoreBoard** boardGlobal;
    // The animations queued behind the drawn one in each idle group, in order.
    std::vector<std::string> idleTail;
    std::function<GridGame*(Harness&)> open;
    /// One play input that the game acts on when nothing refuses it.
    std::function<void(Harness&)> playInput;
};

// Finds which kind of fruit stands at x 391 and taps the button of that kind. With a fruit of kind
// 3 there, the tap goes to (393, 35).
void pressL4FrontButton(Harness& harness)
{
    auto* play = harness.findFirst<game::L4_FeedTheCandy>();
    int kind = 1;
    // The tags of kind k run from First_Fruit_Tag[k] up to, but not including, Next_Fruit_Tag[k].
    // A tag without a child is passed over, and if no fruit stands at 391 the kind stays 1.
    for (int k = 1; k <= 5; ++k)
        for (int tag = play->First_Fruit_Tag[k]; tag < play->Next_Fruit_Tag[k]; ++tag)
            if (const engine::Node* fruit = play->getChildByTag(tag);
                fruit != nullptr && fruit->getPositionX() == 391.0f)
                kind = k;
    // Indexed by kind, which starts at 1, so entry 0 is only padding.
    static constexpr float kButtonX[] = {0.0f, 95.0f, 244.0f, 393.0f, 542.0f, 691.0f};
    tapAt(harness, {kButtonX[kind], 35.0f});
}

std::vector<GridCase> gridCases()
{
    return {
        {"L8_TreatKitty",
         6,
         8,
         &treatkitty_score,
         {"Idle"},
         [](Harness& h) -> GridGame* { return gridtest::openThroughChooser<game::L8_TreatKitty>(h, 6); },
         // A stand out of reach (clear of the pause menu), still a play input.
         [](Harness& h) {
             tapAt(h, {583.9f, 745.0f});
         }},
        {"L9_LeapKitty",
         7,
         9,
         &leapkitty_score,
         {"Idle"},
         [](Harness& h) -> GridGame* { return gridtest::openThroughChooser<game::L9_LeapKitty>(h, 7); },
         [](Harness& h) {
             tapAt(h, {658.0f, 97.0f});
         }},
        {"L4_FeedTheCandy",
         10,
         10,
         &feedkitty_score,
         {"Idle", "Idle_EB"},
         [](Harness& h) -> GridGame* { return gridtest::openThroughChooser<game::L4_FeedTheCandy>(h, 10); },
         pressL4FrontButton},
    };
}

} // namespace

TEST(GridGame, EachOpensFromItsChooserValueWithTheBoardOverItAndTheHelpOpen)
{
    for (const GridCase& c : gridCases())
    {
        SCOPED_TRACE(c.name);
        Harness harness;
        // A score left from before, so that the 0 expected below can only come from opening the
        // game.
        Current_Level_Score = 12;
        GridGame* play = c.open(harness);
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(harness.sceneClass(), c.name);
        EXPECT_EQ(check_which_minigame, c.kind);
        EXPECT_EQ(Current_Level_Score, 0);
        ScoreBoard* board = play->getBoard();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(*c.boardGlobal, board);
        EXPECT_EQ(board->getLocalZOrder(), 1000);
        EXPECT_EQ(board->Is_Help_Open, 1);
        EXPECT_FALSE(countdownRuns(board));
        EXPECT_EQ(play->FirstTouchPending, 1);
        EXPECT_FLOAT_EQ(play->getScaleY(), 0.8f);
        EXPECT_EQ(countOf(screenViews(harness), std::string("Tovili : ") + c.name), 1);
        EXPECT_EQ(countOf(harness.hostMethods(), "multitouchoff"), 0) << "the grid games leave multi-touch alone";
        ASSERT_NE(play->Kitty_Skeleton, nullptr);
        EXPECT_EQ(play->Kitty_Skeleton->getLocalZOrder(), 5);
        EXPECT_EQ(play->Idle_List.size(), 7u);
        EXPECT_EQ(play->Bonus_Label->getScale(), 0.0f);
    }
}

TEST(GridGame, PlayInputUnderTheHelpPauseOrPopupChangesNothing)
{
    for (const GridCase& c : gridCases())
    {
        SCOPED_TRACE(c.name);
        Harness harness;
        GridGame* play = c.open(harness);
        ASSERT_NE(play, nullptr);
        ScoreBoard* board = play->getBoard();
        harness.seconds(0.6);
        // Drops what opening the game recorded, so any effect listed below comes from the input
        // under test.
        harness.clearRecords();
        c.playInput(harness);
        harness.seconds(0.3);
        EXPECT_EQ(play->FirstTouchPending, 1) << "under the help";
        EXPECT_TRUE(harness.playedEffects().empty()) << ::testing::PrintToString(harness.playedEffects());
        EXPECT_EQ(play->getScoreBoardCount(), 0);

        gridtest::closeHelp(harness);
        // With the help closed, the back key opens the pause layer.
        harness.backKey();
        harness.seconds(0.6);
        ASSERT_EQ(board->Is_Paused, 1);
        harness.clearRecords();
        c.playInput(harness);
        harness.seconds(0.3);
        EXPECT_EQ(play->FirstTouchPending, 1) << "under the pause layer";
        EXPECT_TRUE(harness.playedEffects().empty());

        // Brings up the popup directly, without waiting for the countdown to run out.
        board->check_game_complated();
        harness.seconds(0.6);
        harness.clearRecords();
        c.playInput(harness);
        harness.seconds(0.3);
        EXPECT_EQ(play->FirstTouchPending, 1) << "under the popup";
        EXPECT_EQ(play->getScoreBoardCount(), 0);
    }
}

TEST(GridGame, TheBackKeyLadderFromHelpToPauseToPopup)
{
    for (const GridCase& c : gridCases())
    {
        SCOPED_TRACE(c.name);
        Harness harness;
        GridGame* play = c.open(harness);
        ASSERT_NE(play, nullptr);
        ScoreBoard* board = play->getBoard();
        harness.seconds(0.5);
        harness.backKey();
        harness.frames(1);
        EXPECT_EQ(board->Is_Help_Open, 1) << "no back key in the first second";

        // Now 1.1 s after opening, so the next key is refused for being the wrong key and not for
        // coming too early.
        harness.seconds(0.6);
        harness.key(5);
        harness.frames(1);
        EXPECT_EQ(board->Is_Help_Open, 1) << "another key";
        harness.backKey();
        EXPECT_EQ(board->Is_Help_Open, 0);
        EXPECT_TRUE(countdownRuns(board));
        EXPECT_FALSE(inputOn());
        // Brackets the moment input returns: still off 0.45 s after the help closes, on again by
        // 0.55 s.
        harness.seconds(0.45);
        EXPECT_FALSE(inputOn());
        harness.seconds(0.1);
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(board->getChildByTag(game::TAG_HELP_LAYER), nullptr);

        harness.backKey();
        EXPECT_FALSE(countdownRuns(board));
        EXPECT_EQ(board->Is_Paused, 1);
        harness.seconds(0.6);
        harness.backKey();
        EXPECT_EQ(board->Is_Paused, 0);
        EXPECT_TRUE(countdownRuns(board));
        // Resuming also holds input back for a moment, though less long than closing the help
        // does: it is on again within 0.3 s.
        EXPECT_FALSE(inputOn());
        harness.seconds(0.3);
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(board->getChildByTag(game::TAG_PAUSE_LAYER), nullptr);

        board->check_game_complated();
        harness.seconds(0.6);
        harness.backKey();
        harness.frames(1);
        EXPECT_EQ(harness.sceneClass(), "Mini_game_Level_Screen");
    }
}

TEST(GridGame, TheFirstPlayInputKeepsTheOneCountdown)
{
    for (const GridCase& c : gridCases())
    {
        SCOPED_TRACE(c.name);
        Harness harness;
        GridGame* play = c.open(harness);
        ASSERT_NE(play, nullptr);
        ScoreBoard* board = play->getBoard();
        gridtest::closeHelp(harness);
        // Runs on to a countdown tick, so the frames counted from here start at a known point of
        // the second.
        const int gap = framesToNextTick(harness, board);
        ASSERT_GT(gap, 0);
        harness.frames(20);
        c.playInput(harness);
        harness.frames(1);
        EXPECT_EQ(play->FirstTouchPending, 2);
        // The 20 frames and the one after the input make 21 of the 60 in a second, which leaves
        // 39. An input that restarted the countdown would leave about 60.
        EXPECT_NEAR(framesToNextTick(harness, board), 60 - 21, 1);
        // A second countdown running beside the first would bring a tick before the 60 frames are
        // over.
        EXPECT_NEAR(framesToNextTick(harness, board), 60, 1) << "still one tick a second";
    }
}

TEST(GridGame, TheIdleChooserQueuesADrawFromTheSeededSourceBehindAReaction)
{
    for (const GridCase& c : gridCases())
    {
        SCOPED_TRACE(c.name);
        Harness harness;
        GridGame* play = c.open(harness);
        ASSERT_NE(play, nullptr);
        game::SkeletonAnimation* kitty = play->Kitty_Skeleton;
        harness.frames(1);
        const std::vector<std::string> atStart = trackOne(kitty);
        // The looping Idle, one drawn animation and the tail: 3 entries for L8_TreatKitty, 4 for
        // L4_FeedTheCandy.
        ASSERT_EQ(atStart.size(), 1u + 1u + c.idleTail.size());
        EXPECT_EQ(atStart.front(), "Idle") << "the first group follows the looping Idle";

        for (std::uint32_t seed : {3u, 11u, 2024u})
        {
            // Replaces the track with one reaction and drops what was queued, so the chooser has
            // to queue a new group.
            kitty->setAnimation(1, "Eat", false);
            engine::Random::getInstance().seed(seed);
            const std::uint32_t draw = engine::random32();
            // Seeds again after peeking at the first draw, so the game takes that same number in
            // the next frame.
            engine::Random::getInstance().seed(seed);
            harness.frames(1);
            // The remainder by 7 picks from the seven idle names: a draw of 16 gives entry 2.
            std::vector<std::string> expected = {"Eat", play->Idle_List[draw % 7u]};
            expected.insert(expected.end(), c.idleTail.begin(), c.idleTail.end());
            EXPECT_EQ(trackOne(kitty), expected) << "seed " << seed;
            harness.frames(1);
            EXPECT_EQ(trackOne(kitty), expected) << "no second group while one waits";
        }
    }
}

TEST(GridGame, ATouchEndLogsItsPoint)
{
    Harness harness;
    ASSERT_NE(gridtest::openThroughChooser<game::L9_LeapKitty>(harness, 7), nullptr);
    harness.seconds(0.6);
    harness.tap(300.0f, 512.0f);
    harness.frames(1);
    EXPECT_EQ(harness.logged("Vec2(POSX*300,POSY*512)"), 1);
}
