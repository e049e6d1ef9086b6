/*
 * An AddAnimationAction queues an animation on the skeleton it was created with, whichever node
 * runs it. The tests run it on another node, inside a sequence and as a clone, then read track 0
 * with trackZero() after at least one frame has let the action work.
 */
#include "toolkit/AddAnimationAction.h"
#include "ToolkitFixtures.h"
#include "actions/DelayTime.h"
#include "actions/Sequence.h"
#include "skeleton/Animation.h"
#include "skeleton/TrackEntry.h"
#include "toolkit/ToolkitTags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::AddAnimationAction;
using toolkittest::Stage;

namespace {

std::vector<std::string> trackZero(const engine::SkeletonAnimation* node)
{
    // The current entry comes first, then those waiting behind it; an empty track gives an empty
    // list.
    std::vector<std::string> names;
    for (const engine::TrackEntry* entry = node->getCurrent(0); entry != nullptr; entry = entry->getNext())
        names.push_back(entry->getAnimation().getName());
    return names;
}

} // namespace

TEST(AddAnimationAction, RunOnAnotherNodeItQueuesOnItsOwnSkeletonOnce)
{
    Stage stage;
    game::SkeletonAnimation* rig = stage.addRig();
    rig->setAnimation(0, "Idle", true);
    engine::Node* other = engine::Node::create();
    stage.layer->addChild(other);
    other->runAction(AddAnimationAction::create(rig, "Wave", false));
    // Three frames instead of one would reveal an action that queues "Wave" again on each step.
    stage.harness.frames(3);
    EXPECT_EQ(trackZero(rig), std::vector<std::string>({"Idle", "Wave"}));
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
}

TEST(AddAnimationAction, InASequenceItQueuesBehindTheLastEntryAndOnTheOverlay)
{
    Stage stage;
    game::SkeletonAnimation* rig = stage.addRig();
    game::SkeletonAnimation* overlay = game::SkeletonAnimation::createWithJsonFile("Rig.json", "Rig.atlas");
    // The tag marks this child as the overlay. Both setAnimation() and the queued actions on the
    // rig must reach it, so the two tracks are expected to match.
    rig->addChild(overlay, 0, game::TAG_SKELETON_OVERLAY);
    rig->setAnimation(0, "Tap_One", false);
    rig->runAction(engine::Sequence::create(AddAnimationAction::create(rig, "Wave", false),
                                            AddAnimationAction::create(rig, "Idle", true)));
    stage.harness.frames(1);
    EXPECT_EQ(trackZero(rig), std::vector<std::string>({"Tap_One", "Wave", "Idle"}));
    EXPECT_EQ(trackZero(overlay), std::vector<std::string>({"Tap_One", "Wave", "Idle"}));
    // 0.4 s of Tap_One, then Wave for 0.8 s.
    stage.harness.seconds(0.5);
    EXPECT_EQ(trackZero(rig), std::vector<std::string>({"Wave", "Idle"}));
}

TEST(AddAnimationAction, HasDurationZeroAndIsCopiedWhole)
{
    Stage stage;
    game::SkeletonAnimation* rig = stage.addRig();
    AddAnimationAction* action = AddAnimationAction::create(rig, "Wave", true);
    EXPECT_EQ(action->getDuration(), 0.0f);
    AddAnimationAction* copy = action->clone();
    // Only the clone is run, so the skeleton, the name and the loop flag checked below must all
    // have been copied. The track was empty, so the queued animation becomes the current one.
    rig->runAction(copy);
    stage.harness.frames(1);
    ASSERT_NE(rig->getCurrent(0), nullptr);
    EXPECT_EQ(rig->getCurrent(0)->getAnimation().getName(), "Wave");
    EXPECT_TRUE(rig->getCurrent(0)->getLoop());
}
