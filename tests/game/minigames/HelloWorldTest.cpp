/*
 * Tests a number-merging game on a 4 by 4 grid, from the swipe to the merged tiles, the score, the
 * new number and the restart. Most tests write a whole grid with setGrid, send one finger movement
 * through swipe and read the result back with gridOf. The helpers turn rows written from the top
 * into the game's own order, which is column first with y 0 at the bottom. Because each swipe may
 * also drop a random number, results are either compared with room for one extra tile or the
 * random source is seeded just before the finger lifts.
 */
#include "MiniGameFixtures.h"

#include "base/Random.h"
#include "core/SceneTable.h"
#include "minigames/grid/CardSprite.h"
#include "minigames/grid/HelloWorld.h"
#include "render/LayerColor.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace minigametest;
using game::CardSprite;
using game::HelloWorld;
using testsupport::Harness;

namespace {

/// A grid written as it looks: rows from the top (y 3) down to the bottom (y 0), columns x 0..3.
using Grid = std::array<std::array<int, 4>, 4>;

/// The game through its row in the scene table (no other scene opens it), over the title scene.
HelloWorld* openMerging(Harness& harness)
{
    // Lets the title scene start, so the game is pushed on top of a running scene.
    harness.frames(1);
    const game::SceneTable::Factory create = game::SceneTable::find("HelloWorld");
    if (create == nullptr)
        return nullptr;
    engine::Director::getInstance().pushScene(create());
    harness.frames(1);
    return harness.findFirst<HelloWorld>();
}

// Writes all 16 tiles. Row 0 of the grid is the top, y 3, so grid[3][1] goes to cardGrid[1][0].
void setGrid(HelloWorld* play, const Grid& grid)
{
    for (std::size_t row = 0; row < 4; ++row)
        for (std::size_t x = 0; x < 4; ++x)
            play->cardGrid[x][3 - row]->setNumber(grid[row][x]);
}

// The inverse of setGrid, with the same flip of rows, so what one writes the other reads back
// unchanged.
Grid gridOf(const HelloWorld* play)
{
    Grid grid{};
    for (std::size_t row = 0; row < 4; ++row)
        for (std::size_t x = 0; x < 4; ++x)
            grid[row][x] = play->cardGrid[x][3 - row]->getNumber();
    return grid;
}

/// The grid equals the expected one but for one tile, empty there, that now holds a 2 or a 4.
::testing::AssertionResult isAfterMovePlusOneNumber(const Grid& actual, const Grid& expected)
{
    int added = 0;
    for (std::size_t row = 0; row < 4; ++row)
        for (std::size_t x = 0; x < 4; ++x)
        {
            if (actual[row][x] == expected[row][x])
                continue;
            // A difference is allowed only where the expected grid is empty, so a tile that moved
            // wrongly or merged wrongly fails here even if it shows a 2 or a 4.
            if (expected[row][x] != 0 || (actual[row][x] != 2 && actual[row][x] != 4))
                return ::testing::AssertionFailure() << "row " << row << " column " << x << " is " << actual[row][x]
                                                     << ", expected " << expected[row][x];
            ++added;
        }
    // No new number is as wrong as two, so a swipe that adds nothing fails too.
    if (added != 1)
        return ::testing::AssertionFailure() << added << " new numbers";
    return ::testing::AssertionSuccess();
}

enum class Swipe
{
    Left,
    Right,
    Up,
    Down,
    Tap,
    SmallRight,
};

/// A finger on the window (screen points, y up), started off the grid's middle.
void swipe(Harness& harness, Swipe kind)
{
    switch (kind)
    {
    case Swipe::Left:
        // The four real swipes drift 10 points on the other axis, here 200 left and 10 up, so the
        // game must go by the longer axis.
        harness.drag(500, 400, 300, 410, 0.2);
        break;
    case Swipe::Right:
        harness.drag(300, 400, 500, 390, 0.2);
        break;
    case Swipe::Up:
        harness.drag(400, 300, 410, 500, 0.2);
        break;
    case Swipe::Down:
        harness.drag(400, 500, 390, 300, 0.2);
        break;
    case Swipe::Tap:
        harness.tap(400, 400);
        break;
    case Swipe::SmallRight:
        // Only 3 points long, to show how a movement too short to count as a swipe to the right is
        // taken.
        harness.drag(400, 400, 403, 400, 0.1);
        break;
    }
    harness.frames(1);
}

} // namespace

