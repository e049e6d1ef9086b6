/*
 * Checks the pose mathematics of Skeleton without a scene or drawing: world transforms of bones,
 * corners and texture coordinates of regions, bounds, attachments and the return to the setup
 * pose. Tests build a Skeleton on fixture data or on null, change local values, and call
 * updateWorldTransform where bones must follow. A new Skeleton is already posed, so some tests
 * read world values straight away. Expected numbers can be worked out by hand and are compared
 * with a small absolute tolerance.
 */
#include "SkeletonFixtures.h"

#include "skeleton/Bone.h"
#include "skeleton/RegionAttachment.h"
#include "skeleton/Skeleton.h"
#include "skeleton/Slot.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace skeletontest;

namespace {

constexpr float kTolerance = 1e-4f;

// Reports both coordinates and lets the test go on, so one run shows the full extent of a
// mismatch.
void expectNear(Vec2 actual, Vec2 expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

// Null when the slot shows nothing or shows an attachment that is not a region.
const RegionAttachment* regionOf(const Slot& slot)
{
    return dynamic_cast<const RegionAttachment*>(slot.getAttachment());
}

} // namespace

TEST(Skeleton, WorldTransformsOfABoneChainFollowPositionAndFlip)
{
    struct Case
    {
        float x, y, scaleX, scaleY;
        const char* bone;
        float a, b, c, d, worldX, worldY;
    };
    // Sine and cosine of 45 degrees. The sheared bone keeps its x axis at (1, 0) while its y axis
    // becomes (-h, h), turned from 90 to 135 degrees.
    const float h = 0.70710678f;
    // The columns a, b, c, d map a local point to x = a·x + b·y + worldX and y = c·x + d·y +
    // worldY. Flipping mirrors the skeleton about its own position, not about the world origin:
    // with position 100 and scaleX -1, the root's local x of 10 lands at 100 - 10 = 90.
    const Case cases[] = {
        {0, 0, 1, 1, "root", 1, 0, 0, 1, 10, 20},        {0, 0, 1, 1, "upper", 0, -1, 2, 0, 10, 50},
        {0, 0, 1, 1, "lower", 1, 0, 0, 2, 10, 130},      {0, 0, 1, 1, "sheared", 1, -h, 0, h, 15, 20},
        {100, 200, 1, 1, "lower", 1, 0, 0, 2, 110, 330}, {100, 200, -1, 1, "root", -1, 0, 0, 1, 90, 220},
        {100, 200, -1, 1, "upper", 0, 1, 2, 0, 90, 250}, {0, 0, 1, -1, "lower", 1, 0, 0, -2, 10, -130},
    };
    SkeletonData* data = loadSkeleton("chain.json");
    ASSERT_NE(data, nullptr);
    for (const Case& c : cases)
    {
        // A new skeleton for each case, so the position and flip of one row cannot leak into the
        // next.
        Skeleton skeleton(data);
        skeleton.setPosition(c.x, c.y);
        skeleton.setScaleX(c.scaleX);
        skeleton.setScaleY(c.scaleY);
        skeleton.updateWorldTransform();
        const Bone& bone = *skeleton.findBone(c.bone);
        const std::string what = std::string(c.bone) + " at " + std::to_string(c.x) + " scale " +
                                 std::to_string(c.scaleX) + "," + std::to_string(c.scaleY);
        EXPECT_NEAR(bone.getA(), c.a, kTolerance) << what;
        EXPECT_NEAR(bone.getB(), c.b, kTolerance) << what;
        EXPECT_NEAR(bone.getC(), c.c, kTolerance) << what;
        EXPECT_NEAR(bone.getD(), c.d, kTolerance) << what;
        EXPECT_NEAR(bone.getWorldX(), c.worldX, kTolerance) << what;
        EXPECT_NEAR(bone.getWorldY(), c.worldY, kTolerance) << what;
    }
}

TEST(Skeleton, BoneHelpersGiveWorldRotationScaleAndConvertPoints)
{
    Skeleton skeleton(loadSkeleton("chain.json"));
    const Bone& upper = *skeleton.findBone("upper");
    const Bone& lower = *skeleton.findBone("lower");
    // The x axis of "upper" is (a, c) = (0, 2), which has angle 90 and length 2; its y axis (-1,
    // 0) has length 1.
    EXPECT_NEAR(upper.getWorldRotationX(), 90, kTolerance);
    EXPECT_NEAR(upper.getWorldScaleX(), 2, kTolerance);
    EXPECT_NEAR(upper.getWorldScaleY(), 1, kTolerance);
    EXPECT_NEAR(lower.getWorldRotationX(), 0, kTolerance);
    EXPECT_NEAR(lower.getWorldScaleY(), 2, kTolerance);
    // This is the local rotation: -90 under a parent turned by 90 gives the world rotation of 0
    // checked above.
    EXPECT_FLOAT_EQ(lower.getRotation(), -90);
    // From the matrix 0, -1, 2, 0 at (10, 50): x = -3 + 10 = 7 and y = 2 × 5 + 50 = 60.
    expectNear(upper.localToWorld({5, 3}), {7, 60}, "upper local to world");
    // The sheared bone is included because its axes are not perpendicular, so the way back needs a
    // true matrix inverse and not just a reversed rotation and scale.
    for (const char* name : {"upper", "lower", "sheared"})
    {
        const Bone& bone = *skeleton.findBone(name);
        expectNear(bone.worldToLocal(bone.localToWorld({-7, 11})), {-7, 11}, name);
    }
}

TEST(Skeleton, LocalValuesWrittenByTheGameShowAtTheNextUpdateAndSetupPoseRestoresThem)
{
    Skeleton skeleton(loadSkeleton("chain.json"));
    Bone& root = *skeleton.findBone("root");
    root.setX(-10);
    root.setRotation(180);
    // Setters change local values alone; the world transform stays as it was until
    // updateWorldTransform runs.
    EXPECT_NEAR(skeleton.findBone("upper")->getWorldY(), 50, kTolerance);
    skeleton.updateWorldTransform();
    EXPECT_NEAR(skeleton.findBone("upper")->getWorldX(), -10, kTolerance);
    // "upper" sits 30 above the root, and the half turn points that offset downwards: 20 - 30 =
    // -10.
    EXPECT_NEAR(skeleton.findBone("upper")->getWorldY(), -10, kTolerance);
    skeleton.setBonesToSetupPose();
    EXPECT_FLOAT_EQ(root.getX(), 10);
    EXPECT_FLOAT_EQ(root.getRotation(), 0);
}

TEST(Skeleton, RegionCornersAndTextureCoordinatesOfPlainRotatedAndTrimmedRegions)
{
    struct Case
    {
        const char* slot;
        Vec2 bone[4];
        Vec2 world[4];
        Vec2 uv[4];
    };
    // Corners run bottom left, top left, top right, bottom right in the attachment's own frame.
    // The hand is turned by -90 on the bone, so its first corner is (51, 9); the arm at (0, 40),
    // turned by 90, takes that to (-9, 91). Taken on a page of 128 × 64, the body's coordinates
    // span pixels 2 to 42 and 2 to 62, its 40 × 60 size. The hand spans 22 × 18 pixels there
    // because it is packed rotated.
    const Case cases[] = {
        {"body",
         {{-20, 0}, {-20, 60}, {20, 60}, {20, 0}},
         {{-20, 0}, {-20, 60}, {20, 60}, {20, 0}},
         {{0.015625f, 0.96875f}, {0.015625f, 0.03125f}, {0.328125f, 0.03125f}, {0.328125f, 0.96875f}}},
        {"hand",
         {{51, 9}, {73, 9}, {73, -9}, {51, -9}},
         {{-9, 91}, {-9, 113}, {9, 113}, {9, 91}},
         {{0.515625f, 0.3125f}, {0.34375f, 0.3125f}, {0.34375f, 0.03125f}, {0.515625f, 0.03125f}}},
    };
    // Two atlas files feed the same skeleton and have to produce identical corners and texture
    // coordinates.
    for (const char* atlas : {"example.atlas", "example4.atlas"})
    {
        Skeleton skeleton(loadSkeleton("example.json", atlas));
        for (const Case& c : cases)
        {
            const Slot& slot = *skeleton.findSlot(c.slot);
            const RegionAttachment* region = regionOf(slot);
            ASSERT_NE(region, nullptr) << c.slot;
            const RegionAttachment::Quad world = region->computeWorldVertices(slot.getBone());
            for (int i = 0; i < 4; ++i)
            {
                const std::string what = std::string(atlas) + " " + c.slot + " corner " + std::to_string(i);
                expectNear(region->getOffsets()[i], c.bone[i], what + " (bone)");
                expectNear(world[i], c.world[i], what + " (world)");
                expectNear(region->getUVs()[i], c.uv[i], what + " (uv)");
            }
        }
    }
}

TEST(Skeleton, BoundsCoverEveryShownRegionWhateverItsAlpha)
{
    Skeleton skeleton(loadSkeleton("example.json", "example.atlas"));
    Slot& hand = *skeleton.findSlot("hand");
    Color4F hidden = hand.getColor();
    // The hand alone reaches above y = 60, so the expected top of 113 fails if a transparent slot
    // is left out.
    hidden.a = 0.0f;
    hand.setColor(hidden);
    const Rect bounds = skeleton.getBounds();
    EXPECT_NEAR(bounds.getMinX(), -20, kTolerance);
    EXPECT_NEAR(bounds.getMinY(), 0, kTolerance);
    EXPECT_NEAR(bounds.getMaxX(), 20, kTolerance);
    EXPECT_NEAR(bounds.getMaxY(), 113, kTolerance);

    skeleton.setPosition(100, 50);
    // Region corners follow the bones' world transforms, so the move has to reach the bones before
    // the bounds are read again.
    skeleton.updateWorldTransform();
    EXPECT_NEAR(skeleton.getBounds().getMinX(), 80, kTolerance);
    EXPECT_NEAR(skeleton.getBounds().getMaxY(), 163, kTolerance);
}

TEST(Skeleton, BoundsOfASkeletonShowingNoRegionAreEmptyAtItsPosition)
{
    Skeleton empty(nullptr);
    empty.setPosition(3, 4);
    EXPECT_TRUE(empty.getBounds().equals(Rect(3, 4, 0, 0)));

    Skeleton skeleton(loadSkeleton("example.json", "example.atlas"));
    skeleton.setPosition(7, 8);
    // An empty name clears the slot and counts as success. No update follows the move, so the
    // empty box must take its place from the skeleton's position itself.
    ASSERT_TRUE(skeleton.setAttachment("body", ""));
    ASSERT_TRUE(skeleton.setAttachment("hand", ""));
    EXPECT_TRUE(skeleton.getBounds().equals(Rect(7, 8, 0, 0)));
}

TEST(Skeleton, EmptySkeletonAnswersEveryQuery)
{
    // Null data is a valid state, the one a node is left with when its files do not load, so
    // updates, resets and lookups must work without bones or slots.
    Skeleton skeleton(nullptr);
    skeleton.updateWorldTransform();
    skeleton.setToSetupPose();
    EXPECT_EQ(skeleton.getData(), nullptr);
    EXPECT_EQ(skeleton.getRootBone(), nullptr);
    EXPECT_EQ(skeleton.findBone("root"), nullptr);
    EXPECT_EQ(skeleton.findSlot("body"), nullptr);
    EXPECT_EQ(skeleton.findSlotIndex("body"), -1);
    EXPECT_EQ(skeleton.getAttachment("body", "body"), nullptr);
    EXPECT_TRUE(skeleton.getDrawOrder().empty());
}

TEST(Skeleton, SetAttachmentSwapsEmptiesOrRefusesUnknownNames)
{
    SkeletonData* data = loadSkeleton("curves.json");
    Skeleton skeleton(data);
    Slot& slot = *skeleton.findSlot("s");
    ASSERT_NE(slot.getAttachment(), nullptr);
    EXPECT_EQ(slot.getAttachment()->getName(), "one");
    EXPECT_TRUE(skeleton.setAttachment("s", "two"));
    EXPECT_EQ(slot.getAttachment()->getName(), "two");

    // Opened after the successful swap, so the two lines counted below belong to the two refused
    // calls: one for an unknown attachment, one for an unknown slot.
    LogCapture log;
    EXPECT_FALSE(skeleton.setAttachment("s", "three"));
    EXPECT_FALSE(skeleton.setAttachment("t", "one"));
    EXPECT_EQ(log.lines().size(), 2u);
    // A refused call leaves the slot showing what it had.
    EXPECT_EQ(slot.getAttachment()->getName(), "two");

    EXPECT_TRUE(skeleton.setAttachment("s", ""));
    EXPECT_EQ(slot.getAttachment(), nullptr);
    // Also fills a slot that was emptied on purpose, since the setup attachment is looked up anew.
    skeleton.setSlotsToSetupPose();
    EXPECT_EQ(slot.getAttachment()->getName(), "one");
}

TEST(Skeleton, SlotsStartAtSetupColourAndResetToIt)
{
    Skeleton skeleton(loadSkeleton("curves.json"));
    Slot& slot = *skeleton.findSlot("s");
    EXPECT_FLOAT_EQ(slot.getColor().a, 128.0f / 255.0f);
    // Changes all four channels, so the reset has to restore the colour as a whole and not just
    // the alpha.
    slot.setColor(Color4F(0.1f, 0.1f, 0.1f, 0.25f));
    skeleton.setToSetupPose();
    EXPECT_FLOAT_EQ(slot.getColor().r, 1.0f);
    EXPECT_FLOAT_EQ(slot.getColor().a, 128.0f / 255.0f);
    EXPECT_EQ(skeleton.getDrawOrder().front(), &slot);
}

TEST(Skeleton, AnAttachmentBuiltAtRunTimeOutlivesItsRegionAndIsReleasedWhenReplaced)
{
    Skeleton skeleton(loadSkeleton("example.json", "example.atlas"));
    Slot& slot = *skeleton.findSlot("hand");
    const RegionAttachment& old = *regionOf(slot);
    RegionAttachment* eye = RegionAttachment::create("hand");
    {
        // The page and region die at the end of this block, so setRegion has to copy what the
        // attachment needs later. The texture coordinates checked below are read after both are
        // gone.
        AtlasPage page;
        page.setSize(16, 8);
        AtlasRegion region;
        region.page = &page;
        region.width = region.originalWidth = 16;
        region.height = region.originalHeight = 8;
        region.offsetX = 2;
        region.offsetY = -3;
        // The region fills its 16 × 8 page, so the coordinates run from 0 to 1; v grows downwards,
        // which puts the bottom left corner at (0, 1).
        region.computeUVs(16, 8);
        eye->setRegion(region);
    }
    eye->setPosition(old.getX(), old.getY());
    eye->setRotation(old.getRotation());
    eye->setSize(16, 8);
    // Comes after the setters because the corners are worked out here from position, rotation,
    // size and the region's offset.
    eye->updateOffset();
    Retained<RegionAttachment> watch(eye);
    slot.setAttachment(eye);
    // The creation reference, still waiting in the autorelease pool, plus the one held by watch
    // and the one held by the slot.
    EXPECT_EQ(eye->getReferenceCount(), 3u);
    // Centre at the old position plus the offset taken in the old attachment's rotated frame.
    const Vec2 centre = (eye->getOffsets()[0] + eye->getOffsets()[2]) / 2.0f;
    // Turning the offset (2, -3) by -90 gives (-3, -2), which is added to the old position (62,
    // 0). Corners 0 and 2 are diagonal, so their mean is the centre.
    expectNear(centre, {62 - 3, -2}, "centre");
    expectNear(eye->getUVs()[0], {0, 1}, "uv");
    skeleton.setAttachment("hand", "hand");
    // Putting the file's own attachment back drops the slot's reference; watch keeps the object
    // alive so that the count can still be read.
    EXPECT_EQ(eye->getReferenceCount(), 2u);
}
