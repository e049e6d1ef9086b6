/*
 * Tests the driving game from its opening to its end: the road and lanes, the random items,
 * collisions, the speed boost, tag upkeep, scoring and the back key. The game is opened through
 * the chooser, its help is closed, and a first input starts the road; from then on cones, clocks
 * and arrows spawn as children of the game, each kind in its own tag block. Tests wait for an item
 * to appear, often place it over the pet by hand, and run a few frames so that the next collision
 * step sees it. Sound records, z-orders and scheduled steps then tell what happened.
 */
#include "MiniGameFixtures.h"

#include "actions/MoveTo.h"
#include "base/Random.h"
#include "minigames/arcade/Drive_the_kitty.h"
#include "render/Menu.h"
#include "render/MenuItemImage.h"
#include "skeleton/Animation.h"
#include "skeleton/TrackEntry.h"
#include "toolkit/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

using namespace minigametest;
using game::Drive_the_kitty;
using game::ScoreBoard;
using testsupport::Harness;

namespace {

/// The frame's navigation index 9 opens the game over the chooser.
Drive_the_kitty* openDrive(Harness& harness)
{
    // The chooser value 9 is not the game's kind: once open, check_which_minigame is 7, and the
    // score is stored under L7.
    return openByChooserValue<Drive_the_kitty>(harness, 9);
}

/// A tap on the road, clear of the lane buttons and of the board's buttons.
void tapRoad(Harness& harness)
{
    harness.tap(384.0f, 600.0f);
    harness.frames(1);
}

void pressUp(Harness& harness)
{
    // The point is the button's own position in the layer, while tapRoad hands its coordinates to
    // the harness as they are.
    tapAt(harness, {100.0f, 100.0f});
    harness.frames(1);
}

void pressDown(Harness& harness)
{
    tapAt(harness, {673.0f, 100.0f});
    harness.frames(1);
}

/// Opened, the help closed with Done, and past its closing.
Drive_the_kitty* openPastHelp(Harness& harness)
{
    return openPastHelpByChooserValue<Drive_the_kitty>(harness, 9);
}

// Collects the tags from first up to but not including next and skips those without a child. The
// result is in tag order, so its last entry is the newest item; several tests rely on this when
// they call back().
std::vector<engine::Node*> itemsIn(const Drive_the_kitty* play, int first, int next)
{
    std::vector<engine::Node*> items;
    for (int tag = first; tag < next; ++tag)
        if (engine::Node* item = play->getChildByTag(tag))
            items.push_back(item);
    return items;
}

std::vector<engine::Node*> cones(const Drive_the_kitty* play)
{
    return itemsIn(play, play->Cone_First_Tag, play->Cone_Next_Tag);
}
std::vector<engine::Node*> clocks(const Drive_the_kitty* play)
{
    return itemsIn(play, play->Clock_First_Tag, play->Clock_Next_Tag);
}
std::vector<engine::Node*> arrows(const Drive_the_kitty* play)
{
    return itemsIn(play, play->Arrow_First_Tag, play->Arrow_Next_Tag);
}

bool scheduled(const Drive_the_kitty* play, engine::SEL_SCHEDULE selector)
{
    return play->isScheduled(selector);
}

// Both steps are scheduled while a boost runs: the first adds speed, the second ends the boost.
// Whether the first is scheduled is how the tests tell that a boost is on.
const auto kSpeedStep = schedule_selector(Drive_the_kitty::fun_SpeedAction);
const auto kResetStep = schedule_selector(Drive_the_kitty::fun_Reset_Speed);

/// The pet's lane height for items: 345 bottom, 478 middle, 613 top.
float laneY(int lane)
{
    return lane == 1 ? 345.0f : (lane == 2 ? 478.0f : 613.0f);
}

/// Puts the item over the pet at the height, just before the next collision step.
void putOnPet(engine::Node* item, float y)
{
    // The item's own move has to stop first, or it would carry the item off the point again. 97 is
    // the pet's x.
    item->stopAllActions();
    item->setPosition(97.0f, y);
}

} // namespace

