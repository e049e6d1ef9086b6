/*
 * Runs the instant actions that set a node's local z-order, global z-order and tag, each built
 * from an unsigned 32-bit value. A node on the stage's layer runs the action, one frame passes,
 * and the node's own getters show the result.
 */
#include "toolkit/ZorderLocalAction.h"
#include "ToolkitFixtures.h"
#include "actions/Sequence.h"
#include "toolkit/TagChangeAction.h"
#include "toolkit/ZorderGlobalAction.h"

#include <gtest/gtest.h>

#include <cstdint>

using toolkittest::Stage;

TEST(ZorderLocalAction, AValueWhoseSignedReadingIsNegativeSetsThatZOrder)
{
    Stage stage;
    engine::Node* node = engine::Node::create();
    stage.layer->addChild(node, 5);
    // 2^32 - 10 has the same 32 bits as -10, so the value has to be read as signed before it is
    // used.
    const std::uint32_t value = 4294967286u; // -10
    game::ZorderLocalAction* action = game::ZorderLocalAction::create(value);
    EXPECT_EQ(action->getFileName(), value);
    EXPECT_EQ(action->getDuration(), 0.0f);
    node->runAction(action);
    stage.harness.frames(1);
    EXPECT_EQ(node->getLocalZOrder(), -10);
    EXPECT_EQ(stage.layer->getChildren().front(), node);
}

TEST(ZorderLocalAction, TheGlobalAndTagActionsSetTheirValueInASequence)
{
    Stage stage;
    engine::Node* node = engine::Node::create();
    stage.layer->addChild(node);
    const std::uint32_t global = 7;
    const std::uint32_t tag = 4321;
    node->runAction(
        engine::Sequence::create(game::ZorderGlobalAction::create(global), game::TagChangeAction::create(tag)));
    // One frame is enough for both steps, and the finished sequence has left the node by its end.
    stage.harness.frames(1);
    EXPECT_EQ(node->getGlobalZOrder(), 7.0f);
    EXPECT_EQ(node->getTag(), 4321);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}
