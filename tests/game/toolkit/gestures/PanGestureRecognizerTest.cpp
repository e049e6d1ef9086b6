/*
 * Drags a finger over the stage's area and checks the three callbacks of a pan: its beginning, its
 * steps and its end. Separate vectors show which callback fired, and the harness moves the finger
 * between frames. The other tests cover a drag that starts outside and a second finger.
 */
#include "toolkit/gestures/PanGestureRecognizer.h"
#include "GestureFixtures.h"

#include <gtest/gtest.h>

using gesturetest::GestureStage;
using gesturetest::Seen;
using testsupport::Harness;

TEST(PanGestureRecognizer, ReportsTheBeginningEachStepAndTheEndOfADrag)
{
    Harness harness;
    GestureStage stage(harness);
    game::PanGestureRecognizer* pan = stage.add(game::PanGestureRecognizer::create());
    std::vector<Seen> began;
    std::vector<Seen> steps;
    std::vector<Seen> ended;
    pan->setTargetForBegan(gesturetest::recordInto(began));
    pan->setTarget(gesturetest::recordInto(steps));
    pan->setTargetForEnded(gesturetest::recordInto(ended));

    harness.down(200.0f, 200.0f);
    // The beginning is reported by the touch down itself, before any movement, so its delta is
    // zero.
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0].location, engine::Vec2(200.0f, 200.0f));
    EXPECT_EQ(began[0].delta, engine::Vec2(0.0f, 0.0f));
    harness.frames(1);
    harness.move(210.0f, 195.0f);
    harness.frames(1);
    harness.move(230.0f, 195.0f);
    ASSERT_EQ(steps.size(), 2u);
    // Each delta is measured from the previous location, not from the start: 210 - 200 = 10 and
    // 195 - 200 = -5, then 230 - 210 = 20.
    EXPECT_EQ(steps[0].delta, engine::Vec2(10.0f, -5.0f));
    EXPECT_EQ(steps[1].delta, engine::Vec2(20.0f, 0.0f));
    EXPECT_EQ(steps[1].location, engine::Vec2(230.0f, 195.0f));
    harness.frames(1);
    harness.up(230.0f, 195.0f);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].location, engine::Vec2(230.0f, 195.0f));
    EXPECT_FALSE(pan->isRecognizing());
}

TEST(PanGestureRecognizer, IgnoresADragStartingOutsideItsParent)
{
    Harness harness;
    GestureStage stage(harness);
    game::PanGestureRecognizer* pan = stage.add(game::PanGestureRecognizer::create());
    std::vector<Seen> seen;
    pan->setTargetForBegan(gesturetest::recordInto(seen));
    pan->setTarget(gesturetest::recordInto(seen));
    pan->setTargetForEnded(gesturetest::recordInto(seen));
    // The drag starts at x = 50, left of the area, and ends inside it, so entering the area does
    // not begin a pan. All three callbacks share one vector, which must stay empty.
    harness.drag(50.0f, 200.0f, 300.0f, 200.0f, 0.2);
    EXPECT_TRUE(seen.empty());
}

TEST(PanGestureRecognizer, ASecondFingerDuringADragEndsTheRecognitionUnclaimed)
{
    Harness harness;
    GestureStage stage(harness);
    game::PanGestureRecognizer* pan = stage.add(game::PanGestureRecognizer::create());
    std::vector<Seen> began;
    pan->setTargetForBegan(gesturetest::recordInto(began));
    harness.down(200.0f, 200.0f, 0);
    harness.frames(1);
    // The second finger also lands inside the area. It begins no pan of its own, and it stops the
    // running one although the first finger is still down.
    harness.down(300.0f, 300.0f, 1);
    EXPECT_EQ(began.size(), 1u);
    EXPECT_FALSE(pan->isRecognizing());
}