TEST(DriveTheKitty, NavigationIndexNineOpensTheRoadThePetAndTheLaneButtons)
{
    Harness harness;
    Drive_the_kitty* play = openDrive(harness);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->getBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(check_which_minigame, 7);
    EXPECT_EQ(drive_the_kitty_Score, board);
    EXPECT_EQ(board->getLocalZOrder(), 1001);
    EXPECT_EQ(board->Is_Help_Open, 1);
    EXPECT_NE(childShowing(board->Help_Layer, "Help_Screen_main_img_7.png"), nullptr);
    EXPECT_EQ(countOf(screenViews(harness), "Tovili : Drive_the_kitty"), 1);
    EXPECT_EQ(countOf(harness.hostMethods(), "multitouchoff"), 1);
    EXPECT_FLOAT_EQ(play->getScaleY(), 0.8f);

    // Four tiles edge to edge from −44, every other one mirrored.
    ASSERT_NE(play->Road_Layer, nullptr);
    EXPECT_EQ(play->Road_Layer->getLocalZOrder(), 1);
    // The expected x grows by the bounding box width of each tile, so the check holds for whatever
    // width the picture has: a gap or an overlap shows up at the next tile.
    float x = -44.0f;
    for (std::size_t k = 0; k < play->Road_Tiles.size(); ++k)
    {
        const engine::Sprite* tile = play->Road_Tiles[k];
        ASSERT_NE(tile, nullptr);
        EXPECT_TRUE(shows(tile, "road_tap_kitty_bg_2.png"));
        EXPECT_FLOAT_EQ(tile->getPositionX(), x) << k;
        EXPECT_FLOAT_EQ(tile->getPositionY(), 512.0f);
        EXPECT_EQ(tile->isFlippedX(), k % 2 == 1) << k;
        x += tile->getBoundingBox().size.width;
    }

    ASSERT_NE(play->Kitty_Skeleton, nullptr);
    EXPECT_EQ(play->Kitty_Skeleton->getPosition(), engine::Vec2(97.0f, 317.0f));
    EXPECT_FLOAT_EQ(play->Kitty_Skeleton->getScaleX(), 0.5f);
    EXPECT_EQ(play->Current_Lane, 1);

    ASSERT_NE(play->Btn_Up, nullptr);
    ASSERT_NE(play->Btn_Down, nullptr);
    EXPECT_EQ(play->Btn_Up->getTag(), 101);
    EXPECT_EQ(play->Btn_Down->getTag(), 102);
    EXPECT_EQ(play->Btn_Up->getPosition(), engine::Vec2(100.0f, 100.0f));
    EXPECT_EQ(play->Btn_Down->getPosition(), engine::Vec2(673.0f, 100.0f));
    EXPECT_FLOAT_EQ(play->Btn_Up->getRotation(), 180.0f);
    EXPECT_FLOAT_EQ(play->Btn_Down->getScaleX(), 0.7f);
    EXPECT_EQ(play->Btn_Menu->getLocalZOrder(), 10);

    // The first cone waits in the bottom lane, far to the right.
    EXPECT_EQ(play->Cone_First_Tag, 10000);
    // The next tag is one past the last one given out. 10001 means one cone exists, while clocks
    // and arrows still stand at their bases, 20000 and 30000, with none spawned.
    EXPECT_EQ(play->Cone_Next_Tag, 10001);
    EXPECT_EQ(play->Clock_Next_Tag, 20000);
    EXPECT_EQ(play->Arrow_Next_Tag, 30000);
    const engine::Node* first = play->getChildByTag(10000);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPosition(), engine::Vec2(1536.0f, 345.0f));
    EXPECT_EQ(first->getLocalZOrder(), 5);

    harness.seconds(0.2);
    ASSERT_NE(play->Kitty_Skeleton->getCurrent(0), nullptr);
    EXPECT_EQ(play->Kitty_Skeleton->getCurrent(0)->getAnimation().getName(), "Drive_Random") << "the idle loop";
}

TEST(DriveTheKitty, TheRoadWaitsForTheFirstInputAfterTheHelp)
{
    Harness harness;
    Drive_the_kitty* play = openDrive(harness);
    ASSERT_NE(play, nullptr);
    harness.seconds(0.6);
    tapRoad(harness);
    pressUp(harness);
    // The value 1 means that the road still waits for its first input, and 2 that it has started.
    // Neither the tap nor the button press may count while the help is open.
    EXPECT_EQ(play->FirstTouchPending, 1) << "under the help layer";
    EXPECT_EQ(play->Current_Lane, 1);

    tapAt(harness, kDoneButton);
    harness.seconds(2.0);
    // Closing the help starts the countdown by itself, so time already runs while the road stands
    // still.
    EXPECT_TRUE(countdownRuns(play->getBoard()));
    EXPECT_FLOAT_EQ(play->Road_Tiles[0]->getPositionX(), -44.0f) << "the road waits for the first input";
    EXPECT_EQ(play->Cone_Next_Tag, 10001);

    tapRoad(harness);
    EXPECT_EQ(play->FirstTouchPending, 2);
    ASSERT_NE(play->Kitty_Skeleton->getCurrent(1), nullptr);
    EXPECT_EQ(play->Kitty_Skeleton->getCurrent(1)->getAnimation().getName(), "Drive");
    // The idle loop plays on track 0 and the drive on track 1. Without clearing the tracks both
    // would play at once.
    EXPECT_EQ(play->Kitty_Skeleton->getCurrent(0), nullptr) << "tracks cleared, idle loop over";
    harness.seconds(1.0);
    // At 500 a second the tile would be near -544 after one second. The bound of -344 leaves room
    // for the timing of the steps.
    EXPECT_LT(play->Road_Tiles[0]->getPositionX(), -44.0f - 300.0f);
    // Spawns at 0.3, 0.6 and 0.9 s add three cones to the one that was there: 10001 + 3 = 10004.
    EXPECT_EQ(play->Cone_Next_Tag, 10004) << "one cone per 0.3 s";
    EXPECT_TRUE(play->getBoard()->isScheduled(schedule_selector(ScoreBoard::fun_ProgressFill)));
}

