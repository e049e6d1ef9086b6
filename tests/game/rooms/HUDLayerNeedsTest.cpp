/*
 * Runs a lone room bar and checks how its meters fall, reach the settings, move the need flags and
 * drive the percent labels. Each test starts a Harness, has runBar replace the first scene with a
 * BarRoom, then passes time and reads the settings, the globals or the bar's own nodes. Stored
 * values a test depends on go in before runBar, because the bar takes them up when it is built. A
 * change to a meter needs a frame before its effects can be checked.
 */
#include "HudFixtures.h"

#include "platform/UserDefault.h"
#include "render/ProgressTo.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>

using hudtest::meter;
using hudtest::percentFrame;
using hudtest::percentLabel;
using hudtest::runBar;
using testsupport::Harness;

namespace {

// The order is care, hunger, toilet, bath, sleep, and the expected rows of the decay test rely on
// it. The dress-up meter is left out because it is held at 100.
constexpr std::array<int, 5> kFallingMeters = {game::TAG_BUTTON_CARE, game::TAG_BUTTON_KITCHEN,
                                               game::TAG_BUTTON_FRIENDS, game::TAG_BUTTON_BATH, game::TAG_BUTTON_BED};

// The settings key is built from the button's tag, so the kitchen's tag 114 gives "View114".
std::string viewKey(int tag)
{
    return "View" + std::to_string(tag);
}

/// Every meter's stored value after the frames of `seconds`.
std::array<float, 5> storedAfter(Harness& harness, double seconds)
{
    // This is a further stretch of time, not a moment on a clock: callers pass the difference from
    // their last reading.
    harness.seconds(seconds);
    std::array<float, 5> values{};
    for (std::size_t i = 0; i < kFallingMeters.size(); ++i)
        values[i] = harness.getFloat(viewKey(kFallingMeters[i]));
    return values;
}

} // namespace

TEST(HUDLayerNeeds, EachMeterFallsByOnePointPerItsPeriodCountedFromTheBarsBuilding)
{
    Harness harness;
    game::HUDLayer* hud = runBar(harness);
    ASSERT_NE(hud, nullptr);
    // care 35 s, hunger and toilet 25 s, bath 30 s, sleep 50 s; launch values are 60.
    struct Row
    {
        double at;
        std::array<float, 5> stored; // care, hunger, toilet, bath, sleep
    };
    // The rows sit just before and after the steps. Hunger and toilet drop at 25 and 50, bath at
    // 30 and 60, care at 35 and 70, sleep at 50. At 70.1 care, hunger, toilet and bath have
    // therefore each lost two points and sleep one.
    const std::array<Row, 8> rows = {{
        {24.9, {60, 60, 60, 60, 60}},
        {25.1, {60, 59, 59, 60, 60}},
        {30.1, {60, 59, 59, 59, 60}},
        {34.9, {60, 59, 59, 59, 60}},
        {35.1, {59, 59, 59, 59, 60}},
        {50.1, {59, 58, 58, 59, 59}},
        {60.1, {59, 58, 58, 58, 59}},
        {70.1, {58, 58, 58, 58, 59}},
    }};
    double now = 0.0;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.at);
        // One bar lives through all the rows, so only the gap is run: the second row adds 25.1 -
        // 24.9 = 0.2 seconds.
        EXPECT_EQ(storedAfter(harness, row.at - now), row.stored);
        now = row.at;
    }
    // The bar counts whole seconds, so 70.1 seconds of running read as 70.
    EXPECT_EQ(hud->getDecaySeconds(), 70);
    EXPECT_FLOAT_EQ(meter(hud, game::TAG_BUTTON_DRESS)->getPercentage(), 100.0f);
}

