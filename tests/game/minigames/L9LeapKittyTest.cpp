/*
 * Plays the leaping game, in which each press moves the kitty one column sideways while the course
 * slides down one row, and a stand is either real or a decoy that drops the kitty. The pattern
 * tables are repeated here so the tests know every stand without asking the game, and plan()
 * searches them for a run of presses that ends on the spot a test needs. Tests then replay that
 * run with hold() and check the last press closely. The course, falls, clocks, background, last
 * row and end of play are covered in turn.
 */
#include "GridGameFixtures.h"

#include "minigames/grid/L9_LeapKitty.h"
#include "render/Menu.h"
#include "render/MenuItemImage.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <optional>
#include <set>

using namespace minigametest;
using game::L9_LeapKitty;
using game::ScoreBoard;
using testsupport::Harness;

namespace {

const engine::Vec2 kParked(100000.0f, 100000.0f);

// The course's pattern tables: a three-stand row on columns 2, 4, 6 and a four-stand row on 1, 3, 5, 7.
constexpr int kThree[15][3] = {{1, 1, 1}, {1, 0, 1}, {1, 1, 1}, {1, 0, 1}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1},
                               {1, 0, 1}, {0, 1, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}, {1, 0, 1}, {1, 0, 1}};
// Entry i stands on column 2i + 2 in a three-stand row and on 2i + 1 in a four-stand row; 1 is a
// real stand and 0 a decoy.
constexpr int kFour[15][4] = {{0, 1, 1, 0}, {1, 1, 0, 1}, {0, 1, 1, 0}, {0, 1, 0, 1}, {0, 1, 1, 1},
                              {1, 1, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 0}, {0, 1, 0, 1}, {0, 0, 1, 1},
                              {1, 1, 0, 1}, {0, 1, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}, {0, 1, 1, 0}};

/// Row r of the course: pair r / 2, a three-stand row when r is even.
std::vector<int> patternOfRow(int row)
{
    // The fifteen pairs repeat every 30 rows: row 31 belongs to pair 15, which is pair 0 again,
    // and being odd it uses kFour[0].
    const int p = (row / 2) % 15;
    if (row % 2 == 0)
        return {kThree[p][0], kThree[p][1], kThree[p][2]};
    return {kFour[p][0], kFour[p][1], kFour[p][2], kFour[p][3]};
}

// The column must be 1 to 7, because it is turned into an index without a range check.
bool isRealAt(int row, int column)
{
    const std::vector<int> pattern = patternOfRow(row);
    const bool three = row % 2 == 0;
    // Even rows have stands on even columns and odd rows on odd ones; anything else is an empty
    // spot.
    if (three != (column % 2 == 0))
        return false;
    // Row 2, column 4 reads kThree[1][1], a 0 and so a decoy. Row 1, column 5 reads kFour[0][2], a
    // 1 and so real.
    return pattern[static_cast<std::size_t>(three ? column / 2 - 1 : (column - 1) / 2)] == 1;
}

// The last press is kept apart because it may end on a decoy, which the holds never do.
struct Plan
{
    std::vector<int> holds; // −1 left, +1 right, each onto a real stand
    int last = 0;           // the press after them
};

/// The shortest run of safe leaps from the start (row 0, column 4), none onto a stand that `avoid` names,
/// after which `last` lands where `wanted` says; nullopt when none within the rows searched.
template <class Wanted>
std::optional<Plan> plan(Wanted&& wanted, const std::set<std::pair<int, int>>& avoid = {}, int rows = 90)
{
    // A breadth-first search. The map gives the presses that lead to each stand and also serves as
    // the record of stands already seen, so none is queued twice.
    std::map<std::pair<int, int>, std::vector<int>> paths{{{0, 4}, {}}};
    std::deque<std::pair<int, int>> open{{0, 4}};
    while (!open.empty())
    {
        const auto [row, column] = open.front();
        open.pop_front();
        for (int step : {-1, +1})
        {
            const int next = column + step;
            // Each leap climbs one row, so the row limit also limits the length of the run. The
            // default 90 rows are three full passes of the tables.
            if (next < 1 || next > 7 || row + 1 >= rows)
                continue;
            // Asked before the checks for a real or avoided stand, so the wanted spot itself may
            // be a decoy or be named in avoid. As the queue goes row by row, the first match is
            // also the earliest row.
            if (wanted(row + 1, next))
                return Plan{paths[{row, column}], step};
            if (!isRealAt(row + 1, next) || paths.count({row + 1, next}) != 0 || avoid.count({row + 1, next}) != 0)
                continue;
            // Copied before the new entry is added, since the same path is extended once to each
            // side.
            std::vector<int> path = paths[{row, column}];
            path.push_back(step);
            paths[{row + 1, next}] = path;
            open.push_back({row + 1, next});
        }
    }
    return std::nullopt;
}