TEST(DriveTheKitty, LaneButtonsMoveThePetOneLaneWithinTheRoad)
{
    // Presses in order, 0.5 s apart unless `atOnce`; the lane after each and whether it clicked.
    struct Press
    {
        // A press with atOnce set follows the one before it with no pause, while that button's
        // pulse is still running. clicks is false for a refused press, which makes no sound and
        // leaves the lane alone.
        bool up;
        bool atOnce;
        int laneAfter;
        bool clicks;
    };
    struct Case
    {
        const char* name;
        std::vector<Press> presses;
    };
    const std::vector<Case> cases = {
        {"down in lane 1 is refused", {{false, false, 1, false}}},
        {"up twice to the top, a third is refused",
         {{true, false, 2, true}, {true, false, 3, true}, {true, false, 3, false}}},
        {"the same button again within its pulse", {{true, false, 2, true}, {true, true, 2, false}}},
        {"up then down at once", {{true, false, 2, true}, {false, true, 1, true}}},
    };
    for (const Case& c : cases)
    {
        Harness harness;
        Drive_the_kitty* play = openPastHelp(harness);
        ASSERT_NE(play, nullptr) << c.name;
        for (const Press& press : c.presses)
        {
            // The wait lets the pulse of the previous press end; otherwise the same button would
            // refuse the next press.
            if (!press.atOnce)
                harness.seconds(0.5);
            // The records pile up over the whole case, so the sound is judged by the difference
            // around this one press.
            const int clicksBefore = countOf(harness.playedEffects(), "tap button.mp3");
            if (press.up)
                pressUp(harness);
            else
                pressDown(harness);
            EXPECT_EQ(play->Current_Lane, press.laneAfter) << c.name;
            // Lanes are 140 apart starting from 317, so lane 3 puts the pet at 317 + 280 = 597.
            EXPECT_FLOAT_EQ(play->Kitty_Skeleton->getPositionY(), 317.0f + 140.0f * (press.laneAfter - 1)) << c.name;
            EXPECT_EQ(countOf(harness.playedEffects(), "tap button.mp3") - clicksBefore, press.clicks ? 1 : 0)
                << c.name;
        }
        EXPECT_EQ(play->FirstTouchPending, 2) << c.name << ": a press is a first input too";
    }
}

TEST(DriveTheKitty, AFirstPressStartsTheRoadAndChangesLaneAtOnce)
{
    Harness harness;
    Drive_the_kitty* play = openPastHelp(harness);
    ASSERT_NE(play, nullptr);
    pressUp(harness);
    // The press that starts the road must not be used up by it: the same press also has to change
    // the lane and show its pulse.
    EXPECT_EQ(play->FirstTouchPending, 2);
    EXPECT_EQ(play->Current_Lane, 2);
    EXPECT_TRUE(play->isScheduled(schedule_selector(Drive_the_kitty::fun_Generate_Pattern)));
    EXPECT_NE(play->Btn_Up->getActionByTag(5556), nullptr) << "the press pulse";
}

