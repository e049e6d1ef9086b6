/*
 * Runs jump actions on nodes in a live scene and checks where the node is frame by frame: the
 * arc's peak, the landing points between hops, and the sum with a second action. A new action's
 * first step is at elapsed 0, so `step(31)` puts a one-second action at 30/60 s, exactly its
 * middle.
 */
#include "ActionFrames.h"

#include "actions/JumpBy.h"
#include "actions/JumpTo.h"
#include "actions/MoveBy.h"

#include <algorithm>
#include <functional>

using namespace engine;

namespace {

class JumpByTest : public actiontest::ActionFrames
{
};

TEST_F(JumpByTest, LandsOnTheGroundLineAndPeaksAtTheHeight)
{
    struct Case
    {
        const char* name;
        std::function<Action*()> make;
    };
    // From (20, 30): one hop of 80 to (220, 30).
    const Case cases[] = {
        {"JumpBy",
         [] {
             return JumpBy::create(1.0f, {200, 0}, 80, 1);
         }},
        {"JumpTo",
         [] {
             return JumpTo::create(1.0f, {220, 30}, 80, 1);
         }},
    };
    for (const Case& c : cases)
    {
        Node* node = addNode({20, 30});
        node->runAction(c.make());
        float peak = 0;
        // Stepped by hand rather than with `stepUntilIdle`, because the height must be sampled
        // after each frame. The apex is 30 + 80 = 110.
        while (node->getNumberOfRunningActions() > 0)
        {
            step();
            peak = std::max(peak, node->getPositionY());
        }
        EXPECT_EQ(node->getPosition(), Vec2(220, 30)) << c.name;
        EXPECT_NEAR(peak, 110, 0.05) << c.name;
    }
}

TEST_F(JumpByTest, EachHopTouchesTheLineFromStartToEnd)
{
    Node* node = addNode({0, 0});
    // Each hop lasts half a second, so the first one lands at 50 of 100 across and 30 of 60 up.
    node->runAction(JumpBy::create(1.0f, {100, 60}, 40, 2));
    // Halfway through two hops the node is back on the line, half the way along.
    step(31);
    EXPECT_NEAR(node->getPositionX(), 50, 0.2);
    EXPECT_NEAR(node->getPositionY(), 30, 0.5);
    stepUntilIdle(node);
    EXPECT_EQ(node->getPosition(), Vec2(100, 60));
}

TEST_F(JumpByTest, StacksWithAMove)
{
    Node* node = addNode({0, 0});
    node->runAction(JumpBy::create(1.0f, {0, 0}, 50, 1));
    node->runAction(MoveBy::create(1.0f, {100, 10}));
    step(31);
    // The jump is at its apex of 50 while the move has added half of (100, 10), which gives (50,
    // 55).
    EXPECT_NEAR(node->getPositionX(), 50, 0.2);
    EXPECT_NEAR(node->getPositionY(), 55, 0.1);
    stepUntilIdle(node);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-3);
}

} // namespace