TEST(HUDLayerNeeds, EveryNewBarStartsTheCountAgain)
{
    Harness harness;
    ASSERT_NE(runBar(harness), nullptr);
    // Twenty seconds is short of hunger's 25, so the first bar is replaced before it takes a
    // point.
    harness.seconds(20.0);
    engine::Director::getInstance().replaceScene(hudtest::BarRoom::createScene());
    harness.seconds(20.0);
    // Forty seconds have passed in all. A count carried over from the first bar would have reached
    // 25 long ago and stored 59.
    EXPECT_FLOAT_EQ(harness.getFloat("View114"), 60.0f);
    // The second bar is now 25.2 seconds old, just past its own first hunger step.
    harness.seconds(5.2);
    EXPECT_FLOAT_EQ(harness.getFloat("View114"), 59.0f);
}

TEST(HUDLayerNeeds, AnEmptyMeterStaysEmptyThroughADecayStep)
{
    Harness harness;
    harness.setFloat("View114", 0.0f);
    game::HUDLayer* hud = runBar(harness);
    ASSERT_NE(hud, nullptr);
    // Hunger's step comes at 25 seconds, so one has been taken by now; without a floor at zero the
    // store would hold -1.
    harness.seconds(25.2);
    EXPECT_FLOAT_EQ(meter(hud, game::TAG_BUTTON_KITCHEN)->getPercentage(), 0.0f);
    EXPECT_FLOAT_EQ(harness.getFloat("View114"), 0.0f);
}

TEST(HUDLayerNeeds, TheDressUpMeterIsHeldFullAndNeverStored)
{
    Harness harness;
    // 42 is a marker: the bar must neither show it nor write over it.
    harness.setFloat("View113", 42.0f);
    game::HUDLayer* hud = runBar(harness);
    ASSERT_NE(hud, nullptr);
    EXPECT_FLOAT_EQ(meter(hud, game::TAG_BUTTON_DRESS)->getPercentage(), 100.0f);
    // The meter is pulled down as a room could do it, and a single frame has to bring it back to
    // 100.
    meter(hud, game::TAG_BUTTON_DRESS)->setPercentage(20.0f);
    harness.frames(1);
    EXPECT_FLOAT_EQ(meter(hud, game::TAG_BUTTON_DRESS)->getPercentage(), 100.0f);
    EXPECT_EQ(percentLabel(hud, game::TAG_BUTTON_DRESS)->getString(), "100%");
    EXPECT_FLOAT_EQ(harness.getFloat("View113"), 42.0f);
    // Only the "View" key is left alone; the "LastPercentage" key of the same meter does receive
    // the held 100.
    EXPECT_FLOAT_EQ(harness.getFloat("LastPercentage113"), 100.0f);
}

// The percent label shows the meter rounded as printf rounds it: to the nearest, halves to the even one.
TEST(HUDLayerNeeds, ThePercentLabelRoundsTheMeterToAWholePercent)
{
    Harness harness;
    game::HUDLayer* hud = runBar(harness);
    ASSERT_NE(hud, nullptr);
    auto* bar = dynamic_cast<engine::ProgressTimer*>(
        hud->getChildByTag(game::TAG_BUTTON_KITCHEN)->getChildByTag(game::TAG_METER));
    ASSERT_NE(bar, nullptr);
    // The halves tell the rounding rule apart: 48.5 goes down to 48 and 49.5 up to 50, both even.
    // Rounding halves up would show 49 for the first.
    const struct
    {
        float value;
        const char* shown;
    } rows[] = {{50.0f, "50%"}, {33.3f, "33%"}, {99.7f, "100%"}, {48.5f, "48%"},
                {49.5f, "50%"}, {0.2f, "0%"},   {0.0f, "0%"},    {100.0f, "100%"}};
    for (const auto& row : rows)
    {
        bar->setPercentage(row.value);
        // The label is rewritten by the bar's frame, not by setPercentage, so reading it without
        // this frame would give the previous row's text.
        harness.frames(1);
        EXPECT_EQ(percentLabel(hud, game::TAG_BUTTON_KITCHEN)->getString(), row.shown) << row.value;
    }
}

