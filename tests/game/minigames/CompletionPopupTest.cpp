/*
 * Checks the popup that ends a mini game: the stars for a score, the texts it shows and stores,
 * and where its two buttons lead. Tests that need a played game start one, close its help layer
 * and call the board's end check directly, so no countdown has to run out. The popup is then found
 * by tag under the board, and the scene stack, the sound records and the stored settings show what
 * a tap did. The score travels in the global Current_Level_Score, which has to be set after the
 * start and before the end check.
 */
#include "MiniGameFixtures.h"

#include "minigames/Mini_game_complated_screen.h"
#include "platform/AudioEngine.h"

#include <gtest/gtest.h>

using namespace minigametest;
using game::Mini_game_complated_screen;
using testsupport::Harness;

namespace {

/// The chooser over the title scene, a test game of the kind from it, played to the end with the score.
TestGame* playToTheEnd(Harness& harness, int kind, int score)
{
    TestGame* play = startFromChooser(harness, kind);
    if (play == nullptr)
        return nullptr;
    closeHelp(harness);
    Current_Level_Score = score;
    play->board->check_game_complated();
    return play;
}

// Gives null while the board has no popup, so the caller asserts on it before reading it.
engine::Node* popupOf(const TestGame* play)
{
    return play->board->getChildByTag(game::TAG_COMPLETE_POPUP);
}

} // namespace

TEST(CompletionPopup, StarsFollowTheThresholds)
{
    // Scores on both sides of each threshold: 39 still earns one star and 40 earns two. The rows
    // -3 and 900 show that the count stays within 0 to 5.
    const std::pair<int, int> rows[] = {{-3, 0}, {9, 0},   {10, 1},  {39, 1},  {40, 2},  {69, 2},
                                        {70, 3}, {109, 3}, {110, 4}, {149, 4}, {150, 5}, {900, 5}};
    for (const auto& [score, stars] : rows)
        EXPECT_EQ(Mini_game_complated_screen::starsForScore(score), stars) << score;
}

TEST(CompletionPopup, ShowsScoreBestAndStarsAndPopsIn)
{
    testsupport::HarnessOptions options;
    // The launch is put off so that the stored best score is in place before the program runs.
    options.launch = false;
    Harness harness(options);
    harness.setInt("L8_Earn_Score", 120);
    harness.launch();
    TestGame* play = playToTheEnd(harness, 8, 75);
    ASSERT_NE(play, nullptr);
    engine::Node* popup = popupOf(play);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 1001);
    EXPECT_FLOAT_EQ(popup->getScale(), 0.0f);
    EXPECT_EQ(countOf(screenViews(harness), "Tovili : Mini_game_complated_screen"), 1);

    // Each text must appear exactly once. That works because 75 and 120 differ from each other and
    // from the five star thresholds shown beside them.
    const std::vector<std::string> texts = textsUnder(popup);
    for (const char* text : {"75", "120", "10", "40", "70", "110", "150", "Level completed", "Score", "Best Score"})
        EXPECT_EQ(countOf(texts, text), 1) << text;
    auto* bar = dynamic_cast<engine::ProgressTimer*>(popup->getChildByTag(game::TAG_STAR_BAR));
    ASSERT_NE(bar, nullptr);
    // 75 lies between 70 and 110, which gives three stars; 60 percent is three fifths of the bar,
    // and the same 3 is stored.
    EXPECT_FLOAT_EQ(bar->getPercentage(), 60.0f);
    EXPECT_EQ(harness.getInt("L8_Earn_Cheeze"), 3);
    EXPECT_EQ(childShowing(popup, "Mini_game_complated_Small.png") != nullptr, true);

    harness.seconds(0.55);
    EXPECT_FLOAT_EQ(popup->getScale(), 1.0f);
}

