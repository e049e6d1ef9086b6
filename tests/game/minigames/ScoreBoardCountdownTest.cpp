/*
 * Drives the score board through a TestGame: how the countdown starts, ticks, warns and ends, and
 * what a play end stores. Most tests follow one path: startGame pushes the game with its help
 * layer open, closeHelp lets the countdown run, clearRecords drops the events so far, and then
 * ticks or a direct check_game_complated call end the play. The tests set board fields and game
 * globals by hand. The score has to be set after startGame, because TestGame::init zeroes it.
 * Results are read from labels, stored settings, played sounds and the popup.
 */
#include "MiniGameFixtures.h"

#include "minigames/MiniGameGlobals.h"
#include "minigames/Mini_game_complated_screen.h"
#include "toolkit/ToolkitTags.h"

#include <gtest/gtest.h>

using namespace minigametest;
using game::ScoreBoard;
using testsupport::Harness;

namespace {

// Finds the bonus label by elimination: the first direct label child that is not Timer_Label. This
// holds as long as the board has no other label earlier among its children.
engine::Label* plusLabel(const ScoreBoard* board)
{
    for (engine::Node* child : board->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child); label != nullptr && label != board->Timer_Label)
            return label;
    return nullptr;
}

bool isRed(const engine::Label* label)
{
    return label->getColor() == engine::Color3B(255, 0, 0);
}

} // namespace

TEST(ScoreBoardCountdown, TheBoardStartsStillUnderItsHelpLayerWithItsPlayArea)
{
    Harness harness;
    TestGame* play = startGame(harness, 3);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->board;
    EXPECT_EQ(play->getChildByTag(game::TAG_SCOREBOARD), board);
    EXPECT_EQ(board->getLocalZOrder(), 1000);
    EXPECT_EQ(board->Timer_Count, 20);
    EXPECT_EQ(board->Timer_Label->getString(), "00 : 20");
    EXPECT_EQ(board->Timer_Label->getColor(), engine::Color3B::BLACK);
    EXPECT_FLOAT_EQ(board->progress_main->getPercentage(), 0.0f);
    EXPECT_EQ(board->getChildByTag(game::TAG_STAR_BAR), board->progress_main);
    ASSERT_NE(childShowing(board, "Scoreboard__Hint-btn.png"), nullptr);
    EXPECT_FLOAT_EQ(childShowing(board, "Scoreboard__Hint-btn.png")->getPositionY(), 964.0f + 127.6f);
    EXPECT_NE(childShowing(board, "Scoreboard_pause.png"), nullptr);
    EXPECT_NE(childShowing(board, "Scoreboard_Board.png"), nullptr);
    EXPECT_NE(childShowing(board, "Scoreboard_Star-Back_main.png"), nullptr);
    ASSERT_NE(plusLabel(board), nullptr);
    EXPECT_FALSE(plusLabel(board)->isVisible());
    EXPECT_EQ(countOf(screenViews(harness), "Tovili : ScoreBoard"), 1);

    EXPECT_EQ(board->Is_Help_Open, 1);
    ASSERT_NE(board->getChildByTag(game::TAG_HELP_LAYER), nullptr);
    EXPECT_NE(childShowing(board->Help_Layer, "Help_Screen_main_img_3.png"), nullptr);
    harness.seconds(3.0);
    EXPECT_EQ(board->Timer_Count, 20) << "no countdown before the help layer closes";
    EXPECT_FALSE(countdownRuns(board));
}