L9_LeapKitty* openLeapGame(Harness& harness)
{
    return gridtest::openThroughChooser<L9_LeapKitty>(harness, 7);
}

void press(Harness& harness, int step)
{
    // The sign picks the button. No time passes for the leap here, so a test can look at the state
    // during it.
    tapAt(harness, {step < 0 ? 110.0f : 658.0f, 97.0f});
}

/// A press that lands on a real stand, and the landing check after it.
void hold(Harness& harness, int step)
{
    press(harness, step);
    // By now the landing has been checked and input is on again, but the knock may still be to
    // come.
    harness.seconds(0.2);
}

/// Positions of the course's stands by row (y 300 + 200 × row once slid) and column.
struct Course
{
    std::map<int, std::set<int>> real;
    std::map<int, std::set<int>> decoys;
};

// The places are 90 apart except the last, which is 100 on from its neighbour, so the column can't
// be worked out by division. An x that matches none gives 0.
int columnOfX(float x)
{
    static constexpr float kPlaces[] = {114.0f, 204.0f, 294.0f, 384.0f, 474.0f, 564.0f, 664.0f};
    for (int c = 1; c <= 7; ++c)
        if (std::abs(x - kPlaces[c - 1]) < 0.01f)
            return c;
    return 0;
}

// Call it before the first leap: every leap lowers the stands by 200, so row 0 would then be read
// as row -1.
Course readCourse(const L9_LeapKitty* play)
{
    Course course;
    auto read = [play](int first, int next, std::map<int, std::set<int>>& rows) {
        for (int tag = first; tag < next; ++tag)
        {
            const engine::Node* stand = play->getChildByTag(tag);
            // A stand at y 700 gives (700 - 300) / 200 = row 2; rounding to the nearest absorbs
            // small float errors.
            const int row = static_cast<int>(std::lround((stand->getPositionY() - 300.0f) / 200.0f));
            rows[row].insert(columnOfX(stand->getPositionX()));
        }
    };
    read(L9_LeapKitty::TAG_REAL_STAND_BASE, play->Real_Stand_Tag, course.real);
    read(L9_LeapKitty::TAG_DECOY_STAND_BASE, play->Decoy_Stand_Tag, course.decoys);
    return course;
}

} // namespace

