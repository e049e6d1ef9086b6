/*
 * Presses, holds and lifts a finger in simulated time to find when a long press is reported. The
 * recognizer sits on the stage's area, which spans 100 to 500 on both axes, and its reports are
 * collected in a vector. The tests vary the drift, the holding time, the required duration and the
 * starting point.
 */
#include "toolkit/gestures/LongPressGestureRecognizer.h"
#include "GestureFixtures.h"

#include <gtest/gtest.h>

using gesturetest::GestureStage;
using gesturetest::Seen;
using testsupport::Harness;

TEST(LongPressGestureRecognizer, AStillPressOfHalfASecondIsReportedOnceAtTheCurrentLocation)
{
    struct Case
    {
        const char* what;
        float drift;    // points moved after the touch down
        double holdFor; // seconds before the release
        bool reported;
    };
    // The holds of 0.4 and 0.6 s lie on either side of the default 0.5 s, and the drifts of 15 and
    // 25 points on either side of the movement allowed.
    const Case cases[] = {{"still", 0.0f, 0.6, true},
                          {"drifting 15 points", 15.0f, 0.6, true},
                          {"drifting 25 points", 25.0f, 0.6, false},
                          {"released at 0.4 s", 0.0f, 0.4, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Harness harness;
        GestureStage stage(harness);
        game::LongPressGestureRecognizer* press = stage.add(game::LongPressGestureRecognizer::create());
        EXPECT_FLOAT_EQ(press->getMinimumPressDuration(), 0.5f);
        std::vector<Seen> seen;
        press->setTarget(gesturetest::recordInto(seen));

        harness.down(200.0f, 200.0f);
        harness.frames(1);
        harness.move(200.0f + c.drift, 200.0f);
        harness.seconds(c.holdFor);
        harness.up(200.0f + c.drift, 200.0f);
        // Time runs on after the release, so a press reported late, or a second time, would still
        // be counted.
        harness.seconds(1.0);
        ASSERT_EQ(seen.size(), c.reported ? 1u : 0u);
        if (c.reported)
        {
            // The drifting press is reported at x = 215, where the finger is, and not at 200,
            // where it came down.
            EXPECT_EQ(seen[0].location, engine::Vec2(200.0f + c.drift, 200.0f));
        }
        EXPECT_FALSE(press->isRecognizing());
    }
}

TEST(LongPressGestureRecognizer, ReportsWhenTheDurationEndsNotWhenTheFingerLifts)
{
    Harness harness;
    GestureStage stage(harness);
    game::LongPressGestureRecognizer* press = stage.add(game::LongPressGestureRecognizer::create());
    press->setMinimumPressDuration(1.0f);
    std::vector<Seen> seen;
    press->setTarget(gesturetest::recordInto(seen));
    harness.down(300.0f, 300.0f);
    harness.seconds(0.95);
    EXPECT_TRUE(seen.empty());
    // 0.95 + 0.1 s passes the required second while the finger is still down, so the report cannot
    // come from a release.
    harness.seconds(0.1);
    EXPECT_EQ(seen.size(), 1u);
}

TEST(LongPressGestureRecognizer, IgnoresAPressOutsideItsParent)
{
    Harness harness;
    GestureStage stage(harness);
    game::LongPressGestureRecognizer* press = stage.add(game::LongPressGestureRecognizer::create());
    std::vector<Seen> seen;
    press->setTarget(gesturetest::recordInto(seen));
    // x = 600 is beyond the area's right edge at 500, while y = 200 is within it.
    harness.down(600.0f, 200.0f);
    harness.seconds(1.0);
    harness.up(600.0f, 200.0f);
    EXPECT_TRUE(seen.empty());
}
