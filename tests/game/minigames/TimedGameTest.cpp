/*
 * Runs the shared start, input guard, back key and bonus seconds of TimedGame with a game that has
 * no play of its own. ProtocolGame calls beginTimedGame before finishTimedGame, and a touch must
 * pass acceptsInput before it may confirm the countdown and be counted. The tests read that count,
 * the board's flags and the countdown to tell whether a tap or key got through. Closing the help
 * starts the countdown, and the first accepted tap must leave its pace as it is.
 */
#include "MiniGameFixtures.h"

#include "minigames/MiniGameGlobals.h"
#include "minigames/TimedGame.h"

#include <gtest/gtest.h>

using namespace minigametest;
using game::ScoreBoard;
using testsupport::Harness;

namespace {

// Filled through boardGlobal when the game begins, and null again once the game's layer is gone.
ScoreBoard* protocolBoard = nullptr;

/// The smallest timed game: the protocol and a count of the taps it acted on.
class ProtocolGame : public game::Screen<ProtocolGame, game::TimedGame>
{
public:
    // init takes no arguments, so startProtocolGame puts the kind here before it creates the
    // scene.
    inline static int nextKind = 4;

    bool init() override
    {
        if (!beginTimedGame({.kind = nextKind, .tapSound = "blocks put.mp3", .boardGlobal = &protocolBoard}))
            return false;
        finishTimedGame();
        return true;
    }

    bool onTouchesBegan(engine::Touch*, engine::Event*) override
    {
        // The guard comes first: a refused tap must neither be counted nor use up the first-touch
        // state, which stays at 1.
        if (!acceptsInput())
            return true;
        // The first accepted tap moves FirstTouchPending from 1 to 2. The countdown may already
        // run from the closed help, and no second one may start beside it.
        startCountdownOnFirstInput();
        ++acted;
        return true;
    }

    int acted = 0;
};

// Pointers into the running scene, to be used only while it is on the stack; both are null when no
// game was found.
struct Started
{
    ProtocolGame* game = nullptr;
    ScoreBoard* board = nullptr;
};

Started startProtocolGame(Harness& harness, int kind = 4)
{
    ProtocolGame::nextKind = kind;
    // Kind 4 sets this global to 1 when its help closes, so a value from an earlier test must not
    // stay in it.
    built_the_kitty_once = 0;
    harness.frames(1);
    engine::Director::getInstance().pushScene(ProtocolGame::createScene());
    // This frame lets the pushed scene take over before the search for its game.
    harness.frames(1);
    Started started;
    started.game = harness.findFirst<ProtocolGame>();
    started.board = started.game != nullptr ? started.game->getBoard() : nullptr;
    return started;
}

/// A tap on the play field, clear of the board's buttons and of its pause menu.
void tapField(Harness& harness)
{
    harness.tap(60.0f, 600.0f);
    harness.frames(1);
}

} // namespace

TEST(TimedGame, ThePrologueWritesTheKindAndOpensTheBoardUnderItsHelpLayer)
{
    Harness harness;
    // Values the start must overwrite, so that the checks below cannot pass on leftovers.
    check_which_minigame = 0;
    Current_Level_Score = 37;
    const auto [play, board] = startProtocolGame(harness);
    ASSERT_NE(play, nullptr);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(check_which_minigame, 4);
    EXPECT_EQ(Current_Level_Score, 0);
    EXPECT_EQ(protocolBoard, board);
    EXPECT_EQ(board->getLocalZOrder(), 1001);
    EXPECT_NE(childShowing(board->Help_Layer, "Help_Screen_main_img_4.png"), nullptr) << "kind before board";
    EXPECT_EQ(board->Is_Help_Open, 1);
    EXPECT_EQ(play->FirstTouchPending, 1);
    EXPECT_FLOAT_EQ(play->getScaleY(), 0.8f);
    EXPECT_EQ(countOf(screenViews(harness), "Tovili : ProtocolGame"), 1);
    bool multiTouchOff = false;
    for (const auto& call : harness.host().getCalls())
        multiTouchOff = multiTouchOff || call.method == "multitouchoff";
    EXPECT_TRUE(multiTouchOff);

    harness.seconds(2.0);
    EXPECT_FALSE(countdownRuns(board)) << "the help layer keeps the countdown stopped";
    EXPECT_EQ(board->Timer_Count, 20);
}