TEST(DriveTheKitty, SpawnsFollowTheSeededDrawsInTheirOrder)
{
    Harness harness;
    Drive_the_kitty* play = openPastHelp(harness);
    ASSERT_NE(play, nullptr);
    constexpr std::uint32_t kSeed = 77;
    // Seeded after the help has closed and right before the tap, with a second generator on the
    // same seed. The loop below repeats the game's draws one by one, so one draw more, less or in
    // another order puts all later checks out of step.
    engine::Random::getInstance().seed(kSeed);
    std::mt19937 draws(kSeed);
    tapRoad(harness);

    int clocksSeen = 0;
    int arrowsSeen = 0;
    for (int step = 0; step < 40; ++step)
    {
        // The tags about to be given out are noted first: they show whether a spawn happened, and
        // they find the new items afterwards.
        const int coneTag = play->Cone_Next_Tag;
        const int clockTag = play->Clock_Next_Tag;
        const int arrowTag = play->Arrow_Next_Tag;
        // Runs single frames and stops on the very frame of the spawn, before the items move.
        // Thirty frames cover more than one spawn interval of 0.3 s.
        for (int frame = 0; frame < 30 && play->Cone_Next_Tag == coneTag; ++frame)
            harness.frames(1);
        ASSERT_EQ(play->Cone_Next_Tag, coneTag + 1) << step;
        // Nothing has moved since the spawn: the previous cone stands where the spawn read it.
        const float previousX = play->getChildByTag(coneTag - 1)->getPositionX();
        // The lane comes before the picture. A remainder of 0 means the top lane, since 3 - 0
        // gives lane 3 at height 613, and a remainder of 2 means the bottom lane.
        const std::uint32_t lane = draws() % 3;
        const std::uint32_t picture = (draws() & 3) + 1;
        const engine::Node* cone = play->getChildByTag(coneTag);
        ASSERT_NE(cone, nullptr);
        EXPECT_TRUE(shows(cone, "road_tap_kitty_abstricals_" + std::to_string(picture) + ".png")) << step;
        EXPECT_FLOAT_EQ(cone->getPositionY(), laneY(3 - static_cast<int>(lane))) << step;
        EXPECT_NEAR(cone->getPositionX() - previousX, 1400.0f, 0.01f) << step;

        // One value in six brings a clock. Only then are its offset and lane drawn, so a spawn
        // without a clock uses two draws fewer.
        const bool clock = draws() % 6 == 2;
        float clockOffset = 0.0f;
        std::uint32_t clockLane = 0;
        if (clock)
        {
            // Maps the full 32-bit range onto 200 to 800 ahead of the cone: a draw of 2147483648,
            // half the range, gives 500.
            clockOffset = static_cast<float>(200.0 + 600.0 * draws() / 4294967296.0);
            clockLane = draws() % 3;
        }
        const std::uint32_t arrowDraw = draws() & 7;
        ASSERT_EQ(play->Clock_Next_Tag, clockTag + (clock ? 1 : 0)) << step;
        if (clock)
        {
            const engine::Node* item = play->getChildByTag(clockTag);
            EXPECT_TRUE(shows(item, "Lv2_tIMR.png"));
            EXPECT_NEAR(item->getPositionX() - cone->getPositionX(), clockOffset, 0.01f) << step;
            EXPECT_FLOAT_EQ(item->getPositionY(), laneY(3 - static_cast<int>(clockLane))) << step;
            ++clocksSeen;
        }
        // Two of eight values bring an arrow, and its offset and lane are again drawn only in that
        // case.
        const bool arrow = arrowDraw == 2 || arrowDraw == 5;
        ASSERT_EQ(play->Arrow_Next_Tag, arrowTag + (arrow ? 1 : 0)) << step;
        if (arrow)
        {
            const float offset = static_cast<float>(200.0 + 600.0 * draws() / 4294967296.0);
            const std::uint32_t arrowLane = draws() % 3;
            const engine::Node* item = play->getChildByTag(arrowTag);
            EXPECT_TRUE(shows(item, "road_tap_kitty_aroow.png"));
            EXPECT_NEAR(item->getPositionX() - cone->getPositionX(), offset, 0.01f) << step;
            EXPECT_FLOAT_EQ(item->getPositionY(), laneY(3 - static_cast<int>(arrowLane))) << step;
            ++arrowsSeen;
        }
    }
    // Makes sure that the branches for clocks and arrows were really taken during the forty
    // spawns.
    EXPECT_GT(clocksSeen, 0);
    EXPECT_GT(arrowsSeen, 0);
}

