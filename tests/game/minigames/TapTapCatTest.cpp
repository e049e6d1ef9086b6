#include "TapPatternFixtures.h"
#include "minigames/MiniGameGlobals.h"
#include "minigames/tap/Tap_Tap_Cat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace minigametest;
using namespace tappatterntest;
using game::Tap_Tap_Cat;

namespace {

/// The kitties on screen, by tag (plain, then capped, then helmeted).
std::vector<engine::Node*> kittiesOnScreen(const Tap_Tap_Cat* cat)
{
    std::vector<engine::Node*> kitties;
    for (engine::Node* child : cat->getChildren())
        if (child->getTag() >= 10000 && child->getTag() < 40000 && !parked(child))
            kitties.push_back(child);
    std::sort(kitties.begin(), kitties.end(), [](auto* a, auto* b) { return a->getTag() < b->getTag(); });
    return kitties;
}

/// Taps every kitty of the pattern on screen until it is gone; the taps used.
int clearPattern(testsupport::Harness& harness, Tap_Tap_Cat* cat)
{
    int taps = 0;
    for (engine::Node* kitty : kittiesOnScreen(cat))
    {
        while (!parked(kitty) && taps < 400)
        {
            const engine::Vec2 at = kittyOnScreen(kitty);
            harness.tap(at.x, at.y);
            harness.frames(6); // past the 0.1 s lock of the reaction
            ++taps;
        }
    }
    return taps;
}

int popupsOf(const game::ScoreBoard* board)
{
    int count = 0;
    for (const engine::Node* child : board->getChildren())
        count += child->getTag() == game::TAG_COMPLETE_POPUP ? 1 : 0;
    return count;
}

struct Launched
{
    testsupport::Harness harness;
    Tap_Tap_Cat* cat = nullptr;
    game::ScoreBoard* board = nullptr;

    Launched()
    {
        cat = openFromChooser<Tap_Tap_Cat>(harness, 1);
        if (cat != nullptr)
            board = cat->getBoard();
    }
};

} // namespace

// From the chooser's first button through help, countdown and all 17 patterns to the popup: 121 plain
// kitties at 1 and 43 capped and helmeted ones at 2.
TEST(TapTapCat, AFullRoundFromTheChooserScores207)
{
    Launched run;
    ASSERT_NE(run.cat, nullptr);
    EXPECT_EQ(run.harness.stack(), std::vector<std::string>({"MainScreen", "Mini_game_Level_Screen", "Tap_Tap_Cat"}));
    EXPECT_EQ(check_which_minigame, 1);
    EXPECT_EQ(countOf(screenViews(run.harness), "Tovvili : Tap_Tap_Cat"), 1);
    EXPECT_EQ(countOf(run.harness.hostMethods(), "multitouchoff"), 1);
    ASSERT_EQ(kittiesOnScreen(run.cat).size(), 4u) << "pattern 0 waits behind the help layer";

    closeHelp(run.harness);
    ASSERT_TRUE(countdownRuns(run.board));
    // A tap beside every kitty changes nothing.
    run.harness.tap(700, 150);
    run.harness.frames(2);
    EXPECT_EQ(kittiesOnScreen(run.cat).size(), 4u);

    int capped = 0;
    int helmeted = 0;
    for (int pattern = 0; pattern < 17; ++pattern)
    {
        ASSERT_EQ(run.cat->Inner_Level_Counter, pattern + 1);
        for (engine::Node* kitty : kittiesOnScreen(run.cat))
        {
            capped += kitty->getTag() >= 20000 && kitty->getTag() < 30000 ? 1 : 0;
            helmeted += kitty->getTag() >= 30000 ? 1 : 0;
        }
        clearPattern(run.harness, run.cat);
        if (pattern < 16)
        {
            ASSERT_TRUE(runUntil(
                run.harness, [&] { return run.cat->Inner_Level_Counter == pattern + 2; }, 30))
                << "pattern " << pattern;
        }
    }
    EXPECT_EQ(capped, 9);
    EXPECT_EQ(helmeted, 34);
    EXPECT_EQ(Current_Level_Score, 207);
    EXPECT_EQ(popupsOf(run.board), 0) << "the popup comes 1.0 s after the last clear";
    ASSERT_TRUE(runUntil(
        run.harness, [&] { return popupsOf(run.board) == 1; }, 75));

    const std::vector<std::string> effects = run.harness.playedEffects();
    EXPECT_EQ(countOf(effects, "time collect.mp3"), 16) << "one bonus second per pattern but the last";
    EXPECT_EQ(countOf(effects, "helmet crack.mp3"), 34);
    EXPECT_EQ(countOf(effects, "Cap Tap.mp3"), 34);
    EXPECT_EQ(countOf(effects, "tap.mp3"), 164 + 9);
    EXPECT_EQ(run.harness.getInt("L1_Earn_Score"), 207);
    EXPECT_EQ(Lv1_Char_No_Of_Tap, 0);
    EXPECT_FALSE(countdownRuns(run.board));
}

// The countdown running out in the second between the last clear and the game's own end: one play end.
TEST(TapTapCat, TheCountdownEndingAfterTheLastClearShowsOnePopup)
{
    Launched run;
    ASSERT_NE(run.cat, nullptr);
    closeHelp(run.harness);
    for (int pattern = 0; pattern < 17; ++pattern)
    {
        clearPattern(run.harness, run.cat);
        if (pattern < 16)
        {
            ASSERT_TRUE(runUntil(
                run.harness, [&] { return run.cat->Inner_Level_Counter == pattern + 2; }, 30));
        }
    }
    run.board->Timer_Count = 0; // the next tick ends the play before game_over
    run.harness.seconds(2.0);
    EXPECT_EQ(popupsOf(run.board), 1);
    EXPECT_EQ(writesOf(run.harness, "L1_Earn_Score"), 1);
    EXPECT_EQ(run.harness.getInt("L1_Earn_Score"), 207);
}