TEST(HUDLayerNeeds, AMeterARoomMovesIsStoredOnTheNextFrameAndItsLabelFlashes)
{
    Harness harness;
    harness.setFloat("View114", 40.0f);
    game::HUDLayer* hud = runBar(harness);
    ASSERT_NE(hud, nullptr);
    // By now the label is hidden, so its showing further down can only come from the change of the
    // meter.
    harness.seconds(3.0);
    ASSERT_FALSE(percentLabel(hud, game::TAG_BUTTON_KITCHEN)->isVisible());
    // 40 is below the bound of 50, which makes the flag 1; the move to exactly 50 below turns it
    // into 2.
    EXPECT_EQ(isHungry, 1);

    // The meter protocol: the bar inside the button, set by the room, stored by the room bar.
    auto* bar = dynamic_cast<engine::ProgressTimer*>(
        hud->getChildByTag(game::TAG_BUTTON_KITCHEN)->getChildByTag(game::TAG_METER));
    ASSERT_NE(bar, nullptr);
    bar->setPercentage(50.0f);
    harness.frames(1);
    EXPECT_FLOAT_EQ(harness.getFloat("View114"), 50.0f);
    EXPECT_FLOAT_EQ(harness.getFloat("LastPercentage114"), 50.0f);
    EXPECT_EQ(isHungry, 2);
    engine::Label* label = percentLabel(hud, game::TAG_BUTTON_KITCHEN);
    EXPECT_EQ(label->getString(), "50%");
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getOpacity(), 255);
    EXPECT_TRUE(percentFrame(hud, game::TAG_BUTTON_KITCHEN)->isVisible());

    // The label is partly faded here: still visible, but no longer at the opacity of 255 it had on
    // the frame of the change.
    harness.seconds(1.5);
    EXPECT_TRUE(label->isVisible());
    EXPECT_LT(label->getOpacity(), 255);
    // This makes 2.1 seconds since the change, when label and frame are both gone.
    harness.seconds(0.6);
    EXPECT_FALSE(label->isVisible());
    EXPECT_FALSE(percentFrame(hud, game::TAG_BUTTON_KITCHEN)->isVisible());
}

TEST(HUDLayerNeeds, AProgressActionKeepsTheLabelShownUntilASecondAfterItEnds)
{
    Harness harness;
    harness.setFloat("View114", 40.0f);
    game::HUDLayer* hud = runBar(harness);
    ASSERT_NE(hud, nullptr);
    harness.seconds(3.0);
    // The action takes two seconds from 40 to 60. At 2.9 seconds it has been over for 0.9 and the
    // label must still show; at 4.1 seconds it has been over for 2.1 and the label must be hidden.
    meter(hud, game::TAG_BUTTON_KITCHEN)->runAction(engine::ProgressTo::create(2.0f, 60.0f));
    harness.seconds(2.9);
    EXPECT_TRUE(percentLabel(hud, game::TAG_BUTTON_KITCHEN)->isVisible());
    EXPECT_FLOAT_EQ(harness.getFloat("View114"), 60.0f);
    harness.seconds(1.2);
    EXPECT_FALSE(percentLabel(hud, game::TAG_BUTTON_KITCHEN)->isVisible());
}

