/*
 * Runs the scale, bounce and move effects on bare nodes and samples the nodes frame by frame to
 * see where each effect passes and where it ends. Effects are started on a node already in the
 * stage and advance only when the harness steps frames. Their actions carry tags, through which
 * the tests find a running one. Some pulses work with absolute scales and one is relative to the
 * scale the node had, so start scales other than 1 are used to tell them apart.
 */
#include "toolkit/EffectHelpers.h"
#include "ToolkitFixtures.h"
#include "toolkit/ToolkitTags.h"

#include <gtest/gtest.h>

#include <algorithm>

using toolkittest::Stage;

namespace {

engine::Node* addNode(Stage& stage, float scale)
{
    engine::Node* node = engine::Node::create();
    node->setScale(scale);
    stage.layer->addChild(node);
    return node;
}

struct Range
{
    // The bounds start the wrong way round, so the first sample replaces both.
    float low = 1e9f;
    float high = -1e9f;
};

/// The x scales the node passes through over the seconds.
Range scalesOver(Stage& stage, const engine::Node* node, double seconds)
{
    Range range;
    // Adding 0.5 before the cast rounds to the nearest frame: 0.3 s is 18 frames even if the
    // product lands just below 18. The scale before the first frame is not sampled.
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0 + 0.5); ++frame)
    {
        stage.harness.frames(1);
        range.low = std::min(range.low, node->getScaleX());
        range.high = std::max(range.high, node->getScaleX());
    }
    return range;
}

} // namespace

TEST(EffectHelpers, APulseOnceEndsAtTheScreenScaleFactorWhateverTheScaleBefore)
{
    Stage stage;
    engine::Node* node = addNode(stage, 0.8f);
    game::ScaleInOutEffectOnce(node);
    EXPECT_NE(node->getActionByTag(game::TAG_SCALE_PULSE), nullptr);
    const Range range = scalesOver(stage, node, 0.5);
    EXPECT_FLOAT_EQ(range.high, 1.1f);
    EXPECT_EQ(node->getScaleX(), 1.0f);
    EXPECT_EQ(node->getScaleY(), 1.0f);
    // The pulse is finite and must have removed itself within the half second.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(EffectHelpers, TheEndlessPulseKeepsGoingBetweenAbsoluteScales)
{
    Stage stage;
    engine::Node* node = addNode(stage, 0.5f);
    game::ScaleInOutEffect(node);
    // The way from 0.5 up to the pulse's own range is skipped here; sampled, it would pull the low
    // bound under 1.0.
    stage.harness.seconds(2.0);
    const Range range = scalesOver(stage, node, 3.0);
    EXPECT_FLOAT_EQ(range.low, 1.0f);
    EXPECT_FLOAT_EQ(range.high, 1.1f);
    EXPECT_NE(node->getActionByTag(game::TAG_SCALE_PULSE), nullptr);
}

TEST(EffectHelpers, TheDelayedPulseIsRelativeAndNotStartedTwice)
{
    Stage stage;
    engine::Node* node = addNode(stage, 0.5f);
    game::ScaleInOutEffect(node, 0.3f);
    // A pulse already running makes this call do nothing. Had it replaced the first, its zero
    // delay would move the scale during the 0.3 s checked below.
    game::ScaleInOutEffect(node, 0.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    const Range waiting = scalesOver(stage, node, 0.3);
    EXPECT_EQ(waiting.high, 0.5f);
    const Range pulsing = scalesOver(stage, node, 3.0);
    EXPECT_FLOAT_EQ(pulsing.low, 0.5f);
    // The pulse adds 0.1 to the starting 0.5. An absolute pulse would reach 1.1, and one
    // multiplying by 1.1 would stop at 0.55.
    EXPECT_FLOAT_EQ(pulsing.high, 0.6f);
}

TEST(EffectHelpers, TheTapBounceEndsAtTheScreenScaleFactor)
{
    Stage stage;
    engine::Node* node = addNode(stage, 0.8f);
    game::TapEffect(node);
    EXPECT_NE(node->getActionByTag(game::TAG_TAP_BOUNCE), nullptr);
    stage.harness.seconds(0.45);
    EXPECT_EQ(node->getScaleX(), 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(EffectHelpers, MoveEffectsWaitThenMove)
{
    Stage stage;
    engine::Node* node = addNode(stage, 1.0f);
    node->setPosition(10.0f, 10.0f);
    game::MoveToPositionEffect(node, {200.0f, 300.0f}, 0.5f);
    EXPECT_NE(node->getActionByTag(game::TAG_MOVE_EFFECT), nullptr);
    // Just short of the 0.5 s delay, so the node must not have moved at all.
    stage.harness.seconds(0.45);
    EXPECT_EQ(node->getPosition(), engine::Vec2(10.0f, 10.0f));
    stage.harness.seconds(1.1);
    EXPECT_EQ(node->getPosition(), engine::Vec2(200.0f, 300.0f));
}

TEST(EffectHelpers, AToolGoesBackThenIsParkedAndItsRestingCopyShows)
{
    Stage stage;
    engine::Node* tool = addNode(stage, 1.0f);
    engine::Node* copy = addNode(stage, 1.0f);
    // The copy starts hidden, so that seeing it later can only be the effect's work.
    copy->setVisible(false);
    game::ToolBackToPositionEffect(tool, copy, {100.0f, 100.0f}, 0.2f);
    stage.harness.seconds(1.1);
    EXPECT_FALSE(copy->isVisible());
    EXPECT_NEAR(tool->getPositionX(), 100.0f, 2.0f);
    stage.harness.seconds(0.2);
    // Parking puts the tool far outside the window instead of hiding it. The copy appears no
    // earlier than the tool has reached its place, so the player does not see two tools during the
    // move.
    EXPECT_EQ(tool->getPosition(), engine::Vec2(200000.0f, 200000.0f));
    EXPECT_TRUE(copy->isVisible());
}
