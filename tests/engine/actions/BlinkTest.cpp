/*
 * Blinks a node and watches its visibility frame by frame, once to the natural end and once
 * stopped midway.
 */
#include "ActionFrames.h"

#include "actions/Blink.h"

using namespace engine;

namespace {

class BlinkTest : public actiontest::ActionFrames
{
};

TEST_F(BlinkTest, TogglesAndRestoresTheStartVisibility)
{
    for (const bool visible : {true, false})
    {
        Node* node = addNode();
        node->setVisible(visible);
        node->runAction(Blink::create(1.0f, 3));
        int changes = 0;
        bool last = visible;
        while (node->getNumberOfRunningActions() > 0)
        {
            step();
            if (node->isVisible() != last)
                ++changes;
            last = node->isVisible();
        }
        EXPECT_EQ(node->isVisible(), visible) << visible;
        // Three hide-show cycles.
        EXPECT_GE(changes, 5) << visible;
    }
}

TEST_F(BlinkTest, StoppedEarlyLeavesTheVisibilityAsItWas)
{
    Node* node = addNode();
    node->runAction(Blink::create(1.0f, 1));
    // The first half of the only slice is hidden.
    step(10);
    ASSERT_FALSE(node->isVisible());
    // Stopping does not bring back the starting visibility: the node stays hidden, as it was when
    // stopped.
    node->stopAllActions();
    step();
    EXPECT_FALSE(node->isVisible());
}

} // namespace