TEST(L9LeapKitty, TheCourseIsBuiltOnceFromThePatternTables)
{
    Harness harness;
    L9_LeapKitty* play = openLeapGame(harness);
    ASSERT_NE(play, nullptr);
    // The tables hold 71 ones and 34 zeros, and 300 rows are ten passes of them, hence 710 real
    // stands and 340 decoys.
    EXPECT_EQ(play->Real_Stand_Tag - L9_LeapKitty::TAG_REAL_STAND_BASE, 710);
    EXPECT_EQ(play->Decoy_Stand_Tag - L9_LeapKitty::TAG_DECOY_STAND_BASE, 340);
    const Course course = readCourse(play);
    ASSERT_EQ(course.real.size(), 300u);
    for (int row = 0; row < 300; ++row)
    {
        SCOPED_TRACE(row);
        std::set<int> real;
        std::set<int> decoys;
        for (int c = 1; c <= 7; ++c)
        {
            // Skips the columns that have no stand in a row of this parity, so that they aren't
            // counted as decoys.
            if ((row % 2 == 0) != (c % 2 == 0))
                continue;
            (isRealAt(row, c) ? real : decoys).insert(c);
        }
        EXPECT_EQ(course.real.at(row), real);
        // A row whose stands are all real, like row 0, has no entry among the decoys, and at()
        // would throw for it.
        EXPECT_EQ(course.decoys.count(row) ? course.decoys.at(row) : std::set<int>{}, decoys);
    }
    // The three-stand columns 2, 4 and 6 come first, followed by 1, 3, 5 and 7, so this is not
    // left-to-right order.
    EXPECT_EQ(play->Stand_X, (std::array<float, 7>{204.0f, 384.0f, 564.0f, 114.0f, 294.0f, 474.0f, 664.0f}));

    // Clocks: 35 over the leftmost real stand of their row, at most one a pair, none on the first row.
    std::set<int> pairsWithClock;
    for (int tag = L9_LeapKitty::TAG_LEAP_CLOCK_BASE; tag < play->Clock_Tag; ++tag)
    {
        const engine::Node* clock = play->getChildByTag(tag);
        // Clocks hang 35 above the stand height of 300, so 335 takes the place of 300 in the row
        // formula.
        const int row = static_cast<int>(std::lround((clock->getPositionY() - 335.0f) / 200.0f));
        EXPECT_NEAR(clock->getPositionY(), 335.0f + 200.0f * static_cast<float>(row), 1e-2);
        EXPECT_GT(row, 0);
        // A std::set is sorted, so its first element is the leftmost real column.
        EXPECT_EQ(columnOfX(clock->getPositionX()), *course.real.at(row).begin());
        // The insert fails if the pair already has a clock. Rows 6 and 7 are both pair 3.
        EXPECT_TRUE(pairsWithClock.insert(row / 2).second);
    }
    EXPECT_GT(pairsWithClock.size(), 10u);
    // 300 rows make 150 pairs, the most there could be with one clock each.
    EXPECT_LE(pairsWithClock.size(), 150u);
}

TEST(L9LeapKitty, TheKittyStartsOnTheMiddleOfTheFirstRowBetweenTwoButtons)
{
    Harness harness;
    L9_LeapKitty* play = openLeapGame(harness);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->Leap_Column, 4);
    // Column 4 lies at x 384, and the kitty's y is 7 above the first row's 300.
    EXPECT_EQ(play->Kitty_Skeleton->getPosition(), engine::Vec2(384.0f, 307.0f));
    EXPECT_FLOAT_EQ(play->Kitty_Skeleton->getTimeScale(), 1.0f);
    EXPECT_EQ(play->Left_Menu->getPosition(), engine::Vec2(110.0f, 97.0f));
    EXPECT_EQ(play->Right_Menu->getPosition(), engine::Vec2(658.0f, 97.0f));
    EXPECT_FLOAT_EQ(play->Background->getPositionX(), 384.0f);
    EXPECT_NEAR(play->Background->getPositionY(), -127.6f, 1e-4);
    EXPECT_EQ(play->Background->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    EXPECT_EQ(play->Background->getParent(), play->Background_Layer);
    EXPECT_EQ(play->Bonus_Label->getString(), "+4 Second");
    EXPECT_EQ(play->Bonus_Label->getPosition(), engine::Vec2(384.0f, 848.0f));
    const engine::Vec2 starts[] = {{-200.0f, 1050.0f}, {-300.0f, 1350.0f}, {-350.0f, 1650.0f}};
    for (std::size_t k = 0; k < 3; ++k)
    {
        EXPECT_EQ(play->Cloud_Sprites[k]->getParent(), play->Background_Layer);
        EXPECT_EQ(play->Cloud_Sprites[k]->getPositionY(), starts[k].y);
        EXPECT_GT(play->Cloud_Sprites[k]->getNumberOfRunningActions(), 0);
    }
    harness.seconds(3.0);
    // The lower bound comes to about 22.6, a share of 3 / 15.5 of a 1150 wide drift from -200.
    EXPECT_GT(play->Cloud_Sprites[0]->getPositionX(), -200.0f + 1150.0f * 3.0f / 15.5f) << "drifting right";
}

