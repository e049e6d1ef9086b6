/*
 * Runs an action on one node that acts on another, and checks that only the other node changes,
 * for how long, and that it stays valid meanwhile.
 */
#include "ActionFrames.h"

#include "actions/MoveTo.h"
#include "actions/TargetedAction.h"
#include "actions/ToggleVisibility.h"

using namespace engine;

namespace {

class TargetedActionTest : public actiontest::ActionFrames
{
};

TEST_F(TargetedActionTest, MovesTheOtherNodeForTheInnerDuration)
{
    Node* runner = addNode({5, 5});
    Node* other = addNode({0, 0});
    TargetedAction* targeted = TargetedAction::create(other, MoveTo::create(0.5f, {50, 60}));
    ASSERT_NE(targeted, nullptr);
    // The wrapper lasts as long as the action inside it.
    EXPECT_EQ(targeted->getDuration(), 0.5f);
    runner->runAction(targeted);
    const int frames = stepUntilIdle(runner);
    EXPECT_EQ(other->getPosition(), Vec2(50, 60));
    EXPECT_EQ(runner->getPosition(), Vec2(5, 5));
    // Half a second is 30 frames of 1/60 s, plus the first step at elapsed 0.
    EXPECT_EQ(frames, 31);
}

TEST_F(TargetedActionTest, InstantInnerRunsOnce)
{
    Node* runner = addNode();
    Node* other = addNode();
    runner->runAction(TargetedAction::create(other, ToggleVisibility::create()));
    step();
    EXPECT_FALSE(other->isVisible());
    // A second run would toggle the node back to visible, so still being hidden proves that it ran
    // once.
    stepUntilIdle(runner);
    EXPECT_FALSE(other->isVisible());
}

TEST_F(TargetedActionTest, KeepsTheOtherNodeAlive)
{
    Node* runner = addNode();
    Node* other = addNode({0, 0});
    runner->runAction(TargetedAction::create(other, MoveTo::create(0.2f, {10, 10})));
    // Removed and no longer held by the scene: the action's hold keeps it valid while it moves.
    other->removeFromParentAndCleanup(true);
    stepUntilIdle(runner);
    EXPECT_EQ(runner->getNumberOfRunningActions(), 0u);
}

TEST_F(TargetedActionTest, NullNodeOrActionGivesNull)
{
    // Either missing argument makes create return null, so callers have to check before running
    // the result.
    EXPECT_EQ(TargetedAction::create(nullptr, MoveTo::create(1.0f, {})), nullptr);
    EXPECT_EQ(TargetedAction::create(addNode(), nullptr), nullptr);
}

} // namespace
