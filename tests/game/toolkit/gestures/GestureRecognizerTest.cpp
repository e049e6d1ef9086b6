/*
 * Checks what the recognizers share, using a tap recognizer as the example: the geometry taken
 * from the parent, the choice of callback, and the hiding of touches from later listeners. Each
 * test puts the recognizer on the stage's area and sends it taps at (200, 200), or reads its box.
 */
#include "GestureFixtures.h"
#include "toolkit/gestures/TapGestureRecognizer.h"

#include <gtest/gtest.h>

using gesturetest::GestureStage;
using gesturetest::Seen;
using testsupport::Harness;

namespace {

// Counts calls made through an object and member function pair, the other way to receive gestures
// besides a function object.
class Target : public engine::Ref
{
public:
    void onGesture(game::Gesture*) { ++calls; }
    int calls = 0;
};

} // namespace

TEST(GestureRecognizer, TakesItsParentsSizePositionAndBox)
{
    Harness harness;
    GestureStage stage(harness);
    game::TapGestureRecognizer* tap = stage.add(game::TapGestureRecognizer::create());
    EXPECT_EQ(tap->getContentSize(), engine::Size(400.0f, 400.0f));
    EXPECT_EQ(tap->getPosition(), engine::Vec2(100.0f, 100.0f));
    EXPECT_TRUE(tap->getBounds().equals(engine::Rect(100.0f, 100.0f, 400.0f, 400.0f)));
    EXPECT_FALSE(tap->getCancelsTouchesInView());
}

TEST(GestureRecognizer, AFunctionObjectTakesPrecedenceOverATargetPair)
{
    Harness harness;
    GestureStage stage(harness);
    game::TapGestureRecognizer* tap = stage.add(game::TapGestureRecognizer::create());
    Target target;
    tap->setTarget(&target, &Target::onGesture);
    harness.tap(200.0f, 200.0f);
    EXPECT_EQ(target.calls, 1);

    std::vector<Seen> seen;
    tap->setTarget(gesturetest::recordInto(seen));
    harness.seconds(0.1);
    harness.tap(200.0f, 200.0f);
    EXPECT_EQ(seen.size(), 1u);
    // The pair was never removed, yet its count stays at 1: the second tap went to the function
    // object alone.
    EXPECT_EQ(target.calls, 1);
}

TEST(GestureRecognizer, CancellingTouchesHidesARecognizedTapsEndFromLaterListeners)
{
    for (bool cancels : {false, true})
    {
        SCOPED_TRACE(cancels);
        Harness harness;
        GestureStage stage(harness);
        game::TapGestureRecognizer* tap = stage.add(game::TapGestureRecognizer::create());
        std::vector<Seen> seen;
        tap->setTarget(gesturetest::recordInto(seen));
        tap->setCancelsTouchesInView(cancels);
        // This listener has fixed priority 1, so it runs after the recognizer and sees the touch
        // end only if the recognizer lets it through.
        const int* laterEnds = stage.countLaterEnds();
        harness.tap(200.0f, 200.0f);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].cancels, cancels);
        EXPECT_EQ(*laterEnds, cancels ? 0 : 1);
    }
}
