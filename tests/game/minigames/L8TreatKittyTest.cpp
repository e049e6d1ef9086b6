/*
 * Plays the treat-eating game on its grid of four rows by three stands, where the kitty hops like
 * a chess king and eats a pattern of three treats. The tests find treats by matching sprite
 * positions to stand positions, then steer the kitty one hop at a time, so they work for any drawn
 * pattern. Each hop must finish before the next tap, since taps during a hop are ignored. Further
 * tests cover the reach flags, the time bonus, the redraw of the pattern and the score at the end
 * of the play.
 */
#include "GridGameFixtures.h"

#include "minigames/grid/L8_TreatKitty.h"
#include "render/ParticleSystemQuad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace minigametest;
using game::L8_TreatKitty;
using game::ScoreBoard;
using testsupport::Harness;

namespace {

// Hidden treats and the wrong mark are put here, far from the x of any stand.
const engine::Vec2 kParked(100000.0f, 100000.0f);

L8_TreatKitty* openTreatGame(Harness& harness)
{
    return gridtest::openThroughChooser<L8_TreatKitty>(harness, 6);
}

/// A tap on the middle of the cell's hit area (15 above the stand).
void tapCell(Harness& harness, const L8_TreatKitty* play, int cell)
{
    // Cells are numbered row by row, three to a row, so cell 7 is row 2, column 1. No time is
    // stepped here; callers wait for the hop themselves.
    const engine::Vec2 stand = play->Stand_Positions[static_cast<std::size_t>(cell)];
    tapAt(harness, {stand.x, stand.y + 15.0f});
}

/// The cell a treat stands on, or −1 when it is parked.
int cellOf(const L8_TreatKitty* play, const engine::Sprite* treat)
{
    // Comparing x alone, and exactly, is enough because the twelve stands have twelve different x
    // values. The y can't be used, as a treat is raised above its stand by an amount that depends
    // on its picture.
    for (int cell = 0; cell < L8_TreatKitty::kCells; ++cell)
        if (treat->getPositionX() == play->Stand_Positions[static_cast<std::size_t>(cell)].x)
            return cell;
    return -1;
}

/// The king-move neighbours of the cell, the cell included.
std::set<int> neighbourhood(int cell)
{
    std::set<int> cells;
    // Row and column are compared apart, so the edges don't wrap: cells 2 and 3 are adjacent
    // numbers but two columns apart. Cell 4 gives 0 to 8, cell 0 gives 0, 1, 3 and 4.
    for (int j = 0; j < 12; ++j)
        if (std::abs(j / 3 - cell / 3) <= 1 && std::abs(j % 3 - cell % 3) <= 1)
            cells.insert(j);
    return cells;
}

std::set<int> reachable(const L8_TreatKitty* play)
{
    std::set<int> cells;
    for (int j = 0; j < 12; ++j)
        if (play->Reach_Flags[static_cast<std::size_t>(j)] == 1)
            cells.insert(j);
    return cells;
}

/// One king move of the kitty towards the cell, and the hop's 0.5 s.
void stepTowards(Harness& harness, L8_TreatKitty* play, int cell)
{
    // Each comparison pair yields -1, 0 or +1, moving the row and the column at most one towards
    // the target. From cell 0 to cell 11 the hops are 4, 8 and 11. When the kitty is already
    // there, the tap lands on its own cell.
    const int row = play->Kitty_Cell / 3 + (cell / 3 > play->Kitty_Cell / 3) - (cell / 3 < play->Kitty_Cell / 3);
    const int column = play->Kitty_Cell % 3 + (cell % 3 > play->Kitty_Cell % 3) - (cell % 3 < play->Kitty_Cell % 3);
    tapCell(harness, play, 3 * row + column);
    // Slightly longer than the hop, so the next tap is not ignored.
    harness.seconds(0.55);
}

std::size_t firstWaiting(const L8_TreatKitty* play)
{
    // Index 2 is returned without looking at its flag, so the result is a usable index even when
    // all three are eaten. Callers that need a waiting treat must check eatenCount() first.
    std::size_t k = 0;
    while (k < 2 && play->Treat_Eaten[k] == 1)
        ++k;
    return k;
}

int eatenCount(const L8_TreatKitty* play)
{
    int eaten = 0;
    // The flags are 0 or 1, so their sum is the number eaten.
    for (int e : play->Treat_Eaten)
        eaten += e;
    return eaten;
}

/// Eats two treats of the pattern and stands next to the third; its cell.
int eatAllButLast(Harness& harness, L8_TreatKitty* play)
{
    // The target is looked up again before every hop, because a hop may eat a treat that merely
    // lay on the way. No two cells are more than three hops apart, so two treats need at most six
    // of the twelve hops allowed; the limit keeps a failing game from looping forever.
    for (int hop = 0; hop < 12 && eatenCount(play) < 2; ++hop)
        stepTowards(harness, play, cellOf(play, play->Treat_Sprites[firstWaiting(play)]));
    const int lastCell = cellOf(play, play->Treat_Sprites[firstWaiting(play)]);
    // Stops one hop short, leaving the last tap to the caller, who can then look at the state just
    // before and just after the pattern is completed.
    for (int hop = 0; hop < 4 && neighbourhood(play->Kitty_Cell).count(lastCell) == 0; ++hop)
        stepTowards(harness, play, lastCell);
    return lastCell;
}

} // namespace

