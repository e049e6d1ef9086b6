/*
 * Checks where position actions leave a node, alone and when several change the position at once.
 * A lone `MoveTo` must hit its target exactly, while overlapping moves each add their own change
 * to whatever the position is by then, so those ends are compared with a tolerance.
 */
#include "ActionFrames.h"

#include "actions/MoveBy.h"
#include "actions/MoveTo.h"

using namespace engine;

namespace {

class MoveToTest : public actiontest::ActionFrames
{
};

TEST_F(MoveToTest, EndsExactlyOnTarget)
{
    struct Case
    {
        Vec2 start;
        Vec2 target;
    };
    // The fractional pairs matter because start + (target - start) can round to something other
    // than the target in float.
    const Case cases[] = {
        {{0, 0}, {100, 200}},
        {{0.1f, 1000.3f}, {1000.3f, 0.1f}},
        {{384.7f, 512.3f}, {-33.3f, 1023.9f}},
    };
    for (const Case& c : cases)
    {
        Node* node = addNode(c.start);
        node->runAction(MoveTo::create(0.5f, c.target));
        stepUntilIdle(node);
        EXPECT_EQ(node->getPosition(), c.target) << c.target.x << "," << c.target.y;
    }
}

TEST_F(MoveToTest, ZeroDurationLandsAtItsSecondStep)
{
    Node* node = addNode({10, 10});
    node->runAction(MoveTo::create(0.0f, {50, 60}));
    // The first step is at elapsed 0 and leaves the node at its start, even with no duration.
    step();
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    step();
    EXPECT_EQ(node->getPosition(), Vec2(50, 60));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(MoveToTest, OverlappingMovesAddUp)
{
    Node* node = addNode({10, 20});
    node->runAction(MoveTo::create(1.0f, {110, 20}));
    step(20);
    node->runAction(MoveBy::create(0.5f, {0, 50}));
    node->runAction(MoveBy::create(0.25f, {-30, 0}));
    // The first move is worth +100 in x from 10, so the end is 10 + 100 - 30 = 80 and 20 + 50 =
    // 70.
    stepUntilIdle(node);
    EXPECT_NEAR(node->getPositionX(), 80, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 70, 1e-3);
}

TEST_F(MoveToTest, PositionSetDuringMoveShiftsItsEnd)
{
    Node* node = addNode({0, 0});
    node->runAction(MoveTo::create(1.0f, {100, 0}));
    step(30);
    // The shift of (15, -40) is carried to the end: 100 + 15 = 115 and 0 - 40 = -40.
    node->setPosition(node->getPosition() + Vec2(15, -40));
    stepUntilIdle(node);
    EXPECT_NEAR(node->getPositionX(), 115, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -40, 1e-3);
}

TEST_F(MoveToTest, MoveByAndItsReverseComeBack)
{
    Node* node = addNode({5, 5});
    MoveBy* move = MoveBy::create(0.3f, {40, -25});
    node->runAction(move->reverse());
    node->runAction(move);
    stepUntilIdle(node);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 5, 1e-4);
}

} // namespace