TEST(CompletionPopup, MenuPopsBackToTheChooserAndRestartStartsTheSameKindAgain)
{
    for (const bool restart : {false, true})
    {
        SCOPED_TRACE(restart ? "restart" : "menu");
        Harness harness;
        TestGame* play = playToTheEnd(harness, 9, 20);
        ASSERT_NE(play, nullptr);
        harness.frames(1);
        tapAt(harness, restart ? kPopupRestart : kPopupMenu);
        harness.frames(1);
        EXPECT_EQ(harness.stack().size(), 3u) << "a tap during the popup's first 0.5 s is not taken";
        // With the frames already run, this passes the half second in which the popup takes no
        // tap, so the same tap now counts.
        harness.seconds(0.5);
        const unsigned effect = engine::AudioEngine::getInstance().playEffect("Clock Timer.mp3");
        // Cleared after the effect has started, so the sounds and the stop call found below can
        // only come from the tap.
        harness.clearRecords();
        tapAt(harness, restart ? kPopupRestart : kPopupMenu);
        harness.frames(1);
        EXPECT_EQ(countOf(harness.playedEffects(), "Other button.mp3"), 1);
        bool stopped = false;
        for (const nlohmann::json& call : harness.events("audio"))
            stopped = stopped || call.value("op", "") == "stopAllEffects";
        EXPECT_TRUE(stopped) << "effect " << effect << " silenced first";
        if (!restart)
        {
            EXPECT_EQ(harness.stack(), std::vector<std::string>({"MainScreen", "Mini_game_Level_Screen"}));
            continue;
        }
        EXPECT_EQ(harness.stack(), std::vector<std::string>({"MainScreen", "Mini_game_Level_Screen", "TestGame"}));
        TestGame* fresh = harness.findFirst<TestGame>();
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(fresh, play);
        // The kind survives the restart, while the score of 20 from the ended play is back to 0
        // and the help is open again.
        EXPECT_EQ(check_which_minigame, 9);
        EXPECT_EQ(Current_Level_Score, 0);
        EXPECT_EQ(fresh->board->Is_Help_Open, 1);
        // The chooser stays under the new game: its menu goes back there, not to the room.
        closeHelp(harness);
        fresh->board->check_game_complated();
        harness.seconds(0.6);
        tapAt(harness, kPopupMenu);
        harness.frames(1);
        EXPECT_EQ(harness.stack(), std::vector<std::string>({"MainScreen", "Mini_game_Level_Screen"}));
    }
}

// The play ended under an open pause layer, whose "Main menu" lies under the popup's menu button.
TEST(CompletionPopup, ItsMenuUnderAnOldPauseLayerPopsOnce)
{
    Harness harness;
    TestGame* play = startFromChooser(harness, 3);
    ASSERT_NE(play, nullptr);
    closeHelp(harness);
    tapAt(harness, kPauseButton);
    harness.seconds(0.6);
    // The end check runs with the pause layer still open, so one tap could reach two menu buttons.
    // A double pop would leave MainScreen alone on the stack.
    play->board->check_game_complated();
    harness.seconds(0.6);
    tapAt(harness, kPopupMenu);
    harness.frames(1);
    EXPECT_EQ(harness.stack(), std::vector<std::string>({"MainScreen", "Mini_game_Level_Screen"}));
}

TEST(CompletionPopup, RestartOfAKindWithoutAGameStays)
{
    Harness harness;
    // A kind whose game has not joined yet (the games joined one by one).
    const int kind = 3;
    takeOutGame(kind);
    TestGame* play = startGame(harness, kind);
    ASSERT_NE(play, nullptr);
    closeHelp(harness);
    play->board->check_game_complated();
    harness.seconds(0.6);
    harness.clearRecords();
    tapAt(harness, kPopupRestart);
    harness.frames(2);
    // The restart finds no game to open, so the ended one stays on top; the tap is still heard,
    // and the reason is logged once.
    EXPECT_EQ(harness.stack().back(), "TestGame");
    EXPECT_EQ(countOf(harness.playedEffects(), "Other button.mp3"), 1);
    EXPECT_EQ(harness.logged(game::MiniGameScenes::getInstance().game(kind).name + " is not in the game yet"), 1);
}

TEST(CompletionPopup, ItsBackKeyDoesNothing)
{
    Harness harness;
    harness.frames(1);
    engine::Scene* scene = Mini_game_complated_screen::createScene();
    engine::Director::getInstance().pushScene(scene);
    // Waits out the popup's opening, so a key that does nothing is not merely one pressed too
    // early.
    harness.seconds(1.5);
    harness.backKey();
    harness.frames(2);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), scene);
}
