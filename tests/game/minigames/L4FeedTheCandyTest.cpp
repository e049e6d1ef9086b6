/*
 * Plays the fruit-feeding game through the test harness and checks the belt, the button lock, the
 * time bonus and the score. Each test opens the game from the chooser, and those that play close
 * the help before the first press. The helpers read the belt from the scene's nodes at the moment
 * of the press, so a test can feed whatever stands in front without knowing the kinds beforehand.
 * Waits are picked to end just before or just after a lock, move or sound.
 */
#include "GridGameFixtures.h"

#include "minigames/grid/L4_FeedTheCandy.h"
#include "render/Menu.h"
#include "render/MenuItemImage.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace minigametest;
using game::L4_FeedTheCandy;
using game::ScoreBoard;
using testsupport::Harness;

namespace {

const engine::Vec2 kParked(100000.0f, 100000.0f);
// Indexed by fruit kind, 1 to 5, so kind 3 gives x 393; entry 0 is a filler that belongs to no
// button.
constexpr float kButtonX[] = {0.0f, 95.0f, 244.0f, 393.0f, 542.0f, 691.0f};

/// The frame's navigation index 10: no chooser button writes it.
L4_FeedTheCandy* openBelt(Harness& harness)
{
    return gridtest::openThroughChooser<L4_FeedTheCandy>(harness, 10);
}

/// The unfed fruits on the belt, front first: (kind, node).
std::vector<std::pair<int, engine::Node*>> belt(const L4_FeedTheCandy* play)
{
    // Next_Fruit_Tag[k] is one past the last tag of kind k, so an equal pair means no fruit of
    // that kind. Hidden fruits and those at x 1000 or more are left out, which drops the fed ones
    // parked at 100000.
    std::vector<std::pair<int, engine::Node*>> fruits;
    for (int k = 1; k <= 5; ++k)
        for (int tag = play->First_Fruit_Tag[k]; tag < play->Next_Fruit_Tag[k]; ++tag)
            if (engine::Node* fruit = play->getChildByTag(tag);
                fruit != nullptr && fruit->isVisible() && fruit->getPositionX() < 1000.0f)
                fruits.emplace_back(k, fruit);
    // The loop above collects by kind, so the sort by x is what puts the fruit nearest the kitty
    // first.
    std::sort(fruits.begin(), fruits.end(),
              [](const auto& a, const auto& b) { return a.second->getPositionX() < b.second->getPositionX(); });
    return fruits;
}

void pressButton(Harness& harness, int kind)
{
    tapAt(harness, {kButtonX[kind], 35.0f});
}

int frontKind(const L4_FeedTheCandy* play)
{
    // Kinds start at 1, which leaves 0 free to mean an empty belt.
    const auto fruits = belt(play);
    return fruits.empty() ? 0 : fruits.front().first;
}

/// Feeds the front fruit and waits out the lock.
void feedFront(Harness& harness, L4_FeedTheCandy* play)
{
    // The 0.15 s outlasts the 0.12 s lock, so a following call's press is accepted.
    pressButton(harness, frontKind(play));
    harness.seconds(0.15);
}

} // namespace