TEST(DriveTheKitty, TheFirstConeMeetsThePetInTheBottomLaneSpinsDropsAndStillCounts)
{
    Harness harness;
    Drive_the_kitty* play = openPastHelp(harness);
    ASSERT_NE(play, nullptr);
    tapRoad(harness);
    engine::Node* cone = play->getChildByTag(10000);
    ASSERT_NE(cone, nullptr);
    // The frame limit turns a collision that never comes into a failed check rather than an
    // endless loop.
    for (int frame = 0; frame < 400 && countOf(harness.playedEffects(), "cone collison.mp3") == 0; ++frame)
        harness.frames(1);
    ASSERT_EQ(countOf(harness.playedEffects(), "cone collison.mp3"), 1);
    // A hit item is raised from z-order 5 to 15. Other tests use the 15 to tell which items were
    // taken.
    EXPECT_EQ(cone->getLocalZOrder(), 15);
    const float hitY = cone->getPositionY();
    EXPECT_FLOAT_EQ(hitY, 345.0f);
    // Time for the half turn and the drop of 100, from 345 to 245. At that height the cone no
    // longer passes the test of the bottom lane, so it cannot be hit a second time.
    harness.seconds(0.55);
    EXPECT_FLOAT_EQ(cone->getRotation(), 180.0f);
    EXPECT_FLOAT_EQ(cone->getPositionY(), 245.0f);
    EXPECT_EQ(countOf(harness.playedEffects(), "cone collison.mp3"), 1) << "out of the lane test once dropped";
    EXPECT_EQ(Current_Level_Score, 0);

    // Follows the cone until it is left of x 0, then waits a little longer, because the score is
    // added by a step of the board and not at the crossing itself.
    for (int frame = 0; frame < 120 && cone->getPositionX() >= 0.0f; ++frame)
        harness.frames(1);
    harness.seconds(0.15);
    EXPECT_EQ(Current_Level_Score, 1) << "a hit cone counts once it passes the left edge";
    EXPECT_FLOAT_EQ(play->getBoard()->progress_main->getPercentage(), 1.0f);
}

// Items put over the pet: the lane's height test decides. The top lane tests no height (kept as it is).
TEST(DriveTheKitty, AnItemOverThePetIsHitOnlyAtItsLanesHeightExceptInTheTopLane)
{
    struct Case
    {
        int lane;
        float y;
        bool hit;
    };
    // In lane 1 a clock at 345 is taken and one at 400 is not, although both overlap the pet. In
    // lane 3 even 660 is taken, since no height is compared there.
    const std::vector<Case> cases = {
        {1, 345.0f, true},  {1, 400.0f, false}, {2, 478.0f, true},
        {2, 500.0f, false}, {3, 613.0f, true},  {3, 660.0f, true},
    };
    for (const Case& c : cases)
    {
        Harness harness;
        Drive_the_kitty* play = openPastHelp(harness);
        ASSERT_NE(play, nullptr);
        tapRoad(harness);
        // The pet starts in lane 1, so lane 3 takes two presses, spaced so that the button's pulse
        // does not refuse the second.
        for (int lane = 1; lane < c.lane; ++lane)
        {
            harness.seconds(0.5);
            pressUp(harness);
        }
        // Clocks come at random, so the wait allows up to 1200 frames for the first one.
        for (int frame = 0; frame < 1200 && clocks(play).empty(); ++frame)
            harness.frames(1);
        ASSERT_FALSE(clocks(play).empty());
        // Kept: a taken clock leaves the layer at the next scroll step.
        const engine::RefPtr<engine::Node> clock(clocks(play).back());
        putOnPet(clock.get(), c.y);
        // Proves that the boxes do overlap, so an expected miss can only come from the height
        // test.
        ASSERT_TRUE(clock->getBoundingBox().intersectsRect(play->Kitty_Skeleton->getBoundingBox()));
        const int before = countOf(harness.playedEffects(), "time collect.mp3");
        const int count = play->getBoard()->Timer_Count;
        // Enough frames for a collision step to run, which need not happen on each frame.
        harness.frames(7);
        EXPECT_EQ(countOf(harness.playedEffects(), "time collect.mp3") - before, c.hit ? 1 : 0)
            << "lane " << c.lane << " y " << c.y;
        EXPECT_EQ(clock->getLocalZOrder(), c.hit ? 15 : 5) << "lane " << c.lane << " y " << c.y;
        if (c.hit)
        {
            // The clock adds 2 and one tick of the countdown may fall within these frames: from 60
            // the count is 62, or 61 after a tick.
            EXPECT_GE(play->getBoard()->Timer_Count, count + 1) << "+2 s, less a tick at most";
            EXPECT_FALSE(clock->isVisible());
        }
    }
}