TEST(HUDLayerNeeds, NeedFlagsFollowTheirMetersBounds)
{
    struct Row
    {
        int tag;
        float value;
        // Points at the global itself, so one loop can set and read whichever flag a row names.
        int* flag;
        int expected;
    };
    // Below 50 a flag is 1 and from 50 it is 2. Sleep and bath go on to 0 above 90, with 90.0
    // itself still 2, while care and hunger stay at 2 up to a full meter.
    const std::vector<Row> rows = {
        {game::TAG_BUTTON_CARE, 0.0f, &isTired, 1},
        {game::TAG_BUTTON_CARE, 49.9f, &isTired, 1},
        {game::TAG_BUTTON_CARE, 50.0f, &isTired, 2},
        {game::TAG_BUTTON_CARE, 50.1f, &isTired, 2},
        {game::TAG_BUTTON_CARE, 90.1f, &isTired, 2},
        {game::TAG_BUTTON_CARE, 100.0f, &isTired, 2},
        {game::TAG_BUTTON_KITCHEN, 49.9f, &isHungry, 1},
        {game::TAG_BUTTON_KITCHEN, 50.0f, &isHungry, 2},
        {game::TAG_BUTTON_KITCHEN, 100.0f, &isHungry, 2},
        {game::TAG_BUTTON_BED, 49.9f, &isSleepy, 1},
        {game::TAG_BUTTON_BED, 50.0f, &isSleepy, 2},
        {game::TAG_BUTTON_BED, 89.9f, &isSleepy, 2},
        {game::TAG_BUTTON_BED, 90.0f, &isSleepy, 2},
        {game::TAG_BUTTON_BED, 90.1f, &isSleepy, 0},
        {game::TAG_BUTTON_BED, 90.5f, &isSleepy, 0},
        {game::TAG_BUTTON_BED, 100.0f, &isSleepy, 0},
        {game::TAG_BUTTON_BATH, 49.9f, &isWantBath, 1},
        {game::TAG_BUTTON_BATH, 50.0f, &isWantBath, 2},
        {game::TAG_BUTTON_BATH, 90.0f, &isWantBath, 2},
        {game::TAG_BUTTON_BATH, 90.5f, &isWantBath, 0},
        {game::TAG_BUTTON_BATH, 100.0f, &isWantBath, 0},
        // The toilet flag is only ever cleared, above 75.
        {game::TAG_BUTTON_FRIENDS, 40.0f, &isWantToilet, 1},
        {game::TAG_BUTTON_FRIENDS, 75.0f, &isWantToilet, 1},
        {game::TAG_BUTTON_FRIENDS, 75.5f, &isWantToilet, 0},
        {game::TAG_BUTTON_FRIENDS, 100.0f, &isWantToilet, 0},
    };
    Harness harness;
    game::HUDLayer* hud = runBar(harness);
    ASSERT_NE(hud, nullptr);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.tag) + " at " + std::to_string(row.value));
        *row.flag = 1;
        // The flag was just put to 1, so an expected 2 or 0 must come from the frame below, and an
        // expected 1 means the frame did not move it.
        meter(hud, row.tag)->setPercentage(row.value);
        harness.frames(1);
        EXPECT_EQ(*row.flag, row.expected);
    }
}

TEST(HUDLayerNeeds, TheToiletFlagStaysClearedWhenTheMeterFalls)
{
    Harness harness;
    game::HUDLayer* hud = runBar(harness);
    ASSERT_NE(hud, nullptr);
    isWantToilet = 1;
    meter(hud, game::TAG_BUTTON_FRIENDS)->setPercentage(80.0f);
    harness.frames(1);
    EXPECT_EQ(isWantToilet, 0);
    // For hunger, sleep or bath a value of 40 would set the flag to 1 again. The toilet flag has
    // no such step, so once cleared it stays 0 however low the meter goes.
    meter(hud, game::TAG_BUTTON_FRIENDS)->setPercentage(40.0f);
    harness.frames(1);
    EXPECT_EQ(isWantToilet, 0);
}

TEST(HUDLayerNeeds, MeterBacksTurnPinkAtFiftyOrLess)
{
    // The bound belongs to the pink side: 50.0 is pink and 50.1 is already white.
    const std::array<std::pair<float, engine::Color3B>, 4> rows = {{
        {0.0f, engine::Color3B(230, 158, 203)},
        {50.0f, engine::Color3B(230, 158, 203)},
        {50.1f, engine::Color3B::WHITE},
        {100.0f, engine::Color3B::WHITE},
    }};
    Harness harness;
    game::HUDLayer* hud = runBar(harness);
    ASSERT_NE(hud, nullptr);
    for (const auto& [value, colour] : rows)
    {
        SCOPED_TRACE(value);
        meter(hud, game::TAG_BUTTON_CARE)->setPercentage(value);
        harness.frames(1);
        // The colour is on a separate node beside the meter inside the button, not on the meter
        // itself.
        EXPECT_EQ(hud->getChildByTag(game::TAG_BUTTON_CARE)->getChildByTag(game::TAG_METER_BACK)->getColor(), colour);
    }
}