TEST(ScoreBoardCountdown, TwentyOneTicksFromTwentyWarnFromFiveAndEndThePlay)
{
    Harness harness;
    TestGame* play = startGame(harness, 3);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->board;
    closeHelp(harness);
    ASSERT_TRUE(countdownRuns(board));
    harness.clearRecords();

    std::vector<std::string> shown;
    std::vector<int> gaps;
    bool blackUntilFive = true;
    // The popup ends the loop; the cap of 30 entries keeps a board that never ends its play from
    // looping forever.
    while (board->getChildByTag(game::TAG_COMPLETE_POPUP) == nullptr && shown.size() < 30)
    {
        // A tick shows the count and then lowers it, so the first one shows 00 : 20 and leaves 19.
        // The tick that shows 00 : 00 must change the count too, or framesToNextTick returns -1
        // and the next check fails.
        const int frames = framesToNextTick(harness, board);
        ASSERT_GT(frames, 0);
        gaps.push_back(frames);
        shown.push_back(board->Timer_Label->getString());
        // Timer_Count is already one below the text here. At 5 the label shows 00 : 06, the last
        // text that must not be red; the tick that shows 00 : 05 leaves 4 and is not checked.
        if (board->Timer_Count >= 5)
            blackUntilFive = blackUntilFive && !isRed(board->Timer_Label);
    }
    std::vector<std::string> expected;
    for (int count = 20; count >= 0; --count)
        expected.push_back(count < 10 ? "00 : 0" + std::to_string(count) : "00 : " + std::to_string(count));
    EXPECT_EQ(shown, expected) << "21 ticks: 00 : 20 again after the first";
    // The first gap is left out: closeHelp returns with the countdown already running, so that gap
    // is only what remains of the first wait.
    for (std::size_t i = 1; i < gaps.size(); ++i)
        EXPECT_EQ(gaps[i], 60) << "tick " << i;
    EXPECT_TRUE(blackUntilFive);
    EXPECT_TRUE(isRed(board->Timer_Label));
    EXPECT_EQ(countOf(harness.playedEffects(), "Clock Timer.mp3"), 6) << "on 5, 4, 3, 2, 1 and 0";
    EXPECT_EQ(board->Timer_Label->getNumberOfRunningActions(), 0u) << "the pulse stops at the end";
    EXPECT_FALSE(countdownRuns(board));
    EXPECT_TRUE(board->isPlayEnded());
    EXPECT_EQ(board->getChildByTag(game::TAG_COMPLETE_POPUP)->getLocalZOrder(), 1001);
}

TEST(ScoreBoardCountdown, TheWarningPulsesFromFiveAndStaysRedAfterBonusSeconds)
{
    Harness harness;
    TestGame* play = startGame(harness, 3);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->board;
    // Set before the help layer closes, so the very first tick shows 4 and is already in the
    // warning range, without the sixteen ticks from 20 down to 5.
    board->Timer_Count = 4;
    closeHelp(harness);
    harness.clearRecords();
    framesToNextTick(harness, board); // shows 4, count 3
    EXPECT_TRUE(isRed(board->Timer_Label));
    EXPECT_NE(board->Timer_Label->getActionByTag(game::TAG_SCALE_PULSE), nullptr);
    EXPECT_EQ(countOf(harness.playedEffects(), "Clock Timer.mp3"), 1);

    // A bonus lifting the count from 3 to 8: still red and pulsing, but the ticks above 5 are silent.
    board->Timer_Count += 5;
    harness.frames(20);
    // Keeping the pointer lets the later ticks check that this same action is still attached, not
    // merely one with the same tag.
    const engine::Action* pulse = board->Timer_Label->getActionByTag(game::TAG_SCALE_PULSE);
    for (const char* text : {"00 : 08", "00 : 07", "00 : 06"})
    {
        framesToNextTick(harness, board);
        EXPECT_EQ(board->Timer_Label->getString(), text);
        EXPECT_TRUE(isRed(board->Timer_Label));
        EXPECT_EQ(board->Timer_Label->getActionByTag(game::TAG_SCALE_PULSE), pulse) << "the pulse goes on";
    }
    EXPECT_EQ(countOf(harness.playedEffects(), "Clock Timer.mp3"), 1);
    // The count has come down to 5 again, so this tick sounds: one sound from the tick at 4 and
    // one from here make 2.
    framesToNextTick(harness, board);
    EXPECT_EQ(board->Timer_Label->getString(), "00 : 05");
    EXPECT_EQ(countOf(harness.playedEffects(), "Clock Timer.mp3"), 2);
}

