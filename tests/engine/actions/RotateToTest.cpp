/*
 * Runs rotation actions and checks the angle halfway and at the end. `RotateTo` goes the short way
 * round, so on the way its angle may leave 0 to 360, yet it must finish on the very number it was
 * given. `RotateBy` simply adds, with no wrapping.
 */
#include "ActionFrames.h"

#include "actions/RotateBy.h"
#include "actions/RotateTo.h"

using namespace engine;

namespace {

class RotateToTest : public actiontest::ActionFrames
{
};

TEST_F(RotateToTest, TurnsTheShortWayAndEndsOnTheTarget)
{
    struct Case
    {
        float start;
        float target;
        float halfway;
    };
    // From 350 to 10 the short way is +20, so halfway is 360 and the end reads 10, not 370. From
    // 720 to 90 it is +90: halfway 765, end 90.
    const Case cases[] = {
        {350, 10, 360}, {10, 350, 0}, {-170, 170, -180}, {0, 90, 45}, {720, 90, 765},
    };
    for (const Case& c : cases)
    {
        Node* node = addNode();
        node->setRotation(c.start);
        node->runAction(RotateTo::create(1.0f, c.target));
        step(31);
        EXPECT_NEAR(node->getRotation(), c.halfway, 0.01) << c.start << " -> " << c.target;
        stepUntilIdle(node);
        EXPECT_EQ(node->getRotation(), c.target) << c.start << " -> " << c.target;
    }
}

TEST_F(RotateToTest, ThreeDimensionalTurnsEachAxisTheShortWay)
{
    Node* node = addNode();
    node->setRotation3D({10, 340, 0});
    node->runAction(RotateTo::create(1.0f, Rotation3D{350, 20, 90}));
    // At the middle x has gone 10 of its -20, y 20 of its +40 and z 45 of its +90.
    step(31);
    EXPECT_NEAR(node->getRotation3D().x, 0, 0.01);
    EXPECT_NEAR(node->getRotation3D().y, 360, 0.01);
    EXPECT_NEAR(node->getRotation3D().z, 45, 0.01);
    stepUntilIdle(node);
    EXPECT_EQ(node->getRotation3D().x, 350);
    EXPECT_EQ(node->getRotation3D().y, 20);
    EXPECT_EQ(node->getRotation3D().z, 90);
}

TEST_F(RotateToTest, TwoDimensionalTurnLeavesTheOtherAxesAlone)
{
    Node* node = addNode();
    node->setRotation3D({30, 40, 0});
    node->runAction(RotateTo::create(0.2f, 90));
    node->runAction(RotateBy::create(0.2f, 15));
    stepUntilIdle(node);
    // Exact comparison, since x and y should not be written with new values by turns about the
    // other axis.
    EXPECT_EQ(node->getRotation3D().x, 30);
    EXPECT_EQ(node->getRotation3D().y, 40);
}

TEST_F(RotateToTest, RotateByAddsToTheStartAngle)
{
    Node* node = addNode();
    node->setRotation(350);
    // More than a full turn is kept as it is: 350 + 400 = 750.
    node->runAction(RotateBy::create(0.5f, 400));
    stepUntilIdle(node);
    EXPECT_FLOAT_EQ(node->getRotation(), 750);
    node->setRotation3D({0, 10, 20});
    node->runAction(RotateBy::create(0.5f, Rotation3D{-90, 0, 180}));
    stepUntilIdle(node);
    EXPECT_FLOAT_EQ(node->getRotation3D().x, -90);
    EXPECT_FLOAT_EQ(node->getRotation3D().y, 10);
    EXPECT_FLOAT_EQ(node->getRotation3D().z, 200);
}

} // namespace
