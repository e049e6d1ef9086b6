/*
 * Sends taps to a recognizer on the stage's area and checks when they count as a single or a
 * double tap. The helper sets the number of taps and the callback; the tests then vary how far the
 * finger moves within a tap and how far apart two taps are.
 */
#include "toolkit/gestures/TapGestureRecognizer.h"
#include "GestureFixtures.h"

#include <gtest/gtest.h>

using gesturetest::GestureStage;
using gesturetest::Seen;
using testsupport::Harness;

namespace {

// The callback holds a reference to seen, so the vector must outlive every touch sent to the
// recognizer.
game::TapGestureRecognizer* tapRecognizer(GestureStage& stage, unsigned taps, std::vector<Seen>& seen)
{
    game::TapGestureRecognizer* tap = stage.add(game::TapGestureRecognizer::create());
    tap->setNumberOfTapsRequired(taps);
    tap->setTarget(gesturetest::recordInto(seen));
    return tap;
}

} // namespace

TEST(TapGestureRecognizer, OneTapIsReportedAtItsTouchDown)
{
    Harness harness;
    GestureStage stage(harness);
    std::vector<Seen> seen;
    game::TapGestureRecognizer* tap = tapRecognizer(stage, 1, seen);
    EXPECT_EQ(tap->getNumberOfTapsRequired(), 1u);
    harness.down(200.0f, 200.0f);
    harness.frames(1);
    // Lifting 15 points away still makes a tap, and the location stays that of the touch down, x =
    // 200.
    harness.up(215.0f, 200.0f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].location, engine::Vec2(200.0f, 200.0f));
    EXPECT_FALSE(tap->isRecognizing());
}

TEST(TapGestureRecognizer, ATouchThatMovesMoreThanTwentyPointsIsNoTap)
{
    Harness harness;
    GestureStage stage(harness);
    std::vector<Seen> seen;
    tapRecognizer(stage, 1, seen);
    harness.down(200.0f, 200.0f);
    harness.frames(1);
    // 21 points is just over the limit of 20.
    harness.up(221.0f, 200.0f);
    EXPECT_TRUE(seen.empty());
}

TEST(TapGestureRecognizer, ADoubleTapIsReportedAfterTheSecondTapWithinTwentyPoints)
{
    Harness harness;
    GestureStage stage(harness);
    std::vector<Seen> seen;
    tapRecognizer(stage, 2, seen);
    harness.tap(200.0f, 200.0f);
    EXPECT_TRUE(seen.empty());
    harness.seconds(0.2);
    // This tap is 10 across and 5 up from the first, about 11.2 points away, so it completes the
    // pair and gives the report its location.
    harness.tap(210.0f, 205.0f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].location, engine::Vec2(210.0f, 205.0f));
}

TEST(TapGestureRecognizer, ATapFarFromTheLastOneStartsTheCountAgain)
{
    Harness harness;
    GestureStage stage(harness);
    std::vector<Seen> seen;
    tapRecognizer(stage, 2, seen);
    harness.tap(200.0f, 200.0f);
    harness.seconds(0.2);
    // 100 points from the first tap, so this one counts as the first of a new pair.
    harness.tap(300.0f, 200.0f);
    EXPECT_TRUE(seen.empty());
    harness.seconds(0.2);
    // 5 points from the tap at 300, which makes it the second of that pair.
    harness.tap(305.0f, 200.0f);
    EXPECT_EQ(seen.size(), 1u);
}