TEST(L4FeedTheCandy, TheBeltStartsWithFourFruitsBeforeTheKittyAndFiveButtons)
{
    Harness harness;
    L4_FeedTheCandy* play = openBelt(harness);
    ASSERT_NE(play, nullptr);
    const auto fruits = belt(play);
    ASSERT_EQ(fruits.size(), 4u);
    for (std::size_t n = 0; n < 4; ++n)
    {
        // Places are 100 apart: 391, 491, 591 and 691.
        EXPECT_EQ(fruits[n].second->getPosition(), engine::Vec2(391.0f + 100.0f * static_cast<float>(n), 800.0f));
        EXPECT_EQ(fruits[n].second->getLocalZOrder(), 10);
        EXPECT_TRUE(shows(fruits[n].second, "L4_fruit" + std::to_string(fruits[n].first) + ".png"));
        // The tag holds the kind in its ten-thousands, so a tag of 30002 belongs to kind 3.
        EXPECT_EQ(fruits[n].second->getTag() / 10000, fruits[n].first);
    }
    for (int k = 1; k <= 5; ++k)
    {
        EXPECT_EQ(play->Fruit_Menu[k]->getPosition(), engine::Vec2(kButtonX[k], 35.0f));
        EXPECT_EQ(play->First_Fruit_Tag[k], 10000 * k);
    }
    EXPECT_EQ(play->Kitty_Skeleton->getPosition(), engine::Vec2(109.0f, 336.0f));
    EXPECT_EQ(gridtest::trackOne(play->Kitty_Skeleton).front(), "Idle");
    EXPECT_FLOAT_EQ(play->Feed_Box->getScale(), 2.0f);
    EXPECT_EQ(play->Belt_Wheel[7]->getPosition(), engine::Vec2(737.0f, 727.0f));
    EXPECT_EQ(play->Bonus_Label->getString(), "+3 Second");
    EXPECT_TRUE(shows(play->Background, "L4_BG.png"));
}

TEST(L4FeedTheCandy, TheFrontFruitsButtonFeedsItAndTheBeltMovesOn)
{
    Harness harness;
    L4_FeedTheCandy* play = openBelt(harness);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->getBoard();
    gridtest::closeHelp(harness);
    const auto before = belt(play);
    // Kept as a pointer because belt() no longer lists the fruit once it is hidden and parked.
    engine::Node* fed = before.front().second;
    harness.clearRecords();
    pressButton(harness, before.front().first);
    EXPECT_EQ(play->Fed_Count, 1);
    EXPECT_EQ(Current_Level_Score, 1);
    EXPECT_EQ(play->FirstTouchPending, 2);
    EXPECT_EQ(gridtest::trackOne(play->Kitty_Skeleton).front(), "Eat");
    EXPECT_EQ(countOf(harness.playedEffects(), "tap buttton.mp3"), 1);
    EXPECT_EQ(countOf(harness.playedEffects(), "food move.mp3"), 1);
    EXPECT_EQ(countOf(harness.playedEffects(), "feed_eat.mp3"), 0);
    // The score changes with the press, but the bar still stands at 0 until the board's fill runs.
    EXPECT_EQ(board->progress_main->getPercentage(), 0.0f);
    harness.seconds(0.06);
    // Eighty fruits fill the bar, so one is worth 100 / 80 = 1.25.
    EXPECT_NEAR(board->progress_main->getPercentage(), 1.25f, 1e-4) << "the fill a frame later";
    // Each fruit left moves up one place: the one from 491 is now at 391.
    for (std::size_t n = 1; n < 4; ++n)
        EXPECT_NEAR(before[n].second->getPositionX(), 391.0f + 100.0f * static_cast<float>(n - 1), 1e-3);
    harness.seconds(0.06);
    EXPECT_FALSE(fed->isVisible());
    EXPECT_EQ(fed->getPosition(), kParked);
    EXPECT_NEAR(fed->getScale(), 0.7f, 1e-4);
    EXPECT_EQ(countOf(harness.playedEffects(), "feed_eat.mp3"), 1);
    const auto after = belt(play);
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after.back().second->getPosition(), engine::Vec2(691.0f, 800.0f)) << "a new fruit at the back";
}