TEST(L9LeapKitty, AHeldLeapSlidesTheCourseAndScores)
{
    Harness harness;
    L9_LeapKitty* play = openLeapGame(harness);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->getBoard();
    gridtest::closeHelp(harness);
    harness.clearRecords();
    // The column, the tap sound and the input lock are checked before any time is stepped, as they
    // belong to the press itself.
    press(harness, +1);
    EXPECT_FALSE(inputOn()) << "input off for the leap";
    EXPECT_EQ(countOf(harness.playedEffects(), "tap buttton.mp3"), 1);
    EXPECT_EQ(play->Leap_Column, 5);
    EXPECT_EQ(play->FirstTouchPending, 2);
    harness.seconds(0.15);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(play->Leap_Score, 1);
    EXPECT_EQ(Current_Level_Score, 1);
    // One leap is worth 0.8 of the bar.
    EXPECT_NEAR(board->progress_main->getPercentage(), 0.8f, 1e-4);
    // The kitty moves sideways alone; the climb is shown by the stands going from 300 to 100. The
    // background layer moves half as far, 100.
    EXPECT_EQ(play->Kitty_Skeleton->getPosition(), engine::Vec2(474.0f, 307.0f));
    EXPECT_NEAR(play->getChildByTag(L9_LeapKitty::TAG_REAL_STAND_BASE)->getPositionY(), 100.0f, 1e-3);
    EXPECT_NEAR(play->Background_Layer->getPositionY(), -100.0f, 1e-3);
    EXPECT_EQ(countOf(harness.playedEffects(), "wood tap.mp3"), 0);
    harness.seconds(0.2);
    // The knock comes between 0.15 and 0.35 s after the press, later than the score.
    EXPECT_EQ(countOf(harness.playedEffects(), "wood tap.mp3"), 1);
}

TEST(L9LeapKitty, APressTowardsTheOutermostColumnIsRefused)
{
    for (const int step : {-1, +1})
    {
        SCOPED_TRACE(step);
        Harness harness;
        L9_LeapKitty* play = openLeapGame(harness);
        ASSERT_NE(play, nullptr);
        gridtest::closeHelp(harness);
        // Rows 1, 2 and 3 hold the kitty all the way out on either side.
        for (int leap = 0; leap < 3; ++leap)
            hold(harness, step);
        // Left goes through columns 3, 2 and 1, right through 5, 6 and 7, each of them real in the
        // tables.
        ASSERT_EQ(play->Leap_Column, step < 0 ? 1 : 7);
        ASSERT_EQ(play->Leap_Score, 3);
        // Any one stand will do to show whether the course slid, as they all move together.
        const float standY = play->getChildByTag(L9_LeapKitty::TAG_REAL_STAND_BASE + 20)->getPositionY();
        harness.seconds(0.3); // the last knock
        harness.clearRecords();
        press(harness, step);
        harness.seconds(0.3);
        EXPECT_TRUE(harness.playedEffects().empty());
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(play->Leap_Column, step < 0 ? 1 : 7);
        EXPECT_EQ(play->getChildByTag(L9_LeapKitty::TAG_REAL_STAND_BASE + 20)->getPositionY(), standY);
        EXPECT_EQ(play->Leap_Score, 3);
        // Row 4 is 1 1 1, so the leap back to column 2 or 6 holds and scores.
        hold(harness, -step);
        EXPECT_EQ(play->Leap_Score, 4) << "the other way still leaps";
    }
}

