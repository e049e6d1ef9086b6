/*
 * Drives the board's help and pause layers by taps and back keys, and checks how they steer the
 * countdown, the input lock and the scene stack. Most tests start a game, get past the help layer,
 * act, and then look at the board both before and after a layer has finished shrinking. The waits
 * therefore carry meaning: shortening one can move a check to the wrong side of an animation.
 * Globals such as built_the_kitty_once and Current_Level_Score live outside the harness, so tests
 * that depend on them set them first.
 */
#include "MiniGameFixtures.h"

#include "minigames/MiniGameGlobals.h"
#include "platform/AudioEngine.h"

#include <gtest/gtest.h>

using namespace minigametest;
using game::ScoreBoard;
using testsupport::Harness;

// Two moments are held apart: the countdown starts with the tap, while the open flag, the child
// and the pointer are cleared once the layer has shrunk.
TEST(ScoreBoardLayers, DoneClosesTheHelpLayerAndStartsTheCountdown)
{
    Harness harness;
    TestGame* play = startGame(harness, 3);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->board;
    EXPECT_FALSE(inputOn()) << "the help layer pops in under an input lock";
    harness.seconds(0.6);
    EXPECT_TRUE(inputOn());
    EXPECT_FLOAT_EQ(board->Help_Layer->getScale(), 1.0f);
    harness.clearRecords();
    tapAt(harness, {300.0f, 300.0f}); // outside Done: nothing
    EXPECT_TRUE(harness.playedEffects().empty());
    tapAt(harness, kDoneButton);
    EXPECT_EQ(countOf(harness.playedEffects(), "Other button.mp3"), 1);
    EXPECT_TRUE(countdownRuns(board));
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(board->Is_Help_Open, 1) << "until the layer has shrunk";
    harness.seconds(0.55);
    EXPECT_EQ(board->Is_Help_Open, 0);
    EXPECT_EQ(board->getChildByTag(game::TAG_HELP_LAYER), nullptr);
    EXPECT_EQ(board->Help_Layer, nullptr);
    EXPECT_TRUE(inputOn());
    // At 60 frames a second, 0.55 s is 33 frames; with one more for the tap, 34 of the tick's 60
    // are used and 26 remain.
    EXPECT_EQ(framesToNextTick(harness, board), 60 - 34) << "a full second after Done";
}

TEST(ScoreBoardLayers, TheHintButtonStopsTheCountdownAndKindFourMakesItsFirstRowOnce)
{
    Harness harness;
    TestGame* play = startGame(harness, 4);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->board;
    // Closing the help makes the first row and sets this to 1. A 1 left by an earlier test would
    // suppress that row, just as it does at the second closeHelp below.
    built_the_kitty_once = 0;
    closeHelp(harness);
    EXPECT_EQ(play->rowsMade, 1);
    EXPECT_EQ(built_the_kitty_once, 1);
    // Two ticks take the count from 20 to 18.
    framesToNextTick(harness, board);
    framesToNextTick(harness, board);
    ASSERT_EQ(board->Timer_Count, 18);

    tapAt(harness, kHintButton);
    EXPECT_FALSE(countdownRuns(board));
    EXPECT_EQ(board->Is_Help_Open, 1);
    EXPECT_NE(childShowing(board->Help_Layer, "Help_Screen_main_img_4.png"), nullptr);
    // Long enough for three ticks, so an unchanged 18 shows a stopped countdown and not a late
    // one.
    harness.seconds(3.0);
    EXPECT_EQ(board->Timer_Count, 18);
    closeHelp(harness);
    EXPECT_EQ(play->rowsMade, 1) << "no second first row";
    EXPECT_TRUE(countdownRuns(board));
}