TEST(ScoreBoardCountdown, BonusSecondsFloatUpWithTheirSoundByKind)
{
    struct Row
    {
        int kind;
        const char* text; // nullptr: nothing at all
    };
    const Row rows[] = {{1, "+1 Seconds"}, {2, nullptr},      {3, "+1 Seconds"}, {4, "+1 Seconds"},
                        {5, "+5 Seconds"}, {6, "+2 Seconds"}, {7, "+2 Seconds"}, {8, nullptr},
                        {9, nullptr},      {10, nullptr},     {11, nullptr}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.kind);
        Harness harness;
        TestGame* play = startGame(harness, row.kind);
        ASSERT_NE(play, nullptr);
        check_which_minigame = row.kind;
        engine::Label* label = plusLabel(play->board);
        harness.clearRecords();
        play->board->fun_1SecPlusAction();
        harness.frames(3);
        if (row.text == nullptr)
        {
            EXPECT_TRUE(harness.playedEffects().empty());
            EXPECT_FALSE(label->isVisible());
            // Each row has a fresh board, so this text can't be left over from an earlier row: it
            // is what the label holds when no bonus has set it.
            EXPECT_EQ(label->getString(), "+2 Seconds");
            continue;
        }
        EXPECT_EQ(countOf(harness.playedEffects(), "time collect.mp3"), 1);
        EXPECT_EQ(label->getString(), row.text);
        EXPECT_TRUE(label->isVisible());
        // After three frames the label is still growing. Half a second later it must stand at y
        // 600 in full size, and another 0.15 s must hide it.
        EXPECT_LT(label->getScale(), 0.6f);
        harness.seconds(0.5);
        EXPECT_FLOAT_EQ(label->getPositionY(), 600.0f);
        EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
        harness.seconds(0.15);
        EXPECT_FALSE(label->isVisible());
    }
}

TEST(ScoreBoardCountdown, APlayEndStoresTheBestScoreOfItsKindAndTheStars)
{
    struct Row
    {
        const char* name;
        int kind;
        int storedBest; // -1: never stored
        int score;
        int bestAfter;
        bool bestWritten;
        int starsStored;
    };
    // The stars follow the score of this play, not the best: 149 stores 4 and 150 stores 5, while
    // a score of 9 stores 0 although the best stays at 160.
    const Row rows[] = {
        {"first play above 0", 8, -1, 45, 45, true, 2},
        {"first play of 0 stores nothing", 8, -1, 0, 0, false, 0},
        {"a new best", 3, 30, 149, 149, true, 4},
        {"equal to the best", 3, 30, 30, 30, false, 1},
        {"weaker: the stars go down, the best stays", 5, 160, 9, 160, false, 0},
        {"kind 10 has a key of two digits", 10, -1, 150, 150, true, 5},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        testsupport::HarnessOptions options;
        // The launch is held back so that the stored values are in place before the game starts.
        options.launch = false;
        Harness harness(options);
        const std::string best = "L" + std::to_string(row.kind) + "_Earn_Score";
        const std::string stars = "L" + std::to_string(row.kind) + "_Earn_Cheeze";
        // A row with -1 leaves the key unwritten, which makes it a first play. With a score of 0
        // the best must then read as 0 without any write.
        if (row.storedBest >= 0)
            harness.setInt(best, row.storedBest);
        // Starting from 5 stars shows that the play end overwrites the value: without it, a row
        // that expects 0 would also pass if nothing were stored.
        harness.setInt(stars, 5);
        harness.launch();
        TestGame* play = startGame(harness, row.kind);
        ASSERT_NE(play, nullptr);
        closeHelp(harness);
        // Drops the setting events recorded so far, so writesOf counts only what the play end
        // writes.
        harness.clearRecords();
        Current_Level_Score = row.score;
        play->board->check_game_complated();
        EXPECT_EQ(harness.getInt(best), row.bestAfter);
        EXPECT_EQ(Current_Level_BestScore, row.bestAfter);
        EXPECT_EQ(writesOf(harness, best), row.bestWritten ? 1 : 0);
        EXPECT_EQ(harness.getInt(stars), row.starsStored);
        EXPECT_FALSE(inputOn()) << "input off while the popup pops in";
        harness.seconds(0.55);
        EXPECT_TRUE(inputOn());
    }
}

