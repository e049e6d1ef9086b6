/*
 * Checks a sprite that is added as a child of a skeleton node and follows one of its bones. On
 * each frame it takes over the bone's position, scale and rotation, with offsets given to
 * AttachBone, and each of the three can be switched off. The expected values are in the skeleton
 * node's own coordinates, so where that node stands on the stage does not enter into them. Frames
 * have to run after a change before the sprite shows it.
 */
#include "toolkit/SkeletonSprite.h"
#include "ToolkitFixtures.h"

#include <gtest/gtest.h>

using game::SkeletonSprite;
using toolkittest::Stage;

namespace {

// A rig that is moved and halved in size, with one sprite on it. A sprite that mixed the rig's own
// position or scale into its coordinates would miss the expected numbers.
struct Rider
{
    Stage stage;
    game::SkeletonAnimation* rig = nullptr;
    SkeletonSprite* sprite = nullptr;

    Rider()
    {
        rig = stage.addRig();
        rig->setPosition(250.0f, 40.0f);
        rig->setScale(0.5f);
        sprite = SkeletonSprite::create("other.png", rig);
    }
};

void expectAt(const engine::Node* node, engine::Vec2 expected)
{
    EXPECT_NEAR(node->getPositionX(), expected.x, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), expected.y, 1e-3f);
}

} // namespace

TEST(SkeletonSprite, FollowsTheBonesPositionWithItsOffsetEveryFrame)
{
    Rider rider;
    ASSERT_NE(rider.sprite, nullptr);
    EXPECT_EQ(rider.sprite->getParent(), rider.rig);
    rider.sprite->AttachBone("arm", -35.0f, -30.0f);
    rider.sprite->CanUpdateScaling(false);
    rider.stage.harness.frames(1);
    // The arm rests at (100, 200), so the offsets give 100 - 35 = 65 and 200 - 30 = 170.
    expectAt(rider.sprite, engine::Vec2(65.0f, 170.0f));

    rider.rig->setAnimation(0, "Move", false);
    for (int frame = 0; frame < 70; ++frame)
    {
        rider.stage.harness.frames(1);
        const engine::Bone* arm = rider.rig->findBone("arm");
        // Exact equality on each frame means the sprite is updated after the bone within the same
        // frame. A lag of one frame would fail while the arm moves.
        ASSERT_EQ(rider.sprite->getPosition(), engine::Vec2(arm->getWorldX() - 35.0f, arm->getWorldY() - 30.0f))
            << "frame " << frame;
    }
    // The arm ends at (140, 220), which proves that it really moved during the loop.
    expectAt(rider.sprite, engine::Vec2(105.0f, 190.0f));
}

TEST(SkeletonSprite, TurnsAgainstTheBonesOwnRotationOnly)
{
    Rider rider;
    SkeletonSprite* onHand = SkeletonSprite::create("other.png", rider.rig);
    rider.sprite->AttachBone("arm");
    onHand->AttachBone("hand");
    rider.rig->setAnimation(0, "Turn", false);
    rider.stage.harness.seconds(0.75);
    EXPECT_NEAR(rider.sprite->getRotation(), -30.0f, 1e-4f);
    // The hand is turned by its parent only.
    EXPECT_EQ(onHand->getRotation(), 0.0f);

    // The offset is added after the sign is turned: -30 + 10 = -20. Adding it to the bone's angle
    // first would give -40.
    rider.sprite->AttachBone("arm", 0.0f, 0.0f, 0.0f, 0.0f, 10.0f);
    rider.stage.harness.frames(1);
    EXPECT_NEAR(rider.sprite->getRotation(), -20.0f, 1e-4f);
}

TEST(SkeletonSprite, FollowingCanBeSwitchedOffPerProperty)
{
    Rider rider;
    // Scale offsets are added to the bone's scale of 1, giving 1.25 and 1.5. They are not factors.
    rider.sprite->AttachBone("arm", 0.0f, 0.0f, 0.25f, 0.5f, 0.0f);
    rider.stage.harness.frames(1);
    EXPECT_FLOAT_EQ(rider.sprite->getScaleX(), 1.25f);
    EXPECT_FLOAT_EQ(rider.sprite->getScaleY(), 1.5f);

    rider.sprite->CanUpdateScaling(false);
    rider.sprite->CanUpdateRotation(false);
    // Set by hand after following is off. If either property were still followed, the next frame
    // would overwrite it.
    rider.sprite->setScale(0.3f);
    rider.sprite->setRotation(12.0f);
    rider.rig->setAnimation(0, "Turn", false);
    rider.stage.harness.seconds(0.75);
    EXPECT_FLOAT_EQ(rider.sprite->getScaleX(), 0.3f);
    EXPECT_EQ(rider.sprite->getRotation(), 12.0f);
    EXPECT_FALSE(rider.sprite->GetAttachedScaling());
    EXPECT_FALSE(rider.sprite->GetAttachedRotation());

    rider.sprite->CanUpdatePosition(false);
    rider.sprite->setPosition(1.0f, 2.0f);
    rider.stage.harness.frames(2);
    expectAt(rider.sprite, engine::Vec2(1.0f, 2.0f));
}