TEST(DriveTheKitty, TwoClocksOverThePetCountTogetherOnlyInTheTopLane)
{
    // Each pair holds a lane and how many of two overlapping clocks one collision step takes
    // there: one in lanes 1 and 2, both in lane 3.
    for (const auto& [lane, takenInOneStep] : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 2}})
    {
        Harness harness;
        Drive_the_kitty* play = openPastHelp(harness);
        ASSERT_NE(play, nullptr);
        tapRoad(harness);
        for (int step = 1; step < lane; ++step)
        {
            harness.seconds(0.5);
            pressUp(harness);
        }
        for (int frame = 0; frame < 2400 && clocks(play).size() < 2; ++frame)
            harness.frames(1);
        // The references keep the clocks alive, since a taken one is removed from the layer and
        // its z-order is still read below.
        std::vector<engine::RefPtr<engine::Node>> pair;
        for (engine::Node* clock : clocks(play))
            pair.emplace_back(clock);
        ASSERT_GE(pair.size(), 2u);
        putOnPet(pair[pair.size() - 2].get(), laneY(lane));
        putOnPet(pair[pair.size() - 1].get(), laneY(lane));
        const int before = countOf(harness.playedEffects(), "time collect.mp3");
        // Stops at the first frame that plays the sound, so that only the clocks of a single
        // collision step are counted. A few frames more could let a second step take the other
        // one.
        for (int frame = 0; frame < 8 && countOf(harness.playedEffects(), "time collect.mp3") == before; ++frame)
            harness.frames(1);
        int taken = 0;
        for (const engine::Node* clock : {pair[pair.size() - 2].get(), pair[pair.size() - 1].get()})
            taken += clock->getLocalZOrder() == 15 ? 1 : 0;
        EXPECT_EQ(taken, takenInOneStep) << "lane " << lane;
    }
}

TEST(DriveTheKitty, AnArrowBoostsForFiveSecondsFromTheFirstArrowAndAConeEndsItAtOnce)
{
    Harness harness;
    Drive_the_kitty* play = openPastHelp(harness);
    ASSERT_NE(play, nullptr);
    // Gives the play enough time for the search for an arrow and for the boosts that follow, so
    // the countdown does not end it midway.
    play->getBoard()->Timer_Count = 60;
    tapRoad(harness);
    for (int frame = 0; frame < 2400 && arrows(play).empty(); ++frame)
        harness.frames(1);
    ASSERT_FALSE(arrows(play).empty());
    // The newest arrow each time, kept: a taken one leaves the layer.
    auto newestArrow = [play] { return engine::RefPtr<engine::Node>(arrows(play).back()); };

    putOnPet(newestArrow().get(), 345.0f);
    for (int frame = 0; frame < 8 && countOf(harness.playedEffects(), "speed up.mp3") == 0; ++frame)
        harness.frames(1);
    ASSERT_EQ(countOf(harness.playedEffects(), "speed up.mp3"), 1);
    EXPECT_TRUE(scheduled(play, kSpeedStep));
    EXPECT_TRUE(scheduled(play, kResetStep));
    // Over one second the tile should move about 1350. If it reached its end and was set back to
    // the right, its x has grown instead, which the check accepts as well.
    const float tileBefore = play->Road_Tiles[0]->getPositionX();
    harness.seconds(1.0);
    const float tileAfter = play->Road_Tiles[0]->getPositionX();
    // 500 a second plus 850 a second, unless the tile wrapped.
    EXPECT_TRUE(std::abs(tileBefore - tileAfter - 1350.0f) < 200.0f || tileAfter > tileBefore);

    // A second arrow 2 s in plays its sound, but the boost still ends 5 s after the first.
    harness.seconds(1.0);
    putOnPet(newestArrow().get(), 345.0f);
    harness.frames(7);
    EXPECT_EQ(countOf(harness.playedEffects(), "speed up.mp3"), 2);
    // About 2.1 s have passed since the first arrow, so this reaches some 4.8 s with the boost
    // still on, and the next 0.2 s cross the 5 s mark. Had the second arrow restarted the time,
    // the boost would last until about 7 s.
    harness.seconds(2.7);
    EXPECT_TRUE(scheduled(play, kSpeedStep));
    harness.seconds(0.2);
    EXPECT_FALSE(scheduled(play, kSpeedStep)) << "5 s after the first arrow";
    // Only the added speed ends; the normal scrolling of the road goes on.
    EXPECT_TRUE(scheduled(play, schedule_selector(Drive_the_kitty::fun_backGround_Move)));

    // A new boost, ended by a cone at once.
    putOnPet(newestArrow().get(), 345.0f);
    // Two boost sounds are on record already, so the wait is for the third.
    for (int frame = 0; frame < 8 && countOf(harness.playedEffects(), "speed up.mp3") == 2; ++frame)
        harness.frames(1);
    ASSERT_TRUE(scheduled(play, kSpeedStep));
    const auto road = cones(play);
    engine::Node* cone = road.back();
    putOnPet(cone, 345.0f);
    harness.frames(7);
    EXPECT_EQ(cone->getLocalZOrder(), 15);
    // The cone cancels the boost long before its five seconds are over, and again the road itself
    // keeps moving.
    EXPECT_FALSE(scheduled(play, kSpeedStep));
    EXPECT_TRUE(scheduled(play, schedule_selector(Drive_the_kitty::fun_backGround_Move)));
}

