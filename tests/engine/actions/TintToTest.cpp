/*
 * Plays colour tints on a node and checks the blend halfway, the end colour and the limits of a
 * channel.
 */
#include "ActionFrames.h"

#include "actions/TintBy.h"
#include "actions/TintTo.h"

using namespace engine;

namespace {

class TintToTest : public actiontest::ActionFrames
{
};

TEST_F(TintToTest, TintsFromTheStartColourToItsEnd)
{
    Node* node = addNode();
    node->setColor({200, 0, 100});
    node->runAction(TintTo::create(1.0f, 0, 255, 100));
    step(31);
    EXPECT_NEAR(node->getColor().r, 100, 1);
    EXPECT_NEAR(node->getColor().g, 128, 1);
    EXPECT_EQ(node->getColor().b, 100);
    stepUntilIdle(node);
    EXPECT_EQ(node->getColor(), Color3B(0, 255, 100));
}

TEST_F(TintToTest, TintByShiftsEachChannelAndStopsAtItsLimits)
{
    Node* node = addNode();
    node->setColor({200, 50, 10});
    node->runAction(TintBy::create(0.3f, 100, -20, -30));
    stepUntilIdle(node);
    // 200 + 100 is held at 255 and 10 - 30 at 0; plain byte arithmetic would wrap them to 44 and
    // 236.
    EXPECT_EQ(node->getColor(), Color3B(255, 30, 0));
}

} // namespace
