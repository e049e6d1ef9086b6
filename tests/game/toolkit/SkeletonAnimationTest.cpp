/*
 * Exercises the game's SkeletonAnimation where it goes beyond the engine's: animation calls
 * repeated on an overlay child, a drop shadow tint, and eye pictures swapped at run time. The
 * overlay is a child skeleton found by its tag, and calls on the main node reach it without the
 * caller naming it. Eye pictures are built as new attachments placed relative to the slot's
 * original one, and the node keeps the latest alive. Poses change only when the harness steps
 * frames, so tests that need movement run it first.
 */
#include "ToolkitFixtures.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "skeleton/Animation.h"
#include "skeleton/Skeleton.h"
#include "skeleton/TrackEntry.h"
#include "toolkit/ToolkitTags.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using toolkittest::attachmentCentre;
using toolkittest::Stage;

namespace {

// An empty track gives an empty string, so a wrong state shows as a failed comparison rather than
// a crash.
std::string currentName(const engine::SkeletonAnimation* node)
{
    const engine::TrackEntry* entry = node->getCurrent(0);
    return entry != nullptr ? entry->getAnimation().getName() : "";
}

// Looks only at the entry right behind the current one.
std::string queuedName(const engine::SkeletonAnimation* node)
{
    const engine::TrackEntry* entry = node->getCurrent(0);
    return entry != nullptr && entry->getNext() != nullptr ? entry->getNext()->getAnimation().getName() : "";
}

void expectColor(engine::Color4F actual, engine::Color4F expected)
{
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// Positions pass through rotations and scales, so they are compared with a small tolerance instead
// of exactly.
void expectNear(engine::Vec2 actual, engine::Vec2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

/// A rig with a second rig as its overlay child.
struct OverlaidRig
{
    explicit OverlaidRig(Stage& stage) : main(stage.addRig())
    {
        overlay = game::SkeletonAnimation::createWithJsonFile("Rig.json", "Rig.atlas");
        // The tag is what makes this child an overlay; under another tag the main rig would not
        // pass its calls on.
        main->addChild(overlay, 0, game::TAG_SKELETON_OVERLAY);
    }
    game::SkeletonAnimation* main;
    game::SkeletonAnimation* overlay;
};

} // namespace

TEST(SkeletonAnimationOverlay, SetAddClearAndSetupPoseActOnTheOverlayToo)
{
    Stage stage;
    OverlaidRig rig(stage);

    engine::TrackEntry* entry = rig.main->setAnimation(0, "Move", false);
    ASSERT_NE(entry, nullptr);
    // The returned entry is the main rig's. Changes made through it do not reach the overlay's own
    // entry.
    EXPECT_EQ(entry, rig.main->getCurrent(0));
    EXPECT_EQ(currentName(rig.overlay), "Move");

    rig.main->addAnimation(0, "Turn", true);
    EXPECT_EQ(queuedName(rig.main), "Turn");
    EXPECT_EQ(queuedName(rig.overlay), "Turn");

    // Lets Move carry the arm beyond its setup x of 100, so that keeping the pose and resetting it
    // give different values.
    stage.harness.seconds(0.5);
    rig.main->clearTracks();
    EXPECT_EQ(rig.main->getCurrent(0), nullptr);
    EXPECT_EQ(rig.overlay->getCurrent(0), nullptr);
    // Cleared, both keep their pose until something resets it.
    EXPECT_GT(rig.overlay->findBone("arm")->getX(), 100.0f);

    rig.main->setToSetupPose();
    EXPECT_EQ(rig.main->findBone("arm")->getX(), 100.0f);
    EXPECT_EQ(rig.overlay->findBone("arm")->getX(), 100.0f);
}

TEST(SkeletonAnimationOverlay, ANodeWithoutASkeletonOverlayBehavesAsTheEngines)
{
    Stage stage;
    game::SkeletonAnimation* rig = stage.addRig();
    engine::Node* notASkeleton = engine::Node::create();
    // The tag alone must not be enough: a tagged child that is no skeleton has to be passed over.
    rig->addChild(notASkeleton, 0, game::TAG_SKELETON_OVERLAY);
    engine::SkeletonAnimation* plain = engine::SkeletonAnimation::createWithJsonFile("Rig.json", "Rig.atlas");
    stage.layer->addChild(plain);

    // The cast gives both list elements the same type, which the braced list in a range loop
    // needs.
    for (engine::SkeletonAnimation* node : {static_cast<engine::SkeletonAnimation*>(rig), plain})
    {
        node->setAnimation(0, "Move", false);
        node->addAnimation(0, "Turn", false);
    }
    stage.harness.seconds(0.5);
    rig->clearTracks();
    plain->clearTracks();
    EXPECT_EQ(rig->getCurrent(0), nullptr);
    // Exact equality is right here, as both nodes go through the same steps with the same numbers.
    EXPECT_EQ(rig->findBone("arm")->getX(), plain->findBone("arm")->getX());
    EXPECT_EQ(rig->findBone("arm")->getY(), plain->findBone("arm")->getY());
}

TEST(SkeletonAnimationDropShadow, TintsEverySlotAndStaysOn)
{
    Stage stage;
    game::SkeletonAnimation* rig = stage.addRig();
    EXPECT_FALSE(rig->getDropShadow());
    const engine::Color4F shadow{0.1f, 0.1f, 0.1f, 0.25f};

    rig->setDropShadow(true);
    EXPECT_TRUE(rig->getDropShadow());
    for (const auto& slot : rig->getSkeleton().getSlots())
        expectColor(slot->getColor(), shadow);

    // Passing false does not turn the shadow off: flag and tint both stay.
    rig->setDropShadow(false);
    EXPECT_TRUE(rig->getDropShadow());
    expectColor(rig->findSlot("Flat")->getColor(), shadow);

    rig->findSlot("Flat")->setColor(engine::Color4F(1, 1, 1, 1));
    // Returning to the setup pose would normally restore the slot's own colour, so the shadow has
    // to be laid over it again.
    rig->setToSetupPose();
    expectColor(rig->findSlot("Flat")->getColor(), shadow);
}

TEST(EyeRotation, TheImageSitsOnTheOldAttachmentShiftedByTheTruncatedOffsets)
{
    struct Case
    {
        const char* what;
        const char* skeleton;
        const char* slot;
        float dx;
        float dy;
        engine::Vec2 shift; // in skeleton space
    };
    // Offsets are cut toward zero: 2.7 becomes 2 and -3.9 becomes -3, not -4. In the turned slot 2
    // along x goes up and -3 along y goes right, which makes the shift (3, 2).
    const Case cases[] = {
        {"pet, no offset", "Doll_Character", "L_Eye", 0.0f, 0.0f, {0.0f, 0.0f}},
        {"pet, offsets truncated", "Doll_Character", "R_Eye", 2.7f, -3.9f, {2.0f, -3.0f}},
        // The slot's bone is turned 90° counter-clockwise: its x axis points up, its y axis left.
        {"slot turned 90 degrees", "Rig", "Eye", 2.7f, -3.9f, {3.0f, 2.0f}},
    };
    Stage stage;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        game::SkeletonAnimation* node = stage.addSkeleton(c.skeleton);
        // Measured before the call, because the attachment it describes is replaced by it.
        const engine::Vec2 before = attachmentCentre(node, c.slot);
        ASSERT_TRUE(node->EyeRotation_setTexture("L_EBall.png", c.slot, c.dx, c.dy));

        const auto* eye = static_cast<const engine::RegionAttachment*>(node->findSlot(c.slot)->getAttachment());
        // The new attachment is named after the slot, not after the image file.
        EXPECT_EQ(eye->getName(), c.slot);
        EXPECT_EQ(eye->getWidth(), 20.0f);
        EXPECT_EQ(eye->getHeight(), 20.0f);
        EXPECT_EQ(eye->getTexture(),
                  static_cast<engine::Ref*>(engine::TextureCache::getInstance().addImage("L_EBall.png")));
        expectNear(attachmentCentre(node, c.slot), {before.x + c.shift.x, before.y + c.shift.y});
    }
}

TEST(EyeRotation, EachCallReplacesThePictureBuiltBefore)
{
    Stage stage;
    game::SkeletonAnimation* pet = stage.addPet();
    const engine::Vec2 middle = attachmentCentre(pet, "L_Eye");
    ASSERT_TRUE(pet->EyeRotation_setTexture("L_EBall.png", "L_Eye", 5.0f, 5.0f));
    engine::Attachment* first = pet->findSlot("L_Eye")->getAttachment();
    // Keeps the first picture readable after it has been replaced, so that its reference count can
    // be checked.
    first->retain();
    for (int i = 1; i < 1000; ++i)
        ASSERT_TRUE(pet->EyeRotation_setTexture("L_EBall.png", "L_Eye", static_cast<float>(i % 7), 0.0f));
    // Ends at offset zero after many others. If each picture were placed relative to the one
    // before, the shifts would add up and the last check would fail.
    ASSERT_TRUE(pet->EyeRotation_setTexture("L_EBall.png", "L_Eye", 0.0f, 0.0f));
    // A frame empties the autorelease pool; before that, the counts would still include references
    // waiting there.
    stage.harness.frames(1);

    // Only this test still holds the first; the slot and the node hold the last one.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    first->release();
    // One reference from the slot and one from the node.
    EXPECT_EQ(pet->findSlot("L_Eye")->getAttachment()->getReferenceCount(), 2u);
    // Offsets (0, 0) put the eyeball back in the middle.
    expectNear(attachmentCentre(pet, "L_Eye"), middle);
}

TEST(EyeRotation, ASlotThatCannotTakeThePictureGivesFalseAndStaysAsItWas)
{
    struct Case
    {
        const char* what;
        const char* slot;
        const char* image;
    };
    // A slot without an attachment fails as well, since there is nothing to take the position
    // from.
    const Case cases[] = {
        {"missing slot", "No_Such_Eye", "L_EBall.png"},
        {"slot without an attachment", "Empty", "L_EBall.png"},
        {"missing image", "Eye", "No_Such_Ball.png"},
    };
    Stage stage;
    game::SkeletonAnimation* rig = stage.addRig();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        engine::Slot* slot = rig->findSlot(c.slot);
        const engine::Attachment* before = slot != nullptr ? slot->getAttachment() : nullptr;
        EXPECT_FALSE(rig->EyeRotation_setTexture(c.image, c.slot, 1.0f, 1.0f));
        // The function that only builds the attachment reports the same failures with null instead
        // of false.
        EXPECT_EQ(rig->EyeRotation_regionWithTexture2d(c.image, c.slot, 1.0f, 1.0f), nullptr);
        if (slot != nullptr)
        {
            // The pointer must be unchanged, so a missing image is noticed before the slot is
            // touched. For the empty slot both sides are null.
            EXPECT_EQ(slot->getAttachment(), before);
        }
    }
}

TEST(EyeRotation, TheBuiltPictureLastsWhileAnimationsPlay)
{
    Stage stage;
    game::SkeletonAnimation* pet = stage.addPet();
    ASSERT_TRUE(pet->EyeRotation_setTexture("L_EBall.png", "L_Eye", 3.0f, 0.0f));
    const engine::Attachment* eye = pet->findSlot("L_Eye")->getAttachment();
    pet->setAnimation(0, "Idle", true);
    stage.harness.seconds(1.0);
    // Idle must not put the original eye back, so the picture needs to be set only once and not
    // again on every frame.
    EXPECT_EQ(pet->findSlot("L_Eye")->getAttachment(), eye);
}