// Each block checks what one kind adds to the play end: 1 clears the tap count, 2 takes its score
// from getScoreBoardCount, and 7 calls stopPlaySteps once. Kind 0 stores nothing but still gets
// the popup.
TEST(ScoreBoardCountdown, KindStepsAtPlayEnd)
{
    {
        Harness harness;
        TestGame* play = startGame(harness, 1);
        ASSERT_NE(play, nullptr);
        Lv1_Char_No_Of_Tap = 7;
        play->board->check_game_complated();
        EXPECT_EQ(Lv1_Char_No_Of_Tap, 0);
    }
    {
        Harness harness;
        TestGame* play = startGame(harness, 2);
        ASSERT_NE(play, nullptr);
        // This score must lose to the count of 12. The stored best is 12 as well, so the count has
        // to replace the score before the best is compared and written.
        Current_Level_Score = 99;
        play->count = 12; // Jump_Score
        play->board->check_game_complated();
        EXPECT_EQ(Current_Level_Score, 12);
        EXPECT_EQ(harness.getInt("L2_Earn_Score"), 12);
    }
    {
        Harness harness;
        TestGame* play = startGame(harness, 7);
        ASSERT_NE(play, nullptr);
        play->board->check_game_complated();
        EXPECT_EQ(play->playStops, 1);
    }
    {
        Harness harness;
        TestGame* play = startGame(harness, 3);
        ASSERT_NE(play, nullptr);
        // The kind is cleared only after the board was built for kind 3. A score of 50 would beat
        // the best of 33, so an unchanged 33 shows that no best was taken.
        check_which_minigame = 0;
        Current_Level_BestScore = 33;
        Current_Level_Score = 50;
        harness.clearRecords();
        play->board->check_game_complated();
        EXPECT_EQ(Current_Level_BestScore, 33) << "no kind, no best score";
        EXPECT_TRUE(harness.events("setting").empty());
        EXPECT_NE(play->board->getChildByTag(game::TAG_COMPLETE_POPUP), nullptr);
    }
}

// The countdown runs out and the game's own end comes after: one play end.
TEST(ScoreBoardCountdown, TheGamesEndAfterTheCountdownsEndChangesNothing)
{
    Harness harness;
    TestGame* play = startGame(harness, 3);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->board;
    // From 0, the first tick is also the last: it ends the play, so one framesToNextTick call is
    // enough to reach the popup.
    board->Timer_Count = 0;
    closeHelp(harness);
    Current_Level_Score = 20;
    harness.clearRecords();
    framesToNextTick(harness, board);
    ASSERT_TRUE(board->isPlayEnded());
    engine::Node* popup = board->getChildByTag(game::TAG_COMPLETE_POPUP);
    ASSERT_NE(popup, nullptr);
    harness.seconds(0.3);
    board->check_game_complated();
    harness.frames(1);
    EXPECT_EQ(board->getChildByTag(game::TAG_COMPLETE_POPUP), popup);
    // getChildByTag gives a single node, so a second popup under the same tag could stay
    // unnoticed; counting the whole tree rules that out.
    EXPECT_EQ(harness.findAll([](engine::Node* n) { return n->getTag() == game::TAG_COMPLETE_POPUP; }).size(), 1u);
    EXPECT_EQ(writesOf(harness, "L3_Earn_Score"), 1);
    EXPECT_EQ(writesOf(harness, "L3_Earn_Cheeze"), 1);
    // With the 0.3 s and the frame before, this makes just over 0.55 s since the first end, when
    // its input lock must be over. A lock renewed by the second call would still hold here.
    harness.seconds(0.25);
    EXPECT_TRUE(inputOn()) << "the first end's lock, not renewed by the second";
    board->scheduleCountdown(0.1f);
    EXPECT_FALSE(countdownRuns(board)) << "a game's late request starts no countdown";
}