TEST(DriveTheKitty, ALongDriveRecyclesPassedItemsAndTheBoardStillCountsEveryCone)
{
    Harness harness;
    Drive_the_kitty* play = openPastHelp(harness);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->getBoard();
    // The drive below lasts 150 s, so the countdown must not end it.
    board->Timer_Count = 1000;
    tapRoad(harness);
    // A set of tags, because a passed cone is seen left of the edge on many frames and must count
    // once. At one cone per 0.3 s about 500 tags are used, far from the end of the block, so no
    // tag comes up twice.
    std::set<int> passed;
    std::size_t mostChildren = 0;
    for (int frame = 0; frame < 150 * 60; ++frame)
    {
        harness.frames(1);
        for (const engine::Node* cone : cones(play))
            if (cone->getPositionX() < 0.0f)
                passed.insert(cone->getTag());
        mostChildren = std::max(mostChildren, play->getChildren().size());
    }
    // One more counting step by hand, so that cones which crossed since the last scheduled one are
    // in the score before it is compared.
    board->fun_ProgressFill();
    EXPECT_GT(passed.size(), 40u);
    EXPECT_EQ(Current_Level_Score, static_cast<int>(passed.size()));
    // Shows that cones did leave the layer during the drive, while the equality above shows that
    // their points were kept.
    EXPECT_GT(play->Cones_Recycled, 0);
    // Without recycling and the horizon some 700 items would be children by now.
    EXPECT_LT(mostChildren, 330u);
    // For each kind, the live range must be in order and stay inside its block of 10000 tags, or
    // one kind's tags would run into those of the next.
    for (const auto& [first, next, base] : {std::tuple{play->Cone_First_Tag, play->Cone_Next_Tag, 10000},
                                            std::tuple{play->Clock_First_Tag, play->Clock_Next_Tag, 20000},
                                            std::tuple{play->Arrow_First_Tag, play->Arrow_Next_Tag, 30000}})
    {
        EXPECT_GE(first, base);
        EXPECT_LE(first, next);
        EXPECT_LT(next, base + 10000);
    }
    for (const engine::Node* cone : cones(play))
        EXPECT_GE(cone->getBoundingBox().getMaxX(), -151.0f) << "what is left of the edge leaves at the next step";
}

TEST(DriveTheKitty, AFullTagBlockIsRenumberedFromItsBase)
{
    Harness harness;
    Drive_the_kitty* play = openPastHelp(harness);
    ASSERT_NE(play, nullptr);
    tapRoad(harness);
    harness.seconds(3.0);
    const std::size_t live = cones(play).size();
    // As after ten thousand cones: the live ones end just below the clocks' block.
    const int shift = 19999 - play->Cone_Next_Tag;
    // The list is complete before any tag changes. With a next tag of 10011 the shift is 9988, so
    // the next cone gets 19999 and the one after it would collide with the first clock's tag,
    // 20000.
    for (engine::Node* cone : cones(play))
        cone->setTag(cone->getTag() + shift);
    // Both counters move by the same shift as the cones, or the range would no longer cover them.
    play->Cone_First_Tag += shift;
    play->Cone_Next_Tag += shift;
    // Several spawns fall within this second, so the end of the block is reached and the cones are
    // numbered anew.
    harness.seconds(1.0);
    const auto road = cones(play);
    EXPECT_GE(road.size(), live);
    EXPECT_GE(play->Cone_First_Tag, 10000);
    // The next tag must be close to the base again: with 15 cones it has to be below 10030. The
    // check after it allows no gaps in the range.
    EXPECT_LT(play->Cone_Next_Tag, 10000 + 2 * static_cast<int>(road.size()));
    EXPECT_EQ(play->Cone_Next_Tag - play->Cone_First_Tag, static_cast<int>(road.size()));
    // The renumbering has to keep the order, because the newest cone, whose position the next
    // spawn is measured from, is found by its tag.
    for (std::size_t k = 1; k < road.size(); ++k)
        EXPECT_GT(road[k]->getPositionX(), road[k - 1]->getPositionX()) << "tags follow the road";
}