TEST(ScoreBoardLayers, ThePauseLayerHoldsTheCountAndContinueGoesOnFromIt)
{
    Harness harness;
    TestGame* play = startGame(harness, 3);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->board;
    closeHelp(harness);
    // Nine ticks from 20 leave 11, while the label reads 12: a tick writes the count before
    // lowering it. That is why the first tick after Continue shows 11.
    for (int tick = 0; tick < 9; ++tick)
        framesToNextTick(harness, board);
    ASSERT_EQ(board->Timer_Label->getString(), "00 : 12");
    ASSERT_EQ(board->Timer_Count, 11);

    harness.clearRecords();
    tapAt(harness, kPauseButton);
    EXPECT_EQ(countOf(harness.playedEffects(), "Other button.mp3"), 1);
    EXPECT_EQ(board->Is_Paused, 1);
    ASSERT_NE(board->Pause_Layer, nullptr);
    EXPECT_EQ(board->getChildByTag(game::TAG_PAUSE_LAYER), board->Pause_Layer);
    EXPECT_EQ(board->Pause_Layer->getLocalZOrder(), 101);
    EXPECT_EQ(textsUnder(board->Pause_Layer),
              std::vector<std::string>({"Continue", "Restart level", "Choose level", "Main menu"}));
    EXPECT_FALSE(countdownRuns(board));
    harness.seconds(4.0);
    EXPECT_EQ(board->Timer_Count, 11);

    tapAt(harness, kHintButton);
    EXPECT_EQ(board->Is_Help_Open, 0) << "the board's buttons wait while paused";
    tapAt(harness, kPauseMenu[1]);
    EXPECT_EQ(board->Is_Paused, 0);
    EXPECT_FALSE(inputOn());
    harness.seconds(0.3);
    EXPECT_EQ(board->Pause_Layer, nullptr);
    EXPECT_EQ(board->getChildByTag(game::TAG_PAUSE_LAYER), nullptr);
    EXPECT_TRUE(inputOn());
    framesToNextTick(harness, board);
    EXPECT_EQ(board->Timer_Label->getString(), "00 : 11");
}

TEST(ScoreBoardLayers, ThePauseMenuRestartsOrLeavesTheGame)
{
    // One menu button and what it must leave behind. The button is an index into kPauseMenu; 1,
    // Continue, is covered by the test above.
    struct Row
    {
        int button;
        std::vector<std::string> stack;
        bool musicStopped;
        int startListening;
    };
    // Restart puts a new game in the old one's place, Choose level uncovers the chooser, and Main
    // menu goes down to the title scene, stops the music and tells the host to listen once.
    const Row rows[] = {
        {2, {"MainScreen", "Mini_game_Level_Screen", "TestGame"}, false, 0},
        {3, {"MainScreen", "Mini_game_Level_Screen"}, false, 0},
        {4, {"MainScreen"}, true, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.button);
        Harness harness;
        TestGame* play = startFromChooser(harness, 5);
        ASSERT_NE(play, nullptr);
        closeHelp(harness);
        // A score other than 0, so that the reset made by a restart can be seen.
        Current_Level_Score = 40;
        tapAt(harness, kPauseButton);
        harness.seconds(0.6);
        harness.clearRecords();
        tapAt(harness, kPauseMenu[row.button]);
        harness.frames(1);
        EXPECT_EQ(harness.stack(), row.stack);
        EXPECT_EQ(countOf(harness.playedEffects(), "Other button.mp3"), 1);
        EXPECT_EQ(countOf(harness.hostMethods(), "startListening"), row.startListening);
        if (row.musicStopped)
        {
            EXPECT_FALSE(engine::AudioEngine::getInstance().isBackgroundMusicPlaying());
        }
        // A restart leaves the same scene names as before the tap, so the stack alone cannot prove
        // it; the node, score, help flag and count do.
        if (row.button == 2)
        {
            TestGame* fresh = harness.findFirst<TestGame>();
            ASSERT_NE(fresh, nullptr);
            EXPECT_NE(fresh, play);
            EXPECT_EQ(Current_Level_Score, 0);
            EXPECT_EQ(fresh->board->Is_Help_Open, 1);
            EXPECT_EQ(fresh->board->Timer_Count, 20);
        }
    }
}

TEST(ScoreBoardLayers, RestartLevelOfAKindWithoutAGameOnlyClicks)
{
    Harness harness;
    // A kind whose game has not joined yet (the games joined one by one).
    const int kind = 3;
    // Taken out before the start, so Restart finds no game to open. The kind keeps its name, which
    // the log line below is built from.
    takeOutGame(kind);
    TestGame* play = startGame(harness, kind);
    ASSERT_NE(play, nullptr);
    closeHelp(harness);
    tapAt(harness, kPauseButton);
    harness.seconds(0.6);
    harness.clearRecords();
    tapAt(harness, kPauseMenu[2]);
    harness.frames(2);
    EXPECT_EQ(harness.stack().back(), "TestGame");
    // The pause layer stays open, so the refused restart does not set the play going again.
    EXPECT_EQ(play->board->Is_Paused, 1);
    EXPECT_EQ(countOf(harness.playedEffects(), "Other button.mp3"), 1);
    EXPECT_EQ(harness.logged(game::MiniGameScenes::getInstance().game(kind).name + " is not in the game yet"), 1);
}

