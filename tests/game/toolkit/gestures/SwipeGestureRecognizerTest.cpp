/*
 * Drags strokes of different length, slant and direction and checks which of them are reported as
 * swipes. The accepted directions are a bit mask that starts at 0, so nothing is reported until
 * setDirection is called. Each case has its own harness and stage, so no touch carries over to the
 * next.
 */
#include "toolkit/gestures/SwipeGestureRecognizer.h"
#include "GestureFixtures.h"

#include <gtest/gtest.h>

using gesturetest::GestureStage;
using gesturetest::Seen;
using testsupport::Harness;

TEST(SwipeGestureRecognizer, ReportsLevelStrokesOfSixtyPointsInAnAcceptedDirection)
{
    constexpr int kRight = game::SwipeGesture::kDirectionRight;
    constexpr int kLeft = game::SwipeGesture::kDirectionLeft;
    constexpr int kUp = game::SwipeGesture::kDirectionUp;
    constexpr int kDown = game::SwipeGesture::kDirectionDown;
    struct Case
    {
        const char* what;
        int accepted;
        float dx;
        float dy;
        int reported; // 0: nothing
    };
    // The rows sit close to the limits: a length of 60 is enough and 59 is not, a drift of 20 is
    // accepted and 21 is not. A vertical stroke has no level length at all, so it is not reported
    // even with up in the mask.
    const Case cases[] = {
        {"right", kRight | kLeft, 80.0f, 10.0f, kRight},
        {"left", kRight | kLeft, -60.0f, -20.0f, kLeft},
        {"default mask", 0, 80.0f, 0.0f, 0},
        {"right not accepted", kLeft, 80.0f, 0.0f, 0},
        {"too short", kRight | kLeft, 59.0f, 0.0f, 0},
        {"drifting 21 points", kRight | kLeft, 100.0f, 21.0f, 0},
        {"up is never reached", kUp | kDown, 0.0f, 100.0f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Harness harness;
        GestureStage stage(harness);
        game::SwipeGestureRecognizer* swipe = stage.add(game::SwipeGestureRecognizer::create());
        EXPECT_EQ(swipe->getDirection(), 0);
        swipe->setDirection(c.accepted);
        std::vector<Seen> seen;
        swipe->setTarget(gesturetest::recordInto(seen));
        harness.drag(250.0f, 250.0f, 250.0f + c.dx, 250.0f + c.dy, 0.2);
        ASSERT_EQ(seen.size(), c.reported != 0 ? 1u : 0u);
        if (c.reported != 0)
        {
            EXPECT_EQ(seen[0].kind, c.reported);
            // The location is where the stroke started, not where it ended.
            EXPECT_EQ(seen[0].location, engine::Vec2(250.0f, 250.0f));
        }
        EXPECT_FALSE(swipe->isRecognizing());
    }
}

TEST(SwipeGestureRecognizer, AcceptsStrokesThatStartAnywhere)
{
    Harness harness;
    GestureStage stage(harness);
    game::SwipeGestureRecognizer* swipe = stage.add(game::SwipeGestureRecognizer::create());
    swipe->setDirection(game::SwipeGesture::kDirectionRight);
    std::vector<Seen> seen;
    swipe->setTarget(gesturetest::recordInto(seen));
    // (600, 700) lies outside the area, which ends at 500; unlike a pan or a long press, a swipe
    // need not start within its parent.
    harness.drag(600.0f, 700.0f, 700.0f, 700.0f, 0.1);
    EXPECT_EQ(seen.size(), 1u);
}