TEST(TimedGame, TheGuardRefusesUnderEveryOverlayAndTheFirstInputConfirmsTheOneCountdown)
{
    Harness harness;
    const auto [play, board] = startProtocolGame(harness, 5);
    ASSERT_NE(play, nullptr);
    harness.seconds(0.6);
    tapField(harness);
    EXPECT_EQ(play->acted, 0) << "help open";
    EXPECT_EQ(play->FirstTouchPending, 1);

    tapAt(harness, kDoneButton);
    // Five frames and the 0.1 s below stay well inside the half second the help layer needs to
    // close, so the tap meets a running countdown but a guard that still refuses.
    harness.frames(5);
    ASSERT_TRUE(countdownRuns(board)) << "closing the help starts the countdown";
    harness.seconds(0.1);
    tapField(harness);
    EXPECT_EQ(play->acted, 0) << "help still closing (a child) and input locked";

    harness.seconds(0.6);
    // Waits for a tick, so that the tap falls near the start of a known second. The first gap
    // after it may be short of 60 by the frames the tap used; the next must be exactly 60, which a
    // second countdown ticking in between would shorten.
    const int tickFrames = framesToNextTick(harness, board);
    tapField(harness);
    EXPECT_EQ(play->acted, 1);
    EXPECT_EQ(play->FirstTouchPending, 2);
    // The running countdown keeps its one-second step: the next tick comes 60 frames after the last one.
    EXPECT_GT(tickFrames, 0);
    EXPECT_LE(framesToNextTick(harness, board), 60);
    EXPECT_EQ(framesToNextTick(harness, board), 60);

    tapAt(harness, kPauseButton);
    harness.seconds(0.6);
    tapField(harness);
    EXPECT_EQ(play->acted, 1) << "paused";
    tapAt(harness, kPauseMenu[1]);
    harness.seconds(0.5);
    tapField(harness);
    EXPECT_EQ(play->acted, 2);

    // Longer than the 20 s on the count, so the play ends by itself.
    harness.seconds(25.0);
    ASSERT_TRUE(board->isPlayEnded());
    harness.seconds(0.6);
    tapField(harness);
    EXPECT_EQ(play->acted, 2) << "popup shown";
}

TEST(TimedGame, TheFirstTapAfterAKeyClosedHelpStartsNoSecondCountdown)
{
    Harness harness;
    const auto [play, board] = startProtocolGame(harness, 5);
    ASSERT_NE(play, nullptr);
    harness.seconds(1.1);
    harness.backKey();
    harness.seconds(0.7);
    tapField(harness);
    ASSERT_EQ(play->acted, 1);
    const int before = board->Timer_Count;
    harness.seconds(3.0);
    // Three seconds cost three counts; two countdowns side by side would take about six.
    EXPECT_EQ(before - board->Timer_Count, 3);
}

TEST(TimedGame, TheBackKeyLadderHelpPausePlayAndLeave)
{
    Harness harness;
    engine::Director& director = engine::Director::getInstance();
    const auto [play, board] = startProtocolGame(harness, 4);
    ASSERT_NE(play, nullptr);
    ASSERT_NE(board, nullptr);
    // Taken with the game on top, so leaving it must make the stack one scene shorter.
    const std::size_t depth = director.getSceneStack().size();

    harness.seconds(0.5);
    harness.backKey();
    harness.frames(1);
    EXPECT_EQ(board->Is_Help_Open, 1) << "no back key in the first second";
    harness.seconds(0.6);

    harness.key(7);
    harness.frames(1);
    EXPECT_EQ(board->Is_Help_Open, 1) << "other keys are ignored";

    harness.backKey();
    // No frame runs between the key and these checks, so the flag, the countdown and the input
    // lock have to change while the key is being handled.
    EXPECT_EQ(board->Is_Help_Open, 0);
    EXPECT_TRUE(countdownRuns(board));
    EXPECT_EQ(built_the_kitty_once, 1) << "kind 4 makes its first row with the help step";
    EXPECT_FALSE(inputOn());
    // The checks at 0.45 s and 0.55 s after the key lie on either side of the 0.5 s input lock, so
    // one too short or too long fails.
    harness.seconds(0.45);
    EXPECT_FALSE(inputOn());
    harness.seconds(0.1);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(board->getChildByTag(game::TAG_HELP_LAYER), nullptr);

    harness.backKey();
    harness.frames(1);
    EXPECT_FALSE(countdownRuns(board));
    EXPECT_EQ(board->Is_Paused, 1);
    ASSERT_NE(board->getChildByTag(game::TAG_PAUSE_LAYER), nullptr);
    harness.seconds(0.6);

    harness.backKey();
    EXPECT_TRUE(countdownRuns(board));
    EXPECT_EQ(board->Is_Paused, 0);
    EXPECT_FALSE(inputOn());
    // The lock after a pause is shorter, 0.25 s, so 0.3 s gets past it.
    harness.seconds(0.3);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(board->getChildByTag(game::TAG_PAUSE_LAYER), nullptr);

    harness.seconds(25.0);
    ASSERT_NE(board->getChildByTag(game::TAG_COMPLETE_POPUP), nullptr);
    harness.seconds(0.6);
    harness.backKey();
    harness.frames(1);
    EXPECT_EQ(director.getSceneStack().size(), depth - 1) << "the back key leaves the ended game";
    EXPECT_EQ(protocolBoard, nullptr) << "the global forgets the board with its layer";
}

TEST(TimedGame, BonusSecondsRaiseTheCountInTheGamesFormatUntilThePlayEnds)
{
    Harness harness;
    const auto [play, board] = startProtocolGame(harness, 5);
    ASSERT_NE(play, nullptr);
    // 20 and 5 give 25. The label changes within the call, in the caller's format, without waiting
    // for a tick.
    play->addBonusSeconds(5, "00 : %02d");
    EXPECT_EQ(board->Timer_Count, 25);
    EXPECT_EQ(board->Timer_Label->getString(), "00 : 25");
    play->addBonusSeconds(2, ": %d", false);
    EXPECT_EQ(board->Timer_Label->getString(), ": 27");

    board->check_game_complated();
    // A bonus after the end is dropped: the count stays at 27 and does not become 32.
    play->addBonusSeconds(5, "00 : %02d");
    EXPECT_EQ(board->Timer_Count, 27);
}