TEST(HelloWorld, ASwipeSlidesMergesOnceScoresAndAddsANumber)
{
    struct Case
    {
        const char* name;
        Grid before;
        Swipe swipe;
        Grid after;
        // The sum of the tiles made by merging: 2 2 4 4 swiped left makes a 4 and an 8, which is
        // 12.
        int score;
    };
    // The lines with three equal tiles fix which pair merges: the one nearest the edge swiped to,
    // so 2 2 2 0 gives 4 2 to the left and 2 4 to the right. 4 0 2 2 gives 4 4 and not 8, because
    // a tile made in this swipe does not merge again.
    const Case cases[] = {
        {"2 2 2 0 left",
         {{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 2, 2, 0}}},
         Swipe::Left,
         {{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {4, 2, 0, 0}}},
         4},
        {"2 2 4 4 left",
         {{{0, 0, 0, 0}, {0, 0, 0, 0}, {2, 2, 4, 4}, {0, 0, 0, 0}}},
         Swipe::Left,
         {{{0, 0, 0, 0}, {0, 0, 0, 0}, {4, 8, 0, 0}, {0, 0, 0, 0}}},
         12},
        {"4 0 2 2 left",
         {{{4, 0, 2, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
         Swipe::Left,
         {{{4, 4, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
         4},
        {"2 2 2 0 right",
         {{{0, 0, 0, 0}, {2, 2, 2, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
         Swipe::Right,
         {{{0, 0, 0, 0}, {0, 0, 2, 4}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
         4},
        {"a column up",
         {{{0, 0, 0, 0}, {0, 0, 0, 0}, {2, 0, 0, 0}, {2, 0, 0, 4}}},
         Swipe::Up,
         {{{4, 0, 0, 4}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
         4},
        {"8 4 4 0 down",
         {{{0, 8, 0, 0}, {0, 4, 0, 0}, {0, 4, 0, 0}, {0, 0, 0, 0}}},
         Swipe::Down,
         {{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 8, 0, 0}, {0, 8, 0, 0}}},
         8},
        {"a tap is a swipe down",
         {{{2, 0, 0, 0}, {0, 0, 0, 0}, {2, 0, 0, 0}, {0, 0, 0, 0}}},
         Swipe::Tap,
         {{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {4, 0, 0, 0}}},
         4},
        {"3 points right is a swipe left",
         {{{0, 0, 0, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
         Swipe::SmallRight,
         {{{2, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
         0},
        {"nothing moves, a number all the same",
         {{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 4, 0, 0}}},
         Swipe::Left,
         {{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 4, 0, 0}}},
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Harness harness;
        HelloWorld* play = openMerging(harness);
        ASSERT_NE(play, nullptr);
        setGrid(play, c.before);
        swipe(harness, c.swipe);
        EXPECT_TRUE(isAfterMovePlusOneNumber(gridOf(play), c.after));
        EXPECT_EQ(play->score, c.score);
        EXPECT_EQ(play->scoreLabel->getString(), std::to_string(c.score));
    }
}

TEST(HelloWorld, TheNewNumberIsDrawnColumnRowThenValueAndIsMostlyAFour)
{
    for (const std::uint32_t seed : {1u, 5u, 9u, 42u, 77u, 1234u})
    {
        SCOPED_TRACE(seed);
        Harness harness;
        HelloWorld* play = openMerging(harness);
        ASSERT_NE(play, nullptr);
        // On an empty grid the first tile drawn is sure to be free, so the game needs just three
        // draws: column, row and value.
        setGrid(play, {});
        engine::Random& random = engine::Random::getInstance();
        random.seed(seed);
        // Scaled by 4 and cut to a whole number: 0.6 gives 2.4 and so column 2. The three draws
        // must stay in this order, since each takes the next number of the source.
        const auto x = static_cast<std::size_t>(random.nextFloat() * 4.0f);
        const auto y = static_cast<std::size_t>(random.nextFloat() * 4.0f);
        // A 2 comes only from a draw below 0.1, so about nine in ten new numbers are a 4.
        const int value = random.nextFloat() * 10.0f < 1.0f ? 2 : 4;
        harness.down(400, 400);
        harness.frames(1);
        // Seeded between finger down and finger up, so that no draw made in the frame before can
        // shift the three made on release.
        random.seed(seed);
        harness.up(400, 400);
        harness.frames(1);
        Grid expected{};
        // The drawn y counts from the bottom and the rows from the top, hence the flip.
        expected[3 - y][x] = value;
        EXPECT_EQ(gridOf(play), expected);
    }
}

TEST(HelloWorld, TheLabelShrinksAsTheNumberGrowsDigits)
{
    // Pairs of the number merged and the font size of the result. The results 8, 16, 128 and 1024
    // have one to four digits.
    const std::pair<int, float> merges[] = {{4, 100.0f}, {8, 90.0f}, {64, 60.0f}, {512, 40.0f}};
    for (const auto& [half, size] : merges)
    {
        SCOPED_TRACE(half);
        Harness harness;
        HelloWorld* play = openMerging(harness);
        ASSERT_NE(play, nullptr);
        setGrid(play, {{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {half, half, 0, 0}}});
        swipe(harness, Swipe::Left);
        const CardSprite* merged = play->cardGrid[0][0];
        EXPECT_EQ(merged->getNumber(), 2 * half);
        EXPECT_EQ(merged->numberLabel->getString(), std::to_string(2 * half));
        EXPECT_FLOAT_EQ(merged->numberLabel->getSystemFontSize(), size);
        EXPECT_EQ(merged->numberLabel->getTag(), CardSprite::kNumberLabelTag);
        EXPECT_EQ(play->cardGrid[1][0]->numberLabel->getString(), "") << "an empty tile shows nothing";
    }
}

TEST(HelloWorld, AFullGridWithoutAMoveFadesIntoANewGame)
{
    Harness harness;
    HelloWorld* play = openMerging(harness);
    ASSERT_NE(play, nullptr);
    // Full, and no tile equals a neighbour in its row or column, so no swipe in any direction
    // could change it.
    setGrid(play, {{{2, 4, 2, 4}, {4, 2, 4, 2}, {2, 4, 2, 4}, {4, 2, 4, 8}}});
    // A score other than 0, so that the 0 found later must belong to the new game.
    play->score = 96;
    swipe(harness, Swipe::Left);
    // Long enough for the fade to bring in the new scene. After this, play is only compared as a
    // pointer and not read.
    harness.seconds(1.2);
    HelloWorld* fresh = harness.findFirst<HelloWorld>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, play);
    EXPECT_EQ(harness.stack().back(), "HelloWorld");
    EXPECT_EQ(fresh->score, 0);
    EXPECT_EQ(fresh->scoreLabel->getString(), "0");
    // Counts the tiles in use; a new game starts with two numbers.
    int numbers = 0;
    for (const Grid::value_type& row : gridOf(fresh))
        for (int n : row)
            numbers += n != 0 ? 1 : 0;
    EXPECT_EQ(numbers, 2);
}

TEST(HelloWorld, AFullGridWithPairsOnlyAcrossTheSwipeStaysAsItIs)
{
    Harness harness;
    HelloWorld* play = openMerging(harness);
    ASSERT_NE(play, nullptr);
    // The equal tiles lie above each other in the top two rows. A swipe left can do nothing, yet a
    // move is left, so the game must not end.
    const Grid full = {{{2, 4, 8, 16}, {2, 4, 8, 16}, {32, 64, 128, 256}, {512, 2, 4, 8}}};
    setGrid(play, full);
    swipe(harness, Swipe::Left);
    harness.seconds(1.2);
    EXPECT_EQ(harness.findFirst<HelloWorld>(), play) << "no new game";
    EXPECT_EQ(gridOf(play), full) << "no number added to a full grid";
    EXPECT_EQ(play->score, 0);
    swipe(harness, Swipe::Down);
    // Swiping down merges the top pair of each column, 2+2, 4+4, 8+8 and 16+16, for 60 points.
    EXPECT_EQ(play->score, 4 + 8 + 16 + 32);
}

TEST(HelloWorld, TheGridIsCentredInTheWindowAndTheScoreAtTheTop)
{
    Harness harness;
    harness.frames(1);
    // Clears what the title scene sent to the host, so the last check sees only the calls of this
    // game.
    harness.clearRecords();
    HelloWorld* play = openMerging(harness);
    ASSERT_NE(play, nullptr);
    // Start values beyond any real corner, so the first tile replaces all four.
    float left = 1e9f;
    float right = -1e9f;
    float bottom = 1e9f;
    float top = -1e9f;
    for (const auto& column : play->cardGrid)
        for (const CardSprite* card : column)
        {
            // The coloured square is the first child of each card; its corner is turned into
            // window points so that the positions of the nodes above it count too.
            const auto* square = dynamic_cast<const engine::LayerColor*>(card->getChildren().front());
            ASSERT_NE(square, nullptr);
            EXPECT_EQ(square->getContentSize(), engine::Size(155.0f, 155.0f));
            const engine::Vec2 corner = square->convertToWorldSpace({0.0f, 0.0f});
            left = std::min(left, corner.x);
            bottom = std::min(bottom, corner.y);
            right = std::max(right, corner.x + 155.0f);
            top = std::max(top, corner.y + 155.0f);
        }
    // In a window 768 wide, a right edge at 716.5 calls for a left edge at 51.5.
    EXPECT_FLOAT_EQ(left, 768.0f - right) << "as much room left as right";
    EXPECT_GE(left, 0.0f);
    EXPECT_FLOAT_EQ(bottom, 20.0f);
    // Four rows 170 apart, each 155 high, from 20 up: 20 + 510 + 155 is 685.
    EXPECT_FLOAT_EQ(top, 20.0f + 3.0f * 170.0f + 155.0f);
    EXPECT_EQ(play->scoreLabel->getPosition(), engine::Vec2(368.0f, 974.0f));
    EXPECT_EQ(play->scoreLabel->getString(), "0");
    EXPECT_TRUE(harness.hostMethods().empty()) << "no screen view, the promotion left alone";
}