TEST(L8TreatKitty, TwelveStandsWithEnlargedHitAreasAndTheKittyOnTheTopLeft)
{
    Harness harness;
    L8_TreatKitty* play = openTreatGame(harness);
    ASSERT_NE(play, nullptr);
    // The columns are shifted by a few tenths from row to row, as in 183.9, 184.2, 183.8 and
    // 184.1, which is what makes each x unique and lets cellOf() work.
    const float expectedX[12] = {183.9f, 383.9f, 583.9f, 184.2f, 384.2f, 584.2f,
                                 183.8f, 383.8f, 583.8f, 184.1f, 384.1f, 584.1f};
    const float expectedY[4] = {730.0f, 570.0f, 410.0f, 250.0f};
    std::set<float> xs;
    for (std::size_t j = 0; j < 12; ++j)
    {
        EXPECT_EQ(play->Stand_Positions[j], engine::Vec2(expectedX[j], expectedY[j / 3]));
        xs.insert(play->Stand_Positions[j].x);
        EXPECT_EQ(play->Stand_Sprites[j]->getPosition(), play->Stand_Positions[j]);
        const engine::Sprite* area = play->Stand_Hit_Areas[j];
        // The areas are not drawn but still take the taps; they are larger than the stand and
        // centred 15 above it.
        EXPECT_FALSE(area->isVisible());
        EXPECT_FLOAT_EQ(area->getScaleX(), 1.25f);
        EXPECT_FLOAT_EQ(area->getScaleY(), 1.6f);
        EXPECT_FLOAT_EQ(area->getPositionY(), expectedY[j / 3] + 15.0f);
    }
    EXPECT_EQ(xs.size(), 12u) << "a stand is known by its x";
    EXPECT_EQ(play->Kitty_Cell, 0);
    EXPECT_EQ(reachable(play), (std::set<int>{0, 1, 3, 4}));
    // The kitty stands 10 above its stand's y of 730. Its starting x is 184.0, not the stand's own
    // 183.9, which it takes on after a hop.
    EXPECT_EQ(play->Kitty_Skeleton->getPosition(), engine::Vec2(184.0f, 740.0f));
    EXPECT_FLOAT_EQ(play->Kitty_Skeleton->getTimeScale(), 2.0f);
    EXPECT_FLOAT_EQ(play->Kitty_Skeleton->getScale(), 0.175f);
    EXPECT_EQ(play->Wrong_Mark->getPosition(), kParked);
    EXPECT_TRUE(shows(play->Background, "L8_TreatKitty_BG.png"));
    EXPECT_EQ(play->Bonus_Label->getString(), "+1 Second");
    EXPECT_EQ(play->Bonus_Label->getPosition(), engine::Vec2(377.0f, 848.0f));
    ASSERT_NE(play->Bonus_Particle, nullptr);
    EXPECT_EQ(play->Bonus_Particle->getLocalZOrder(), 4);
}

