#include "toolkit/gestures/PinchGestureRecognizer.h"
#include "GestureFixtures.h"

#include <gtest/gtest.h>

using gesturetest::GestureStage;
using gesturetest::Seen;
using testsupport::Harness;

namespace {

/// Two fingers at 200 and 300 on a line, then `steps` frames in which each moves `step` points outwards
/// (negative: inwards), the left one first.
std::vector<Seen> pinch(Harness& harness, float step, int steps, float secondFingerY = 250.0f)
{
    GestureStage stage(harness);
    game::PinchGestureRecognizer* recognizer = stage.add(game::PinchGestureRecognizer::create());
    std::vector<Seen> seen;
    recognizer->setTarget(gesturetest::recordInto(seen));
    harness.down(200.0f, 250.0f, 0);
    harness.down(300.0f, secondFingerY, 1);
    for (int i = 1; i <= steps; ++i)
    {
        harness.frames(1);
        harness.move(200.0f - step * i, 250.0f, 0);
        harness.move(300.0f + step * i, secondFingerY, 1);
    }
    harness.frames(1);
    harness.up(200.0f - step * steps, 250.0f, 0);
    harness.up(300.0f + step * steps, secondFingerY, 1);
    return seen;
}

} // namespace

TEST(PinchGestureRecognizer, SpreadingFingersReportOpenFromTheirSecondMovementOn)
{
    Harness harness;
    const std::vector<Seen> seen = pinch(harness, 5.0f, 3);
    // The first movement of both fingers only measures; each later finger step reports.
    ASSERT_EQ(seen.size(), 4u);
    for (const Seen& s : seen)
        EXPECT_EQ(s.kind, game::PinchGesture::kPinchOpen);
}

TEST(PinchGestureRecognizer, ClosingFingersReportClose)
{
    Harness harness;
    const std::vector<Seen> seen = pinch(harness, -5.0f, 3);
    ASSERT_FALSE(seen.empty());
    for (const Seen& s : seen)
        EXPECT_EQ(s.kind, game::PinchGesture::kPinchClose);
}

TEST(PinchGestureRecognizer, StepsUnderTwoPointsReportNothing)
{
    Harness harness;
    EXPECT_TRUE(pinch(harness, 1.5f, 6).empty());
}

TEST(PinchGestureRecognizer, OneFingerAloneOrStartingOutsideNeverPinches)
{
    Harness harness;
    // The second finger starts outside the watched area, so it is not part of the pinch.
    EXPECT_TRUE(pinch(harness, 5.0f, 3, 550.0f).empty());
}