// Every fall the course allows: the row's first real stand, the column the kitty fell at, where it is put.
TEST(L9LeapKitty, AFallThroughADecoyEndsOnARealStandOfTheSameRow)
{
    // The pattern of the row, the decoy column the kitty falls through and the real column where
    // it is put back.
    struct Case
    {
        std::vector<int> pattern;
        int fellAt;
        int putOn;
    };
    // The kitty isn't always put on the nearest stand: a fall at column 5 of 1 1 0 1 ends on 1,
    // although 3 and 7 are real too.
    const Case cases[] = {
        {{1, 0, 1}, 4, 2},    {{0, 1, 1}, 2, 4},    {{1, 1, 0, 1}, 5, 1}, {{1, 0, 1, 1}, 3, 1}, {{0, 1, 1, 0}, 1, 3},
        {{0, 1, 0, 1}, 1, 3}, {{0, 1, 1, 1}, 1, 3}, {{0, 1, 1, 0}, 7, 5}, {{0, 1, 0, 1}, 5, 7}, {{0, 0, 1, 1}, 3, 5},
        // Column 1 onto a 0 0 1 1 row (put on 5) is the rule's too, but no play reaches it: the three-stand
        // row under every such row has a decoy on column 2.
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.pattern) + " at " + std::to_string(c.fellAt));
        // Looks for the first row with this pattern whose decoy can be reached over real stands.
        // Patterns of three and four entries never compare equal, so the kind of row is matched as
        // well.
        const auto route = plan([&c](int row, int column) {
            return column == c.fellAt && patternOfRow(row) == c.pattern && !isRealAt(row, column);
        });
        ASSERT_TRUE(route.has_value());
        Harness harness;
        L9_LeapKitty* play = openLeapGame(harness);
        ASSERT_NE(play, nullptr);
        ScoreBoard* board = play->getBoard();
        gridtest::closeHelp(harness);
        // Some routes are long, so the time is raised to keep the play from ending before the
        // fall.
        board->Timer_Count = 200;
        for (const int step : route->holds)
            hold(harness, step);
        const int held = static_cast<int>(route->holds.size());
        ASSERT_EQ(play->Leap_Score, held);
        // Undoing the last press gives the column the kitty must stand on before it.
        ASSERT_EQ(play->Leap_Column, c.fellAt - route->last);

        harness.clearRecords();
        press(harness, route->last);
        harness.seconds(0.15);
        // A held leap has input back by this time, so this is the first sign of a fall.
        EXPECT_FALSE(inputOn()) << "falling";
        EXPECT_EQ(play->Leap_Score, held);
        harness.seconds(0.2);
        // The fall goes 520 down, to -213.
        EXPECT_NEAR(play->Kitty_Skeleton->getPositionY(), 307.0f - 520.0f, 1e-3);
        EXPECT_EQ(countOf(harness.playedEffects(), "leap_fall.mp3"), 1);
        harness.seconds(0.45);
        EXPECT_FALSE(inputOn()) << "0.8 s after the press: springing back";
        // The column is already the new one while the kitty is still on its way up and input is
        // still off.
        EXPECT_EQ(play->Leap_Column, c.putOn);
        harness.seconds(0.15);
        EXPECT_TRUE(inputOn());
        EXPECT_NEAR(play->Kitty_Skeleton->getPositionX(), L9_LeapKitty::columnX(c.putOn), 1e-3);
        EXPECT_NEAR(play->Kitty_Skeleton->getPositionY(), 307.0f, 1e-3);
        EXPECT_EQ(play->Leap_Score, held + 1) << "the landing after the recovery counts";
        hold(harness, c.putOn == 7 ? -1 : +1);
        // The holds used rows 1 to held and the fall row held + 1, so this leap goes to held + 2.
        // For 1 0 1 at column 4, one hold and the recovery make 2; from column 2 the press goes to
        // row 3, column 3, which is real, making 3.
        EXPECT_EQ(play->Leap_Score, held + 1 + (isRealAt(held + 2, c.putOn + (c.putOn == 7 ? -1 : 1)) ? 1 : 0));
    }
}