// Many seeds: the invariants of a drawn pattern.
TEST(L8TreatKitty, APatternIsThreeDistinctCellsOfZeroToTenOffTheKittysWithOnePicture)
{
    // Height of a treat above its stand, by picture number; entry 0 is unused. Picture 4 on cell 7
    // stands at 410 + 35 = 445.
    const float lift[8] = {0.0f, 50.0f, 35.0f, 35.0f, 35.0f, 25.0f, 20.0f, 45.0f};
    // A single seed could meet these rules by luck, so twelve draws are checked, each in a fresh
    // harness.
    for (std::uint32_t seed = 1; seed <= 12; ++seed)
    {
        SCOPED_TRACE(seed);
        testsupport::HarnessOptions options;
        options.seed = seed;
        Harness harness(options);
        L8_TreatKitty* play = openTreatGame(harness);
        ASSERT_NE(play, nullptr);
        std::set<int> cells;
        int picture = 0;
        for (const engine::Sprite* treat : play->Treat_Sprites)
        {
            const int cell = cellOf(play, treat);
            ASSERT_GE(cell, 0);
            cells.insert(cell);
            int shown = 0;
            // Shown stays 0 if none of the seven pictures matches, which the assertion below
            // catches before it is used as an index.
            for (int n = 1; n <= 7; ++n)
                if (shows(treat, "L8_Food_" + std::to_string(n) + ".png"))
                    shown = n;
            ASSERT_GT(shown, 0);
            if (picture == 0)
                picture = shown;
            EXPECT_EQ(shown, picture) << "one picture for the pattern";
            EXPECT_FLOAT_EQ(treat->getPositionY(),
                            play->Stand_Positions[static_cast<std::size_t>(cell)].y + lift[shown]);
        }
        // The set merges equal cells, so a size of 3 proves that no two treats share a stand.
        EXPECT_EQ(cells.size(), 3u);
        EXPECT_EQ(cells.count(0), 0u) << "not under the kitty";
        EXPECT_EQ(cells.count(11), 0u) << "drawn modulo 11";
    }
}

TEST(L8TreatKitty, ATapInReachHopsAndAnyOtherShowsTheWrongMark)
{
    struct Case
    {
        int cell;
        bool hops;
    };
    // The kitty starts on cell 0. Its own cell counts as in reach and makes it hop on the spot;
    // cell 2 is in the same row but two columns away.
    const Case cases[] = {{0, true},  {1, true},  {3, true},  {4, true},  {2, false},
                          {5, false}, {6, false}, {7, false}, {8, false}, {11, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cell);
        // A new game for each case, so that every tap is judged from cell 0.
        Harness harness;
        L8_TreatKitty* play = openTreatGame(harness);
        ASSERT_NE(play, nullptr);
        gridtest::closeHelp(harness);
        harness.clearRecords();
        tapCell(harness, play, c.cell);
        harness.frames(1);
        EXPECT_EQ(play->FirstTouchPending, 2) << "every stand tap is the first input";
        // The first input starts the board's periodic fill even when the tap is a wrong one.
        EXPECT_TRUE(play->getBoard()->isScheduled(schedule_selector(ScoreBoard::fun_ProgressFill)));
        if (c.hops)
        {
            // The cell and the reach flags change with the tap, well before the kitty lands.
            EXPECT_EQ(play->Kitty_Cell, c.cell);
            EXPECT_EQ(reachable(play), neighbourhood(c.cell));
            EXPECT_EQ(gridtest::trackOne(play->Kitty_Skeleton).front(), "Jump_EB");
            EXPECT_EQ(countOf(harness.playedEffects(), "wrong put.mp3"), 0);
            // Together with the frame above this stays under the 0.5 s hop; the next 0.1 s crosses
            // its end.
            harness.seconds(0.45);
            EXPECT_EQ(countOf(harness.playedEffects(), "wood tap.mp3"), 0);
            harness.seconds(0.1);
            EXPECT_EQ(countOf(harness.playedEffects(), "wood tap.mp3"), 1) << "the knock as it lands";
            const engine::Vec2 stand = play->Stand_Positions[static_cast<std::size_t>(c.cell)];
            EXPECT_NEAR(play->Kitty_Skeleton->getPositionX(), stand.x, 1e-3);
            EXPECT_NEAR(play->Kitty_Skeleton->getPositionY(), stand.y + 10.0f, 1e-3);
        }
        else
        {
            EXPECT_EQ(play->Kitty_Cell, 0);
            EXPECT_EQ(reachable(play), (std::set<int>{0, 1, 3, 4}));
            EXPECT_EQ(countOf(harness.playedEffects(), "wrong put.mp3"), 1);
            // The mark is at full size by 0.3 s and gone again 0.6 s later.
            harness.seconds(0.3);
            EXPECT_EQ(play->Wrong_Mark->getPosition(), play->Stand_Positions[static_cast<std::size_t>(c.cell)]);
            EXPECT_NEAR(play->Wrong_Mark->getScale(), 1.0f, 1e-3);
            harness.seconds(0.6);
            EXPECT_EQ(play->Wrong_Mark->getPosition(), kParked);
            EXPECT_EQ(play->Kitty_Skeleton->getPosition(), engine::Vec2(184.0f, 740.0f));
        }
    }
}

