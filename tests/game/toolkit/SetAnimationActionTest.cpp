/*
 * Runs the action that starts an animation on a skeleton and checks that it takes effect at its
 * own step of a sequence, replacing what track 0 was playing and had queued. The skeleton is
 * handed over at creation, so the node running the action can be a different one.
 */
#include "toolkit/SetAnimationAction.h"
#include "ToolkitFixtures.h"
#include "actions/CallFunc.h"
#include "actions/Sequence.h"
#include "skeleton/Animation.h"
#include "skeleton/TrackEntry.h"

#include <gtest/gtest.h>

using game::SetAnimationAction;
using toolkittest::Stage;

TEST(SetAnimationAction, ReplacesTrackZeroAndItsQueueAtItsPlaceInTheSequence)
{
    Stage stage;
    game::SkeletonAnimation* rig = stage.addRig();
    rig->setAnimation(0, "Idle", true);
    // Gives track 0 a queued entry, which the action must throw away.
    rig->addAnimation(0, "Wave", false);
    std::string seenByCallback;
    engine::Node* other = engine::Node::create();
    stage.layer->addChild(other);
    // Both steps are instant and run in the same frame. The callback sees Turn only if the
    // animation is set right at its step, not later in the frame.
    other->runAction(engine::Sequence::create(
        SetAnimationAction::create(rig, "Turn", false),
        engine::CallFunc::create([&] { seenByCallback = rig->getCurrent(0)->getAnimation().getName(); })));
    stage.harness.frames(1);
    EXPECT_EQ(seenByCallback, "Turn");
    ASSERT_NE(rig->getCurrent(0), nullptr);
    EXPECT_EQ(rig->getCurrent(0)->getNext(), nullptr);
    EXPECT_FALSE(rig->getCurrent(0)->getLoop());
}

TEST(SetAnimationAction, AnUnknownNameIsLeftToTheSkeleton)
{
    Stage stage;
    game::SkeletonAnimation* rig = stage.addRig();
    rig->setAnimation(0, "Idle", true);
    rig->runAction(SetAnimationAction::create(rig, "No_Such_Animation", false));
    // The action passes the name on unchecked. The skeleton refuses it and Idle goes on playing,
    // so a misspelt name shows no other effect here.
    stage.harness.frames(1);
    ASSERT_NE(rig->getCurrent(0), nullptr);
    EXPECT_EQ(rig->getCurrent(0)->getAnimation().getName(), "Idle");
}
