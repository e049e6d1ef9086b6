/*
 * Plays the block-stacking game through the chooser and checks the swinging row, its drop, the
 * landing rule, scoring and scrolling. A drop unfolds in stages that the tests step through by
 * time: the tap releases the row, the landing test has run by about 0.15 s, and by about 0.55 s
 * the tower has scrolled down and a new row swings. Blocks are found by tag and compared with
 * Top_Markers, which take the positions of the blocks that a falling row can land on.
 */
#include "MiniGameFixtures.h"

#include "minigames/MiniGameGlobals.h"
#include "minigames/arcade/Build_with_kitty.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace minigametest;
using game::Build_with_kitty;
using game::ScoreBoard;
using testsupport::Harness;

namespace {

constexpr float kRowY = 827.6f;
// One step of 60 above the base row: 53.4 + 60 = 113.4.
constexpr float kDropY = 113.4f;
constexpr float kBaseY = 53.4f;

/// The chooser's button 3 opens the game; the test takes it from there.
Build_with_kitty* openFromChooser(Harness& harness)
{
    return openByChooserValue<Build_with_kitty>(harness, 3);
}

std::vector<engine::Node*> rowBlocks(Build_with_kitty* play)
{
    std::vector<engine::Node*> blocks;
    // A zero tag is skipped, and so is a tag whose child is gone, so the result can be shorter
    // than Row_Tags. The order is kept, which makes front() the first block of the row.
    for (int tag : play->Row_Tags)
        if (engine::Node* block = tag != 0 ? play->getChildByTag(tag) : nullptr)
            blocks.push_back(block);
    return blocks;
}

/// A tap on the play field (clear of the board's buttons).
void tapField(Harness& harness)
{
    harness.tap(60.0f, 600.0f);
}

/// Frames until the first block of the swinging row stands within a frame's travel of x, then the drop.
void dropWhenFirstBlockAt(Harness& harness, Build_with_kitty* play, float x)
{
    // The crane crosses 768 points in one second, about 12.8 a frame, so a window of 6.5 to either
    // side is just wide enough not to be stepped over. A swing there and back takes 120 frames,
    // which 130 tries cover. If no frame matches, the tap still follows.
    for (int frame = 0; frame < 130; ++frame)
    {
        const auto blocks = rowBlocks(play);
        if (!blocks.empty() && std::abs(blocks.front()->getPositionX() - x) <= 6.5f)
            break;
        harness.frames(1);
    }
    tapField(harness);
}

/// The blocks of the row that would meet a marker where they stand: the game's landing rule on boxes.
int blocksOverMarkers(Build_with_kitty* play)
{
    int count = 0;
    for (engine::Node* block : rowBlocks(play))
    {
        bool meets = false;
        // A block can be within reach of two markers: at x 115, those at 75 and 155 are both 40
        // away. The flag makes it count once.
        for (const engine::Sprite* marker : play->Top_Markers)
            meets = meets || std::abs(marker->getPositionX() - block->getPositionX()) <= 78.0f;
        count += meets ? 1 : 0;
    }
    return count;
}

} // namespace

TEST(BuildWithKitty, ChooserButtonThreeOpensItWithTheBaseRowAndTheCraneWaiting)
{
    Harness harness;
    Build_with_kitty* play = openFromChooser(harness);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(check_which_minigame, 4);
    EXPECT_EQ(built_the_kitty_once, 0);
    EXPECT_EQ(build_with_kitty_score, play->getBoard());
    EXPECT_EQ(countOf(screenViews(harness), "Tovili : Build_with_kitty"), 1);
    for (int k = 0; k < 8; ++k)
    {
        const engine::Node* block = play->getChildByTag(Build_with_kitty::TAG_BLOCK_BASE + k);
        ASSERT_NE(block, nullptr);
        EXPECT_FLOAT_EQ(block->getPositionX(), 75.0f + 80.0f * static_cast<float>(k));
        EXPECT_NEAR(block->getPositionY(), kBaseY, 1e-3);
        EXPECT_EQ(play->Top_Markers[static_cast<std::size_t>(k)]->getPosition(), block->getPosition());
        EXPECT_FALSE(play->Top_Markers[static_cast<std::size_t>(k)]->isVisible());
    }
    // The eight base blocks took tags 10000 to 10007, so this is the next free one; the first row
    // moves it on to 10016.
    EXPECT_EQ(play->Cheeze_Tag, 10008);
    EXPECT_NEAR(play->Crane->getPositionY(), 1097.6f, 1e-3);
    EXPECT_TRUE(rowBlocks(play).empty()) << "no row before the help closes";
    harness.seconds(1.0);
    tapField(harness);
    EXPECT_EQ(countOf(harness.playedEffects(), "blocks put.mp3"), 0);
}