TEST(L9LeapKitty, AClockPickedAddsFourSecondsWhileTimeIsLeft)
{
    // Both runs pick up a clock; they differ in whether any time is left when it happens.
    for (const bool timeLeft : {true, false})
    {
        SCOPED_TRACE(timeLeft);
        Harness harness;
        L9_LeapKitty* play = openLeapGame(harness);
        ASSERT_NE(play, nullptr);
        ScoreBoard* board = play->getBoard();
        // The first clock that a run of safe leaps reaches.
        std::set<std::pair<int, int>> clocks;
        for (int tag = L9_LeapKitty::TAG_LEAP_CLOCK_BASE; tag < play->Clock_Tag; ++tag)
        {
            const engine::Node* clock = play->getChildByTag(tag);
            clocks.insert({static_cast<int>(std::lround((clock->getPositionY() - 335.0f) / 200.0f)),
                           columnOfX(clock->getPositionX())});
        }
        // Passing the clocks as stands to avoid keeps the holds from picking one up early. Row 2
        // or later means there is at least one hold, which front() needs.
        const auto route = plan(
            [&clocks](int row, int column) {
                return row >= 2 && isRealAt(row, column) && clocks.count({row, column}) != 0;
            },
            clocks);
        ASSERT_TRUE(route.has_value());
        gridtest::closeHelp(harness);
        // This first leap is made before the countdown is stopped, so that no later press is the
        // first input.
        hold(harness, route->holds.front());
        board->unschedule(schedule_selector(ScoreBoard::fun_Timer));
        // With the countdown stopped, the number stays as set until the clock is reached.
        board->Timer_Count = timeLeft ? 10 : 0;
        for (std::size_t k = 1; k < route->holds.size(); ++k)
            hold(harness, route->holds[k]);
        const int clockTags = play->Clock_Tag;
        harness.clearRecords();
        press(harness, route->last);
        harness.seconds(0.15);
        // The pick-up sound is played in both runs, even when no seconds are added.
        EXPECT_EQ(countOf(harness.playedEffects(), "time collect.mp3"), 1);
        EXPECT_EQ(board->Timer_Count, timeLeft ? 14 : 0);
        // Setting Timer_Count doesn't redraw the label, so without a bonus it still shows the
        // earlier 20.
        EXPECT_EQ(board->Timer_Label->getString(), timeLeft ? "00 : 14" : "00 : 20");
        harness.seconds(0.2);
        EXPECT_NEAR(play->Bonus_Label->getScale(), timeLeft ? 1.5f : 0.0f, 1e-3);
        int parked = 0;
        for (int tag = L9_LeapKitty::TAG_LEAP_CLOCK_BASE; tag < clockTags; ++tag)
        {
            const engine::Node* clock = play->getChildByTag(tag);
            if (!clock->isVisible())
            {
                ++parked;
                // A clock picked up is hidden and moved far off the course, and exactly one may
                // be, as the route avoided the others.
                EXPECT_GT(clock->getPositionX(), 90000.0f);
            }
        }
        EXPECT_EQ(parked, 1);
    }
}

TEST(L9LeapKitty, TheBackgroundFollowsTenLeapsAndStopsAtMinus950)
{
    Harness harness;
    L9_LeapKitty* play = openLeapGame(harness);
    ASSERT_NE(play, nullptr);
    gridtest::closeHelp(harness);
    const auto route = plan([](int row, int column) { return row == 12 && isRealAt(row, column); });
    ASSERT_TRUE(route.has_value());
    // Eleven holds and the last press make twelve leaps, all on real stands.
    std::vector<int> steps = route->holds;
    steps.push_back(route->last);
    // Each leap moves the layer by 100, but the tenth moves it just 50, from -900 to the limit of
    // -950.
    const float expected[] = {-100, -200, -300, -400, -500, -600, -700, -800, -900, -950, -950, -950};
    for (std::size_t k = 0; k < 12; ++k)
    {
        hold(harness, steps[k]);
        EXPECT_NEAR(play->Background_Layer->getPositionY(), expected[k], 1e-3) << "leap " << k + 1;
    }
    // Twelve leaps of 200 are 2400, so the first row ends at -2100.
    EXPECT_NEAR(play->getChildByTag(L9_LeapKitty::TAG_REAL_STAND_BASE)->getPositionY(), 300.0f - 2400.0f, 1e-2)
        << "the stands keep sliding";
}