// The game ends its play while the pause or the help layer is open: Continue and Done start nothing.
TEST(ScoreBoardCountdown, AGamesEndUnderAnOpenLayerIsFinal)
{
    // Both layers stop the countdown while they are open, and each has a button that would
    // normally start it again. The same steps run for both, with only the opening and closing
    // buttons swapped.
    for (const bool paused : {true, false})
    {
        SCOPED_TRACE(paused ? "pause layer" : "help layer");
        Harness harness;
        TestGame* play = startGame(harness, 3);
        ASSERT_NE(play, nullptr);
        ScoreBoard* board = play->board;
        closeHelp(harness);
        tapAt(harness, paused ? kPauseButton : kHintButton);
        harness.seconds(0.6);
        ASSERT_FALSE(countdownRuns(board));
        Current_Level_Score = 15;
        harness.clearRecords();
        board->check_game_complated();
        // The repeated call must change nothing: the best score is still expected to be written
        // once.
        board->check_game_complated();
        harness.seconds(0.6);
        tapAt(harness, paused ? kPauseMenu[1] : kDoneButton);
        // The wait gives a wrongly restarted countdown time to show itself, either as a running
        // schedule or as Timer_Count falling below 20.
        harness.seconds(1.5);
        EXPECT_FALSE(countdownRuns(board));
        EXPECT_EQ(board->Timer_Count, 20);
        EXPECT_EQ(writesOf(harness, "L3_Earn_Score"), 1);
        EXPECT_EQ(harness.stack().back(), "TestGame") << "the pause menu under the popup takes no touch";
        EXPECT_TRUE(harness.playedEffects().empty()) << "no click from the closed-off layer";
        // The game's back key: an open help layer is closed first, still without a countdown; with
        // the pause layer there the popup's step comes first and leaves the game.
        play->board->onGameBackKey();
        harness.frames(1);
        if (paused)
        {
            EXPECT_EQ(harness.stack(), std::vector<std::string>({"MainScreen"}));
            continue;
        }
        EXPECT_FALSE(countdownRuns(board));
        // The popup is still in front, so the back key was spent on the help layer and did not
        // leave the game.
        EXPECT_EQ(board->getChildByTag(game::TAG_COMPLETE_POPUP)->getLocalZOrder(), 1001);
    }
}

TEST(ScoreBoardCountdown, TheScoreIsFrozenAtThePlayEnd)
{
    Harness harness;
    TestGame* play = startGame(harness, 3);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->board;
    closeHelp(harness);
    play->count = 8;
    // The fill takes the score from getScoreBoardCount, so the count of 8 becomes
    // Current_Level_Score.
    board->fun_ProgressFill();
    ASSERT_EQ(Current_Level_Score, 8);
    board->check_game_complated();
    const float bar = board->progress_main->getPercentage();
    board->fun_ProgressFill();
    // After the direct call, the fill is also tried as a scheduled callback over five frames;
    // neither may move the score or the bar.
    board->schedule(schedule_selector(ScoreBoard::fun_ProgressFill));
    harness.frames(5);
    EXPECT_EQ(Current_Level_Score, 8);
    EXPECT_FLOAT_EQ(board->progress_main->getPercentage(), bar);
    EXPECT_EQ(harness.getInt("L3_Earn_Score"), 8);
    const std::vector<std::string> texts = textsUnder(board->getChildByTag(game::TAG_COMPLETE_POPUP));
    EXPECT_EQ(countOf(texts, "8"), 2) << "score and best";
}

TEST(ScoreBoardCountdown, TheBoardIgnoresTheBackKey)
{
    Harness harness;
    harness.frames(1);
    // A bare scene holds the board here instead of a TestGame, whose onBackKey would pass the key
    // on to the board. Whatever happened on the key would therefore be the board's own doing.
    engine::Scene* scene = engine::Scene::create();
    game::ScoreBoard* board = game::ScoreBoard::create();
    scene->addChild(board);
    engine::Director::getInstance().pushScene(scene);
    harness.seconds(1.5);
    harness.clearRecords();
    harness.backKey();
    harness.frames(2);
    EXPECT_EQ(board->Is_Paused, 0);
    EXPECT_EQ(board->getChildByTag(game::TAG_PAUSE_LAYER), nullptr);
    // Comparing the scene pointer catches a pop as well as a replacement by another scene.
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), scene);
    EXPECT_TRUE(harness.playedEffects().empty());
}