TEST(DriveTheKitty, TheScoreIsFrozenAtThePlayEnd)
{
    Harness harness;
    Drive_the_kitty* play = openPastHelp(harness);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->getBoard();
    tapRoad(harness);
    // Waits for one scored cone, so that the frozen score is a real value and not the 0 of a play
    // that never counted.
    for (int frame = 0; frame < 600 && Current_Level_Score == 0; ++frame)
        harness.frames(1);
    ASSERT_EQ(Current_Level_Score, 1);
    // The end is noticed by a later tick of the countdown and not by the assignment, which is why
    // frames have to run before the play counts as ended.
    board->Timer_Count = 0;
    for (int frame = 0; frame < 80 && !board->isPlayEnded(); ++frame)
        harness.frames(1);
    ASSERT_TRUE(board->isPlayEnded());
    const int score = Current_Level_Score;
    // Spawning and the collision test stop with the play, and the drive animation is taken off its
    // track.
    EXPECT_FALSE(play->isScheduled(schedule_selector(Drive_the_kitty::fun_Generate_Pattern)));
    EXPECT_FALSE(play->isScheduled(schedule_selector(Drive_the_kitty::fun_Check_InterSect)));
    EXPECT_EQ(play->Kitty_Skeleton->getCurrent(1), nullptr);
    // A cone still on its way across the edge when the time ran out.
    engine::Node* cone = cones(play).back();
    // The cone is taken off its own move and sent from 60 to -40 in 0.5 s, so it crosses x 0 after
    // 0.3 s, well within the second that follows. During the play that crossing would have scored.
    cone->stopAllActions();
    cone->setPosition(60.0f, 478.0f);
    cone->runAction(engine::MoveTo::create(0.5f, engine::Vec2(-40.0f, 478.0f)));
    harness.seconds(1.0);
    EXPECT_LT(cone->getPositionX(), 0.0f);
    EXPECT_EQ(Current_Level_Score, score);
    EXPECT_FLOAT_EQ(board->progress_main->getPercentage(), static_cast<float>(score));
    // The stored score, the bar and the global must all still agree with the value read at the
    // end.
    EXPECT_EQ(harness.getInt("L7_Earn_Score"), score);
    EXPECT_NE(board->getChildByTag(game::TAG_COMPLETE_POPUP), nullptr);
}

TEST(DriveTheKitty, TheBackKeyRunsTheLadderWhileThePausedRoadMovesOn)
{
    Harness harness;
    Drive_the_kitty* play = openDrive(harness);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->getBoard();
    harness.seconds(0.5);
    harness.backKey();
    harness.frames(1);
    EXPECT_EQ(board->Is_Help_Open, 1) << "no back key in the first second";

    // Together with the half second before, this passes the first second, so the same key now
    // closes the help and starts the countdown.
    harness.seconds(0.6);
    harness.backKey();
    harness.seconds(0.6);
    EXPECT_EQ(board->getChildByTag(game::TAG_HELP_LAYER), nullptr);
    EXPECT_TRUE(countdownRuns(board));
    tapRoad(harness);
    ASSERT_EQ(play->FirstTouchPending, 2);

    // From here the key opens the pause layer, which halts the countdown but not the road.
    harness.seconds(0.5);
    harness.backKey();
    harness.frames(2);
    ASSERT_NE(board->getChildByTag(game::TAG_PAUSE_LAYER), nullptr);
    EXPECT_FALSE(countdownRuns(board));
    const float tile = play->Road_Tiles[1]->getPositionX();
    harness.seconds(0.6);
    pressUp(harness);
    harness.seconds(0.5);
    // The half second before this check rules out a lane change that is merely late.
    EXPECT_EQ(play->Current_Lane, 1) << "buttons refused under the pause layer";
    EXPECT_LT(play->Road_Tiles[1]->getPositionX(), tile) << "the road moves on";

    // With the pause layer open the key closes it again, and the countdown resumes.
    harness.backKey();
    harness.seconds(0.4);
    EXPECT_EQ(board->getChildByTag(game::TAG_PAUSE_LAYER), nullptr);
    EXPECT_TRUE(countdownRuns(board));

    // The time covers both the tick that ends the play and the delay before the popup appears.
    board->Timer_Count = 0;
    harness.seconds(1.6);
    ASSERT_NE(board->getChildByTag(game::TAG_COMPLETE_POPUP), nullptr);
    // Last step of the ladder: with the popup up, the key leaves the game for the chooser beneath
    // it.
    harness.backKey();
    harness.frames(2);
    EXPECT_EQ(harness.sceneClass(), "Mini_game_Level_Screen");
}