TEST(SkeletonSprite, AnUnknownBoneLogsAndLeavesTheSpriteWhereItIsUntilAKnownOne)
{
    Rider rider;
    rider.sprite->AttachBone("arm", 5.0f, 5.0f);
    rider.stage.harness.frames(1);
    rider.stage.harness.clearRecords();
    // A failed attach drops the old bone as well, so the sprite stops following the arm and stays
    // at 100 + 5 and 200 + 5 while Move plays.
    rider.sprite->AttachBone("no_such_bone");
    EXPECT_EQ(rider.stage.harness.logged("Argument must be non-NULL, Can not find Bone"), 1);
    EXPECT_EQ(rider.sprite->GetBone(), nullptr);
    rider.rig->setAnimation(0, "Move", false);
    rider.stage.harness.seconds(0.5);
    expectAt(rider.sprite, engine::Vec2(105.0f, 205.0f));

    rider.sprite->AttachBone("hand");
    rider.stage.harness.frames(1);
    const engine::Bone* hand = rider.rig->findBone("hand");
    EXPECT_EQ(rider.sprite->GetBone(), hand);
    // Attaching by name alone keeps the offsets of 5 and 5 from the first AttachBone call.
    expectAt(rider.sprite, engine::Vec2(hand->getWorldX() + 5.0f, hand->getWorldY() + 5.0f));
}

// Forced visibility and the track number are only kept for reading back. The sprite hidden by
// setVisible(false) stays hidden.
TEST(SkeletonSprite, StoredValuesChangeNothingVisible)
{
    Rider rider;
    rider.sprite->AttachBone("arm");
    rider.sprite->SetForcedVisibility(true);
    rider.sprite->SetTrack(3);
    rider.sprite->setVisible(false);
    rider.stage.harness.frames(1);
    EXPECT_TRUE(rider.sprite->GetForcedVisibility());
    EXPECT_FALSE(rider.sprite->isVisible());
    EXPECT_EQ(rider.sprite->GetTrack(), 3);
    EXPECT_EQ(rider.sprite->getSkeletonNode(), rider.rig);

    rider.stage.harness.clearRecords();
    rider.sprite->ExcludedAnimationInList("Move");
    // The rig knows Move but not move, so only this call logs. The unknown name is put in the list
    // all the same.
    rider.sprite->ExcludedAnimationInList("move");
    EXPECT_EQ(rider.stage.harness.logged("Invalid Animation Name"), 1);
    EXPECT_EQ(rider.sprite->getExcludedAnimations(), std::vector<std::string>({"Move", "move"}));
}

TEST(SkeletonSprite, AMissingImageGivesNullAndAddsNothing)
{
    Rider rider;
    // Counted before the failing calls, to show that a sprite without its image is never attached
    // to the rig.
    const std::size_t children = rider.rig->getChildrenCount();
    EXPECT_EQ(SkeletonSprite::create("No_Such_Zone.png", rider.rig), nullptr);
    EXPECT_EQ(SkeletonSprite::create("No_Such_Zone.png", engine::Rect(0, 0, 4, 4), rider.rig), nullptr);
    EXPECT_EQ(rider.rig->getChildrenCount(), children);

    SkeletonSprite* part = SkeletonSprite::create("other.png", engine::Rect(0, 0, 4, 2), rider.rig);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getContentSize().width, 4.0f);
    EXPECT_EQ(part->getContentSize().height, 2.0f);
    // Without a skeleton argument the sprite has no parent, and the caller has to add it
    // somewhere.
    SkeletonSprite* loose = SkeletonSprite::create();
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getParent(), nullptr);
    EXPECT_EQ(loose->getSkeletonNode(), nullptr);
}

TEST(SkeletonSprite, RidesThePetsBones)
{
    Stage stage;
    game::SkeletonAnimation* pet = stage.addPet();
    pet->setPosition(385.0f, 100.0f);
    SkeletonSprite* zone = SkeletonSprite::create("SettingHome.png", pet);
    ASSERT_NE(zone, nullptr);
    zone->AttachBone("bone26", 0.0f, 20.0f);
    zone->CanUpdateScaling(false);
    pet->setAnimation(0, "Dance1", true);
    stage.harness.seconds(0.375);
    const engine::Bone* head = pet->findBone("bone26");
    expectAt(zone, engine::Vec2(head->getWorldX(), head->getWorldY() + 20.0f));
    // The check above compares the sprite with the bone and would pass even if the dance stood
    // still. This fixed height, the bone's 610 plus 20, ties it to the pose at 0.375 s.
    EXPECT_NEAR(zone->getPositionY(), 630.0f, 0.5f);
}
