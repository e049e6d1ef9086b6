/*
 * Moves nodes along cubic curves and compares positions at the start, halfway and at the end, for
 * relative, absolute and reversed paths.
 */
#include "ActionFrames.h"

#include "actions/BezierBy.h"
#include "actions/BezierTo.h"

using namespace engine;

namespace {

class BezierByTest : public actiontest::ActionFrames
{
};

TEST_F(BezierByTest, FollowsTheCubicToItsEnd)
{
    Node* node = addNode({10, 20});
    // The end point comes first in the configuration, followed by the two control points, all
    // relative to the start.
    node->runAction(BezierBy::create(1.0f, {{100, 0}, {0, 100}, {100, 100}}));
    // This step only starts the action, so the 30 after it reach exactly half of the second.
    step();
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));
    // Halfway the cubic through (0,0), (0,100), (100,100), (100,0) is at (50, 75).
    step(30);
    EXPECT_NEAR(node->getPositionX(), 60, 0.2);
    EXPECT_NEAR(node->getPositionY(), 95, 0.1);
    stepUntilIdle(node);
    EXPECT_EQ(node->getPosition(), Vec2(110, 20));
}

TEST_F(BezierByTest, BezierToEndsOnItsAbsoluteEnd)
{
    Node* node = addNode({10.3f, 20.7f});
    node->runAction(BezierTo::create(0.5f, {{300.1f, 400.9f}, {10, 200}, {300, 200}}));
    stepUntilIdle(node);
    EXPECT_EQ(node->getPosition(), Vec2(300.1f, 400.9f));
}

TEST_F(BezierByTest, ReverseTravelsBackToTheStart)
{
    Node* node = addNode({10, 20});
    BezierBy* path = BezierBy::create(0.5f, {{100, 40}, {0, 100}, {100, 100}});
    BezierBy* back = path->reverse();
    // Keeps the reversed path alive through the frames of the forward run.
    back->retain();
    node->runAction(path);
    stepUntilIdle(node);
    node->runAction(back);
    back->release();
    // One starting step plus 15 of the 30 frames.
    step(16);
    // Halfway back is where the forward path was halfway.
    EXPECT_NEAR(node->getPositionX(), 60, 0.5);
    EXPECT_NEAR(node->getPositionY(), 100, 0.5);
    stepUntilIdle(node);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3);
}

} // namespace