TEST(L8TreatKitty, TheReachFollowsTheKittyOverTheWholeGrid)
{
    Harness harness;
    L8_TreatKitty* play = openTreatGame(harness);
    ASSERT_NE(play, nullptr);
    gridtest::closeHelp(harness);
    // A path of legal hops through cells 1 to 11, with the cell reached and the reach expected
    // there. It takes in corners, edges and both middle cells, and ends with a hop on the spot at
    // 9.
    const std::pair<int, std::set<int>> walk[] = {
        {1, {0, 1, 2, 3, 4, 5}},
        {2, {1, 2, 4, 5}},
        {5, {1, 2, 4, 5, 7, 8}},
        {4, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {3, {0, 1, 3, 4, 6, 7}},
        {6, {3, 4, 6, 7, 9, 10}},
        {7, {3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {8, {4, 5, 7, 8, 10, 11}},
        {11, {7, 8, 10, 11}},
        {10, {6, 7, 8, 9, 10, 11}},
        {9, {6, 7, 9, 10}},
        {9, {6, 7, 9, 10}},
    };
    for (const auto& [cell, reach] : walk)
    {
        SCOPED_TRACE(cell);
        tapCell(harness, play, cell);
        harness.frames(1);
        EXPECT_EQ(play->Kitty_Cell, cell);
        EXPECT_EQ(reachable(play), reach);
        // Drops the sounds of the hop's own tap, so the list below can hold nothing but what the
        // second tap causes.
        harness.clearRecords();
        // Some of these taps are in reach of the new cell and others are not, so silence shows
        // that neither a hop nor the wrong mark was started. The 0.2 s also ends before the
        // landing knock.
        tapCell(harness, play, 0 == cell ? 11 : 0);
        harness.seconds(0.2);
        EXPECT_TRUE(harness.playedEffects().empty()) << "a tap while it hops does nothing";
        harness.seconds(0.4);
    }
}

TEST(L8TreatKitty, EatingThePatternScoresSixAddsASecondAndDrawsTheNextPattern)
{
    Harness harness;
    L8_TreatKitty* play = openTreatGame(harness);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->getBoard();
    gridtest::closeHelp(harness);
    const int lastCell = eatAllButLast(harness, play);
    // Gives the treat eaten last time to shrink before it is parked.
    harness.seconds(0.2);
    for (std::size_t k = 0; k < 3; ++k)
    {
        if (play->Treat_Eaten[k] == 1)
        {
            EXPECT_EQ(play->Treat_Sprites[k]->getPosition(), kParked) << "shrunk and parked";
        }
    }
    // Two points a treat, and 0.8 of the bar a point: 4 × 0.8 = 3.2.
    EXPECT_EQ(play->Treat_Score, 4);
    EXPECT_EQ(Current_Level_Score, 4);
    EXPECT_NEAR(board->progress_main->getPercentage(), 3.2f, 1e-4);

    // Taken directly before the tap, since the countdown has been running through all the hops.
    const int before = board->Timer_Count;
    harness.clearRecords();
    tapCell(harness, play, lastCell);
    // The points and the second are there as soon as the tap is taken; the sound follows later,
    // and the new pattern is in place by the end of the waits below.
    EXPECT_EQ(play->Treat_Score, 6);
    EXPECT_EQ(board->Timer_Count, before + 1) << "the second at once";
    EXPECT_EQ(countOf(harness.playedEffects(), "time collect.mp3"), 0);
    harness.seconds(0.5);
    EXPECT_EQ(countOf(harness.playedEffects(), "time collect.mp3"), 1);
    char text[16];
    std::snprintf(text, sizeof text, "00: %02d", board->Timer_Count);
    EXPECT_EQ(board->Timer_Label->getString(), text) << "the game's own format until the next tick";
    harness.seconds(0.2);
    EXPECT_NEAR(play->Bonus_Label->getScale(), 1.5f, 1e-3);
    EXPECT_EQ(eatenCount(play), 0) << "a new pattern";
    std::set<int> cells;
    for (const engine::Sprite* treat : play->Treat_Sprites)
        cells.insert(cellOf(play, treat));
    EXPECT_EQ(cells.size(), 3u);
    // The redraw avoids the cell where the kitty now stands, not just the starting cell.
    EXPECT_EQ(cells.count(play->Kitty_Cell), 0u);
    // A -1 would mean a treat still parked after the redraw.
    EXPECT_EQ(cells.count(-1), 0u);
}

TEST(L8TreatKitty, ThePatternEatenWithNoTimeLeftAddsNoSecondButStillRenews)
{
    Harness harness;
    L8_TreatKitty* play = openTreatGame(harness);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->getBoard();
    gridtest::closeHelp(harness);
    tapCell(harness, play, 0); // the first input, so that nothing schedules the countdown again
    harness.seconds(0.55);
    board->unschedule(schedule_selector(ScoreBoard::fun_Timer));
    board->Timer_Count = 0;
    // The helper finishes all its hops before tapCell() is entered, so the kitty is next to the
    // third treat when this tap comes.
    tapCell(harness, play, eatAllButLast(harness, play));
    ASSERT_EQ(eatenCount(play), 3);
    harness.clearRecords();
    harness.seconds(0.6);
    EXPECT_EQ(board->Timer_Count, 0);
    EXPECT_EQ(countOf(harness.playedEffects(), "time collect.mp3"), 0);
    EXPECT_EQ(play->Bonus_Label->getScale(), 0.0f);
    EXPECT_EQ(eatenCount(play), 0) << "the next pattern all the same";
    EXPECT_EQ(play->Treat_Score, 6);
}

TEST(L8TreatKitty, ATreatEatenInTheLastFrameCountsAndTheScoreStopsAtThePopup)
{
    Harness harness;
    L8_TreatKitty* play = openTreatGame(harness);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->getBoard();
    gridtest::closeHelp(harness);
    const int target = cellOf(play, play->Treat_Sprites[0]);
    // Stops beside the treat, so the tap below is the one that eats it.
    while (!neighbourhood(play->Kitty_Cell).count(target))
        stepTowards(harness, play, target);
    const engine::Vec2 stand = play->Stand_Positions[static_cast<std::size_t>(target)];
    const engine::Vec2 screen = onScreen({stand.x, stand.y + 15.0f});
    // The press and the release are sent separately, so that the play can be ended between them
    // with no frame in between.
    harness.down(screen.x, screen.y);
    // The play ends before the board's own fill of the next frame.
    board->check_game_complated();
    harness.frames(1);
    harness.up(screen.x, screen.y);
    harness.seconds(0.6);
    // At least this treat's 2 points; treats eaten on the way add 2 each.
    EXPECT_GE(play->Treat_Score, 2);
    // The score shown and the score stored must both include the last treat, though the board had
    // no frame to take it over itself.
    EXPECT_EQ(Current_Level_Score, play->Treat_Score);
    EXPECT_EQ(harness.getInt("L8_Earn_Score"), play->Treat_Score);
    const int final = play->Treat_Score;
    // The kitty's own cell is in reach, so a refusal here comes from the ended play and not from
    // the distance.
    tapCell(harness, play, play->Kitty_Cell);
    harness.seconds(0.6);
    EXPECT_EQ(play->Treat_Score, final);
    EXPECT_EQ(Current_Level_Score, final);
}