TEST(BuildWithKitty, TheFirstRowComesOnceWhenTheHelpFirstClosesByDoneOrByTheBackKey)
{
    for (const bool byKey : {false, true})
    {
        SCOPED_TRACE(byKey ? "back key" : "Done");
        Harness harness;
        Build_with_kitty* play = openFromChooser(harness);
        ASSERT_NE(play, nullptr);
        ScoreBoard* board = play->getBoard();
        harness.seconds(1.1);
        if (byKey)
            harness.backKey();
        else
            tapAt(harness, kDoneButton);
        harness.frames(1);
        const auto row = rowBlocks(play);
        ASSERT_EQ(row.size(), 8u);
        EXPECT_EQ(built_the_kitty_once, 1);
        // The crane may start on either side, so the expected values follow it. The first block
        // hangs 280.5 left of the crane, at 0 - 280.5 = -280.5 or at 768 - 280.5 = 487.5, and the
        // slack of 13 covers one frame of travel.
        const bool left = play->Crane_Side == 1;
        EXPECT_NEAR(row.front()->getPositionX(), left ? -280.5f : 487.5f, 13.0f);
        EXPECT_NEAR(play->Crane->getPositionX(), left ? 0.0f : 768.0f, 13.0f);
        EXPECT_NEAR(row.front()->getPositionY(), kRowY, 1e-3);
        const float craneStart = left ? 0.0f : 768.0f;
        harness.seconds(1.0);
        EXPECT_NEAR(play->Crane->getPositionX(), left ? craneStart + 768.0f : craneStart - 768.0f, 13.0f);
        EXPECT_NEAR(row.front()->getPositionX() - play->Crane->getPositionX(), left ? -280.5f : -280.5f, 1e-2)
            << "crane and row stay aligned";
        harness.seconds(1.0);
        // Two seconds make a full swing, so the crane is back where it began.
        EXPECT_NEAR(play->Crane->getPositionX(), craneStart, 13.0f);

        harness.seconds(0.5);
        // The hint button brings the help back, so that Done can be pressed once more.
        tapAt(harness, kHintButton);
        harness.seconds(0.6);
        tapAt(harness, kDoneButton);
        harness.seconds(0.6);
        EXPECT_EQ(play->Cheeze_Tag, 10016) << "a later Done makes no second row";
        EXPECT_TRUE(countdownRuns(board));
    }
}

TEST(BuildWithKitty, AnAlignedDropLandsWholeScoresScrollsAndBringsTheNextRow)
{
    Harness harness;
    Build_with_kitty* play = openFromChooser(harness);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->getBoard();
    closeHelp(harness);
    const auto row = rowBlocks(play);
    ASSERT_EQ(row.size(), 8u);

    // 75 is the x of the first base block, so the whole row comes down in line with the tower.
    dropWhenFirstBlockAt(harness, play, 75.0f);
    EXPECT_EQ(play->Crane->getPosition(), engine::Vec2(100000.0f, 100000.0f)) << "crane parked";
    EXPECT_FALSE(play->Can_Drop);
    EXPECT_EQ(play->FirstTouchPending, 2);
    tapField(harness);
    EXPECT_EQ(countOf(harness.playedEffects(), "blocks put.mp3"), 1) << "a tap while the row falls is ignored";
    harness.seconds(0.1);
    for (engine::Node* block : row)
        EXPECT_NEAR(block->getPositionY(), kDropY, 1e-3);

    harness.seconds(0.05);
    EXPECT_EQ(play->Blocks_Landed, 8);
    EXPECT_EQ(play->Row_Pattern, 1);
    EXPECT_EQ(Current_Level_Score, 8);
    // Eight blocks at 0.7 per cent each.
    EXPECT_NEAR(board->progress_main->getPercentage(), 5.6f, 1e-3);
    for (std::size_t k = 0; k < 8; ++k)
        EXPECT_EQ(play->Top_Markers[k]->getPosition(), row[k]->getPosition());

    harness.seconds(0.4);
    for (engine::Node* block : row)
        EXPECT_NEAR(block->getPositionY(), kBaseY, 1e-3) << "scrolled down 60 to where the base row started";
    // The background moves half as far as the blocks, 30 against 60.
    EXPECT_NEAR(play->Bg_Layer->getPositionY(), -30.0f, 1e-3);
    EXPECT_NEAR(play->Top_Markers[0]->getPositionY(), kDropY, 1e-3) << "the markers stay";
    EXPECT_NEAR(play->getChildByTag(10000)->getPositionY(), kBaseY - 60.0f, 1e-3);
    EXPECT_EQ(rowBlocks(play).size(), 8u) << "the next row swings";
    EXPECT_TRUE(play->Can_Drop);
}