// No touch counts under the help layer, the pause layer or the completion popup.
TEST(TapTapCat, NoTouchCountsUnderTheOverlays)
{
    struct Case
    {
        const char* overlay;
        void (*open)(Launched&);
    };
    const Case cases[] = {
        {"help", [](Launched&) {}},
        {"help reopened",
         [](Launched& run) {
             closeHelp(run.harness);
             tapAt(run.harness, kHintButton);
             run.harness.seconds(0.6);
         }},
        {"pause",
         [](Launched& run) {
             closeHelp(run.harness);
             tapAt(run.harness, kPauseButton);
             run.harness.seconds(0.6);
         }},
        {"popup",
         [](Launched& run) {
             closeHelp(run.harness);
             run.harness.seconds(22.0);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.overlay);
        Launched run;
        ASSERT_NE(run.cat, nullptr);
        c.open(run);
        const bool countdownBefore = countdownRuns(run.board);
        const int score = Current_Level_Score;
        // Near the top of each box: between the pause menu's buttons, above the popup's.
        std::vector<engine::Vec2> points;
        for (engine::Node* kitty : kittiesOnScreen(run.cat))
        {
            const engine::Rect box = kitty->getBoundingBox();
            points.push_back(screenOf(run.cat, {box.getMidX(), box.origin.y + box.size.height - 15.0f}));
        }
        for (const engine::Vec2& at : points)
        {
            run.harness.tap(at.x, at.y);
            run.harness.frames(8);
        }
        ASSERT_EQ(run.harness.sceneClass(), "Tap_Tap_Cat");
        EXPECT_EQ(kittiesOnScreen(run.cat).size(), 4u);
        EXPECT_EQ(Current_Level_Score, score);
        EXPECT_EQ(run.cat->FirstTouchPending, 1);
        EXPECT_EQ(countdownRuns(run.board), countdownBefore);
    }
}

// The back key: nothing in the first second; then help closed (countdown on), pause, resume, and with the
// popup shown the game is popped.
TEST(TapTapCat, TheBackKeyLadder)
{
    Launched run;
    ASSERT_NE(run.cat, nullptr);
    run.harness.backKey();
    run.harness.frames(1);
    EXPECT_NE(run.board->getChildByTag(game::TAG_HELP_LAYER), nullptr) << "no back key before 1.0 s";
    run.harness.seconds(1.0);

    run.harness.backKey();
    run.harness.seconds(0.6);
    EXPECT_EQ(run.board->getChildByTag(game::TAG_HELP_LAYER), nullptr);
    EXPECT_TRUE(countdownRuns(run.board)) << "closing help by the back key starts the countdown";

    run.harness.backKey();
    run.harness.seconds(0.6);
    EXPECT_NE(run.board->getChildByTag(game::TAG_PAUSE_LAYER), nullptr);
    EXPECT_FALSE(countdownRuns(run.board));

    run.harness.backKey();
    run.harness.seconds(0.4);
    EXPECT_EQ(run.board->getChildByTag(game::TAG_PAUSE_LAYER), nullptr);
    EXPECT_TRUE(countdownRuns(run.board));
    EXPECT_EQ(run.cat->FirstTouchPending, 1) << "no touch has come";

    run.harness.seconds(22.0);
    ASSERT_EQ(popupsOf(run.board), 1);
    run.harness.backKey();
    run.harness.frames(2);
    EXPECT_EQ(run.harness.stack(), std::vector<std::string>({"MainScreen", "Mini_game_Level_Screen"}));
}

// The first touch past the guard starts the board's star bar every frame, even when it hits no kitty; a
// capped kitty scores nothing at its first tap and 2 at its second.
TEST(TapTapCat, CappedKittiesTakeTwoTaps)
{
    Launched run;
    ASSERT_NE(run.cat, nullptr);
    closeHelp(run.harness);
    run.harness.tap(700, 150);
    run.harness.frames(2);
    EXPECT_EQ(run.cat->FirstTouchPending, 2);
    EXPECT_TRUE(run.board->isScheduled(schedule_selector(game::ScoreBoard::fun_ProgressFill)));
    for (int pattern = 0; pattern < 4; ++pattern)
    {
        clearPattern(run.harness, run.cat);
        ASSERT_TRUE(runUntil(
            run.harness, [&] { return run.cat->Inner_Level_Counter == pattern + 2; }, 30));
    }
    ASSERT_EQ(Current_Level_Score, 4 + 6 + 8 + 9);
    engine::Node* cap = run.cat->getChildByTag(20000);
    ASSERT_NE(cap, nullptr) << "pattern 4 holds one capped kitty";
    EXPECT_EQ(run.cat->LastCapTag, 20000);
    const engine::Vec2 at = kittyOnScreen(cap);
    run.harness.tap(at.x, at.y);
    run.harness.frames(8);
    EXPECT_EQ(Current_Level_Score, 27);
    EXPECT_EQ(cap->getOpacity(), 254);
    EXPECT_FALSE(parked(cap));
    run.harness.tap(at.x, at.y);
    run.harness.frames(8);
    EXPECT_EQ(Current_Level_Score, 29);
    EXPECT_TRUE(parked(cap));
    EXPECT_FALSE(cap->isVisible());
}
