/*
 * Checks that an action can take its own node out of the scene while that node's actions are being
 * stepped, both when the test holds a reference and when it does not.
 */
#include "ActionFrames.h"

#include "actions/MoveBy.h"
#include "actions/RemoveSelf.h"

using namespace engine;

namespace {

class RemoveSelfTest : public actiontest::ActionFrames
{
};

TEST_F(RemoveSelfTest, RemovesTheNodeFromItsParent)
{
    struct Case
    {
        bool cleanup;
        std::size_t actionsLeft;
    };
    // With clean-up the node's other actions stop too; without, they stay (paused, off the scene).
    const Case cases[] = {{true, 0u}, {false, 1u}};
    for (const Case& c : cases)
    {
        Node* node = addNode();
        // Keeps the node readable after the scene lets go of it; the `release` at the end of the
        // pass balances this.
        node->retain();
        // Five seconds long, so it is still unfinished after the single step.
        node->runAction(MoveBy::create(5.0f, {100, 0}));
        node->runAction(RemoveSelf::create(c.cleanup));
        step();
        EXPECT_EQ(node->getParent(), nullptr) << c.cleanup;
        EXPECT_EQ(m_scene->getChildrenCount(), 0u) << c.cleanup;
        EXPECT_FALSE(node->isRunning()) << c.cleanup;
        EXPECT_EQ(node->getNumberOfRunningActions(), c.actionsLeft) << c.cleanup;
        node->release();
    }
}

TEST_F(RemoveSelfTest, UnheldNodeIsFreedSafely)
{
    Node* node = addNode();
    node->runAction(RemoveSelf::create());
    step(2);
    EXPECT_EQ(m_scene->getChildrenCount(), 0u);
}

} // namespace