// One key with four meanings, chosen by the board's state: close the help, pause, resume, or leave
// once the play has ended.
TEST(ScoreBoardLayers, TheGamesBackKeyLadder)
{
    Harness harness;
    TestGame* play = startGame(harness, 4);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->board;
    built_the_kitty_once = 0;
    harness.seconds(0.5);
    harness.backKey();
    harness.frames(1);
    EXPECT_EQ(board->Is_Help_Open, 1) << "no key listener in the first second";
    harness.seconds(0.6);

    // Help open: closed at once, countdown on, input off 0.5 s, the first row made.
    harness.backKey();
    harness.frames(1);
    // Unlike Done, the back key drops this flag at once, though the layer itself takes until the
    // end of the input lock to go.
    EXPECT_EQ(board->Is_Help_Open, 0);
    EXPECT_TRUE(countdownRuns(board));
    EXPECT_EQ(play->rowsMade, 1);
    EXPECT_FALSE(inputOn());
    harness.seconds(0.55);
    EXPECT_EQ(board->getChildByTag(game::TAG_HELP_LAYER), nullptr);
    EXPECT_TRUE(inputOn());

    // Play: the countdown stops and the pause layer opens.
    harness.backKey();
    harness.frames(1);
    EXPECT_EQ(board->Is_Paused, 1);
    EXPECT_FALSE(countdownRuns(board));
    harness.seconds(0.6);

    EXPECT_EQ(play->rowsMade, 1);

    // Paused: closed, countdown on again, input off 0.25 s.
    harness.backKey();
    harness.frames(1);
    EXPECT_EQ(board->Is_Paused, 0);
    EXPECT_TRUE(countdownRuns(board));
    harness.seconds(0.3);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(board->getChildByTag(game::TAG_PAUSE_LAYER), nullptr);

    // Ended: the game is popped.
    board->check_game_complated();
    harness.seconds(0.6);
    harness.backKey();
    harness.frames(1);
    EXPECT_EQ(harness.stack(), std::vector<std::string>({"MainScreen"}));
}

TEST(ScoreBoardLayers, TheGuardRefusesInputWhileALayerOrThePopupIsThere)
{
    Harness harness;
    TestGame* play = startGame(harness, 8);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->board;
    EXPECT_TRUE(board->isRefusingInput());
    harness.seconds(0.6);
    tapAt(harness, kDoneButton);
    harness.frames(1);
    EXPECT_TRUE(board->isRefusingInput()) << "while the help layer shrinks";
    harness.seconds(0.55);
    EXPECT_FALSE(board->isRefusingInput());
    tapAt(harness, kPauseButton);
    EXPECT_TRUE(board->isRefusingInput());
    harness.seconds(0.6);
    tapAt(harness, kPauseMenu[1]);
    // Is_Paused is already 0 here, so the guard cannot rest on that flag alone; a touch now would
    // otherwise reach the game through the shrinking layer.
    EXPECT_TRUE(board->isRefusingInput()) << "while the pause layer shrinks";
    harness.seconds(0.3);
    EXPECT_FALSE(board->isRefusingInput());
    board->check_game_complated();
    EXPECT_TRUE(board->isRefusingInput(false));
}

TEST(ScoreBoardLayers, TheBoardsButtonsDoNothingUnderThePopup)
{
    Harness harness;
    TestGame* play = startGame(harness, 3);
    ASSERT_NE(play, nullptr);
    closeHelp(harness);
    play->board->check_game_complated();
    harness.seconds(0.6);
    // Drops the sounds recorded so far, so the empty list at the end means that neither tap even
    // clicked.
    harness.clearRecords();
    tapAt(harness, kPauseButton);
    tapAt(harness, kHintButton);
    harness.frames(2);
    EXPECT_EQ(play->board->Is_Paused, 0);
    EXPECT_EQ(play->board->Is_Help_Open, 0);
    EXPECT_TRUE(harness.playedEffects().empty());
}