TEST(HUDLayerNeeds, StrokingRaisesTheCareMeterATenthAFrameAndKeepsItsLabelShown)
{
    Harness harness;
    harness.setFloat("View112", 40.0f);
    game::HUDLayer* hud = runBar(harness);
    ASSERT_NE(hud, nullptr);
    harness.seconds(3.0);
    isPetContinue = true;
    // 120 frames at 0.1 each add 12 points, from 40 to 52. The comparison allows a small error
    // because the tenths add up in floats.
    harness.frames(120);
    EXPECT_NEAR(meter(hud, game::TAG_BUTTON_CARE)->getPercentage(), 52.0f, 1e-3);
    EXPECT_TRUE(percentLabel(hud, game::TAG_BUTTON_CARE)->isVisible());
    EXPECT_EQ(percentLabel(hud, game::TAG_BUTTON_CARE)->getOpacity(), 255);
    // The frame's bonus reaches the store on the next frame.
    EXPECT_NEAR(harness.getFloat("View112"), 51.9f, 1e-3);
    // Ending the stroke leaves the meter at 52.0, and the single frame below brings the store, a
    // tenth behind, up to it.
    isPetContinue = false;
    harness.frames(1);
    EXPECT_NEAR(harness.getFloat("View112"), 52.0f, 1e-3);
}

TEST(HUDLayerNeeds, NothingIsStoredOrDecayedUnderAPushedSceneUntilItIsPopped)
{
    Harness harness;
    game::HUDLayer* hud = runBar(harness);
    ASSERT_NE(hud, nullptr);
    harness.seconds(20.0);
    engine::Director::getInstance().pushScene(engine::Scene::create());
    // The pushed scene takes over during this frame; clearing the records only afterwards keeps
    // settings written around the switch out of the check.
    harness.frames(1);
    harness.clearRecords();
    // Sixty seconds span two hunger periods, so a bar still counting would have stored 58.
    harness.seconds(60.0);
    EXPECT_TRUE(harness.events("setting").empty());
    EXPECT_FLOAT_EQ(harness.getFloat("View114"), 60.0f);
    EXPECT_EQ(hud->getDecaySeconds(), 20);

    engine::Director::getInstance().popScene();
    // The count resumes from 20: 24.8 seconds of the bar's own time is still short of the step,
    // and the 0.4 below carries it to 25.2.
    harness.seconds(4.8);
    EXPECT_FLOAT_EQ(harness.getFloat("View114"), 60.0f);
    harness.seconds(0.4);
    EXPECT_FLOAT_EQ(harness.getFloat("View114"), 59.0f);
    EXPECT_FALSE(harness.events("setting").empty());
}

TEST(HUDLayerNeeds, ASteadyBarRewritesNoSettingsFile)
{
    Harness harness;
    ASSERT_NE(runBar(harness), nullptr);
    // The opening values are written in these frames, so they have to be over before the first
    // look at the file.
    harness.frames(2);
    // The file is written behind the frames: what was flushed so far is in it first.
    engine::UserDefault::getInstance().waitForWrites();
    const std::string file = engine::UserDefault::getInstance().getFilePath();
    struct stat before
    {
    };
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    // Two seconds are too short for any meter to take its first decay step, so no meter value
    // changes meanwhile.
    harness.seconds(2.0);
    // Without this second wait a rewrite still under way would be missed by the stat below.
    engine::UserDefault::getInstance().waitForWrites();
    struct stat after
    {
    };
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    // Each write goes to a new file renamed over the old one, so a rewrite changes the inode.
    EXPECT_EQ(before.st_ino, after.st_ino);
    // Flushes did happen in this test, so the equal inodes are not just the result of a bar that
    // never asks for a write.
    EXPECT_GT(harness.events("flush").size(), 0u);
}