// With time enough, every row scores once; past the last row there is nothing to stand on.
TEST(L9LeapKitty, PastTheLastRowALeapIsAFallThatScoresNothing)
{
    Harness harness;
    L9_LeapKitty* play = openLeapGame(harness);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->getBoard();
    gridtest::closeHelp(harness);
    // Falls need a full second each, so the time is made large enough for the whole course.
    board->Timer_Count = 100000;
    // Rows are numbered 0 to 299 and the kitty starts on row 0, so 299 leaps bring it to the last
    // one.
    for (int leap = 1; leap <= 299; ++leap)
    {
        const int column = play->Leap_Column;
        // Goes left when that stand is real or when column 7 leaves no other way, and right
        // otherwise. The test for column > 1 comes first, so isRealAt() is never asked about
        // column 0.
        int step = column == 7 || (column > 1 && isRealAt(leap, column - 1)) ? -1 : +1;
        const bool safe = isRealAt(leap, column + step);
        press(harness, step);
        // The stand chosen may be a decoy. The longer wait then covers the fall and the recovery,
        // which also scores the row, so the score equals the leap number either way.
        harness.seconds(safe ? 0.2 : 1.0);
        ASSERT_EQ(play->Leap_Score, leap) << "leap " << leap;
    }
    ASSERT_TRUE(inputOn());
    const float keptY = play->Kitty_Skeleton->getPositionY();
    harness.clearRecords();
    // Leap 300 goes to a row that has no stands, so there is nothing to be put back on.
    press(harness, play->Leap_Column == 7 ? -1 : +1);
    harness.seconds(0.4);
    EXPECT_EQ(play->Leap_Score, 299);
    EXPECT_EQ(countOf(harness.playedEffects(), "leap_fall.mp3"), 1);
    // Measured from the height before the press, with the same drop of 520 as a fall through a
    // decoy.
    EXPECT_NEAR(play->Kitty_Skeleton->getPositionY(), keptY - 520.0f, 1e-3);
    harness.seconds(0.5);
    EXPECT_TRUE(inputOn()) << "the board's buttons work again";
    // A second press after the end must add nothing either.
    press(harness, play->Leap_Column == 7 ? -1 : +1);
    harness.seconds(1.0);
    EXPECT_EQ(play->Leap_Score, 299);
    EXPECT_EQ(Current_Level_Score, 299);
}

TEST(L9LeapKitty, ChecksAndRecoveriesDueAfterThePlayEndScoreNothing)
{
    // The presses to make and how the last one ends. The play is stopped before that press has
    // scored.
    struct Case
    {
        const char* name;
        std::vector<int> steps; // the last press ends on a decoy when `falls`
        bool falls;
    };
    // Right twice: rows 1 (0 1 1 0) and 2 (1 0 1, column 6) hold. Right, then left: row 2 at column 4 is a decoy.
    const Case cases[] = {{"landing", {+1}, false}, {"recovery", {+1, -1}, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Harness harness;
        L9_LeapKitty* play = openLeapGame(harness);
        ASSERT_NE(play, nullptr);
        ScoreBoard* board = play->getBoard();
        gridtest::closeHelp(harness);
        // Holds all but the last press: none for the landing case, one for the recovery case, so
        // the score kept is 0 or 1.
        for (std::size_t k = 0; k + 1 < c.steps.size(); ++k)
            hold(harness, c.steps[k]);
        const int before = play->Leap_Score;
        press(harness, c.steps.back());
        // The landing case ends the play with its check still due. The recovery case waits until
        // the kitty is falling, before the 0.8 s at which it springs back.
        harness.seconds(c.falls ? 0.3 : 0.0);
        board->check_game_complated();
        // Long enough for the landing check or the recovery to have come due, so a late point
        // would show.
        harness.seconds(1.0);
        EXPECT_EQ(play->Leap_Score, before);
        EXPECT_EQ(Current_Level_Score, before);
        EXPECT_EQ(harness.getInt("L9_Earn_Score"), before);
        press(harness, +1);
        harness.seconds(0.3);
        EXPECT_EQ(play->Leap_Score, before) << "both buttons refused under the popup";
    }
}