TEST(L4FeedTheCandy, AnotherKindsButtonAndAPressWithinTheLockDoNothing)
{
    Harness harness;
    L4_FeedTheCandy* play = openBelt(harness);
    ASSERT_NE(play, nullptr);
    gridtest::closeHelp(harness);
    const int front = frontKind(play);
    // Steps to the next kind and wraps, so it can't equal the front: 2 gives 3 and 5 gives 1.
    const int other = front % 5 + 1;
    harness.clearRecords();
    pressButton(harness, other);
    harness.frames(2);
    EXPECT_EQ(play->FirstTouchPending, 2) << "a wrong press is the first input too";
    EXPECT_EQ(play->Fed_Count, 0);
    EXPECT_TRUE(harness.playedEffects().empty());
    EXPECT_TRUE(play->Fruit_Menu[front]->isEnabled()) << "no lock";

    pressButton(harness, front);
    ASSERT_EQ(play->Fed_Count, 1);
    // Button 1 is checked whatever kind was fed, since the lock is not limited to the button
    // pressed.
    EXPECT_FALSE(play->Fruit_Menu[1]->isEnabled());
    harness.frames(2);
    const int nextFront = frontKind(play);
    pressButton(harness, nextFront);
    EXPECT_EQ(play->Fed_Count, 1) << "within 0.12 s";
    // Added to the frames already run, this takes the clock past the end of the lock.
    harness.seconds(0.12);
    EXPECT_TRUE(play->Fruit_Menu[1]->isEnabled());
    pressButton(harness, frontKind(play));
    EXPECT_EQ(play->Fed_Count, 2);
}

TEST(L4FeedTheCandy, EveryTenthFruitAddsThreeSecondsAndEightyFillTheBar)
{
    Harness harness;
    L4_FeedTheCandy* play = openBelt(harness);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->getBoard();
    gridtest::closeHelp(harness);
    for (int fed = 1; fed <= 9; ++fed)
    {
        feedFront(harness, play);
        // A wrong press between feeds leaves the count towards the bonus alone.
        pressButton(harness, frontKind(play) % 5 + 1);
        harness.frames(1);
    }
    ASSERT_EQ(play->Feed_Streak, 9);
    // Read right before the tenth press, because the countdown has been running during the first
    // nine.
    const int count = board->Timer_Count;
    pressButton(harness, frontKind(play));
    EXPECT_EQ(board->Timer_Count, count + 3);
    EXPECT_EQ(board->Timer_Label->getString(), ": " + std::to_string(count + 3));
    EXPECT_EQ(play->Feed_Streak, 0);
    harness.seconds(0.25);
    EXPECT_NEAR(play->Bonus_Label->getScale(), 1.5f, 1e-3);

    // The 75 feeds still to come take over 11 s, so the time is raised to keep the play from
    // ending on its own.
    board->Timer_Count = 1000;
    while (play->Fed_Count < 85)
        feedFront(harness, play);
    // 85 fruits would make 85 × 1.25 = 106.25, but the bar stops at 100 while the score goes on to
    // 85.
    EXPECT_FLOAT_EQ(board->progress_main->getPercentage(), 100.0f);
    EXPECT_EQ(Current_Level_Score, 85);
    board->check_game_complated();
    harness.seconds(0.6);
    // The earned score is stored under an L10 key, although the class carries the L4 prefix.
    EXPECT_EQ(harness.getInt("L10_Earn_Score"), 85);
}

TEST(L4FeedTheCandy, TheTenthFruitWithNoTimeLeftAddsNothingButStartsTheCountAgain)
{
    Harness harness;
    L4_FeedTheCandy* play = openBelt(harness);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->getBoard();
    gridtest::closeHelp(harness);
    for (int fed = 1; fed <= 9; ++fed)
        feedFront(harness, play);
    // With the countdown stopped, the 0 written next stays as it is until the tenth fruit is fed.
    board->unschedule(schedule_selector(ScoreBoard::fun_Timer));
    board->Timer_Count = 0;
    // Writing Timer_Count leaves the label's text alone, so the text before the feed is what must
    // still be there after it.
    const std::string label = board->Timer_Label->getString();
    feedFront(harness, play);
    EXPECT_EQ(board->Timer_Count, 0);
    EXPECT_EQ(board->Timer_Label->getString(), label);
    EXPECT_EQ(play->Bonus_Label->getScale(), 0.0f);
    EXPECT_EQ(play->Feed_Streak, 0);
    EXPECT_EQ(play->Fed_Count, 10);
}