TEST(BuildWithKitty, MissedBlocksFallShortenTheNextRowAndEverySecondLandingEarnsASecond)
{
    Harness harness;
    Build_with_kitty* play = openFromChooser(harness);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->getBoard();
    closeHelp(harness);

    // A drop far right of the tower: only the blocks over a marker stay.
    dropWhenFirstBlockAt(harness, play, 487.5f);
    const auto row = rowBlocks(play);
    // Counted after the tap, since the swing would still change the answer before it. With blocks
    // 80 apart from 487.5, those at 487.5, 567.5 and 647.5 are within 78 of a marker, while 727.5
    // is 92.5 past the last marker at 635, so three would land.
    const int expected = blocksOverMarkers(play);
    // The last block of the row lies beyond the tower and misses. Its tag is kept so that it can
    // be looked for after the clean-up, when the pointer may no longer be valid.
    const int lastTag = row.back()->getTag();
    // Both bounds are needed: the test shows nothing unless some blocks land and some miss.
    ASSERT_GT(expected, 0);
    ASSERT_LT(expected, 8);
    harness.seconds(0.15);
    EXPECT_EQ(play->Blocks_Landed, expected);
    EXPECT_EQ(Current_Level_Score, expected);
    harness.seconds(0.25);
    int fallen = 0;
    for (engine::Node* block : row)
        fallen += block->getPositionY() < -200.0f ? 1 : 0;
    EXPECT_EQ(fallen, 8 - expected);
    harness.seconds(0.2);
    ASSERT_EQ(static_cast<int>(rowBlocks(play).size()), expected) << "the next row as long as what landed";
    EXPECT_EQ(countOf(harness.playedEffects(), "time collect.mp3"), 0) << "one landing earns nothing";

    // The second landing drop in a row: one second.
    const int countBefore = board->Timer_Count;
    // Aims the shortened row at the first marker, so that it lands again and continues the streak.
    dropWhenFirstBlockAt(harness, play, play->Top_Markers[0]->getPositionX());
    harness.seconds(0.15);
    // The streak is back at zero once the bonus second has been paid out.
    EXPECT_EQ(play->Landing_Streak, 0);
    EXPECT_EQ(countOf(harness.playedEffects(), "time collect.mp3"), 1);
    EXPECT_GE(board->Timer_Count, countBefore) << "one bonus second against at most one tick";
    harness.seconds(3.0);
    EXPECT_EQ(play->getChildByTag(lastTag), nullptr) << "the clean-up took what fell below the screen";
    EXPECT_NE(play->getChildByTag(10000), nullptr) << "and kept the tower";
}

TEST(BuildWithKitty, ALandingTestPendingAtThePlayEndScoresNothing)
{
    Harness harness;
    Build_with_kitty* play = openFromChooser(harness);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->getBoard();
    closeHelp(harness);
    // The limit of 25 s keeps the loop from running on if the countdown stalls.
    for (int frame = 0; frame < 60 * 25 && board->Timer_Count > 0; ++frame)
        harness.frames(1);
    ASSERT_EQ(board->Timer_Count, 0) << "the next tick ends the play";
    // Leaves about three frames before the closing tick. The landing test comes later than that
    // after a drop, within about nine frames, so it falls behind the end of the play.
    harness.frames(57);
    ASSERT_FALSE(board->isPlayEnded());
    ASSERT_TRUE(play->Can_Drop);
    tapField(harness);
    ASSERT_FALSE(play->Can_Drop) << "the row was dropped before the end";
    EXPECT_EQ(Current_Level_Score, 0);
    harness.seconds(1.0);
    ASSERT_TRUE(board->isPlayEnded());
    // A count above zero shows that the row did meet the tower, so the zero score comes from the
    // ended play and not from a miss.
    EXPECT_GT(play->Blocks_Landed, 0) << "the landing test ran behind the popup";
    EXPECT_EQ(Current_Level_Score, 0) << "and scored nothing";
    EXPECT_FLOAT_EQ(board->progress_main->getPercentage(), 0.0f);
}
