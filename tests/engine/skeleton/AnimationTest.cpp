/*
 * Applies single animations directly to a skeleton, without any track logic, and compares local
 * bone and slot values with figures worked out by hand. The curve test covers the mapping from
 * time to value alone, and the animation tests then rely on that mapping for keyed rotations. Most
 * samples pose a freshly loaded skeleton, so one time cannot influence another. The tests about
 * untouched properties instead apply an animation again to a skeleton they have altered, since
 * what must survive is the altered value.
 */
#include "SkeletonFixtures.h"

#include "skeleton/Attachment.h"
#include "skeleton/Bone.h"
#include "skeleton/Curve.h"
#include "skeleton/Skeleton.h"
#include "skeleton/Slot.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace skeletontest;

namespace {

constexpr float kTolerance = 1e-3f;

/// Poses a fresh skeleton of curves.json with one animation at one time.
struct Posed
{
    // The animation has to exist in curves.json, because the lookup result is used directly. bone
    // and slot point into this object's own skeleton and are valid only as long as it lives.
    explicit Posed(const char* animation, float time, float scale = 1.0f)
        : skeleton(loadSkeleton("curves.json", "", scale))
    {
        skeleton.getData()->findAnimation(animation)->apply(skeleton, time);
        bone = skeleton.findBone("b");
        slot = skeleton.findSlot("s");
    }

    Skeleton skeleton;
    Bone* bone = nullptr;
    Slot* slot = nullptr;
};

} // namespace

TEST(Curve, MapsTimeFractionsToValueFractions)
{
    struct Case
    {
        Curve curve;
        float p;
        float expected;
    };
    // For the curve (1, 0, 1, 0), x is 1 - (1 - t)^3 and y is t^3, so x = 0.875 means t = 0.5 and
    // y = 0.125. Values may overshoot: control heights of 2 give 0.75 * 2 + 0.125 = 1.625. Control
    // times of -3 and 7 act as if limited to 0 and 1, which puts the middle at 0.5 by symmetry.
    const Case cases[] = {
        {Curve::linear(), 0.3f, 0.3f},
        {Curve::stepped(), 0.0f, 0.0f},
        {Curve::stepped(), 0.999f, 0.0f},
        {Curve::stepped(), 1.0f, 1.0f},
        {Curve::bezier(0.25f, 0, 0.75f, 1), 0.5f, 0.5f},
        {Curve::bezier(1, 0, 1, 0), 0.875f, 0.125f},
        {Curve::bezier(1, 0, 1, 0), 0.0f, 0.0f},
        {Curve::bezier(1, 0, 1, 0), 1.0f, 1.0f},
        {Curve::bezier(0, 0, 0, 0), 0.5f, 0.5f},
        {Curve::bezier(0.5f, 2, 0.5f, 2), 0.5f, 1.625f},
        {Curve::bezier(-3, 0, 7, 1), 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve.apply(c.p), c.expected, 1e-4f) << c.p;
}

TEST(Animation, BoneRotationFollowsEachCurveKindAtChosenTimes)
{
    // Times beyond the last key hold its value, as at 5.0 and 4.0. The two ease fractions,
    // 0.182356 and 0.817644, add up to 1 because that curve is symmetric. In fiveKeys the stretch
    // from 1 to 2 s eases from 50 to 70, so 1.25 s gives 50 + 20 * 0.182356, while 2 to 3 s is
    // linear from 70 to 110, with 90 halfway.
    struct Case
    {
        const char* animation;
        float time;
        float rotation;
    };
    // Setup rotation 10 plus the keyed angle.
    const Case cases[] = {
        {"linear", 0.0f, 10},
        {"linear", 0.25f, 35},
        {"linear", 1.0f, 110},
        {"linear", 5.0f, 110},
        {"stepped", 0.5f, 10},
        {"stepped", 0.99f, 10},
        {"stepped", 1.0f, 110},
        {"ease", 0.25f, 10 + 100 * 0.182356f},
        {"ease", 0.5f, 60},
        {"ease", 0.75f, 10 + 100 * 0.817644f},
        {"ease38", 0.25f, 10 + 100 * 0.182356f},
        {"ease38", 0.5f, 60},
        {"easeIn", 0.875f, 22.5f},
        {"late", 0.75f, 60},
        {"shortWay", 0.5f, 180},
        // Each key's curve shapes only its own segment.
        {"fiveKeys", 0.25f, 15},
        {"fiveKeys", 0.5f, 20},
        {"fiveKeys", 0.75f, 20},
        {"fiveKeys", 1.0f, 50},
        {"fiveKeys", 1.25f, 50 + 20 * 0.182356f},
        {"fiveKeys", 1.5f, 60},
        {"fiveKeys", 2.0f, 70},
        {"fiveKeys", 2.5f, 90},
        {"fiveKeys", 3.0f, 110},
        {"fiveKeys", 4.0f, 110},
    };
    for (const Case& c : cases)
    {
        Posed posed(c.animation, c.time);
        EXPECT_NEAR(posed.bone->getRotation(), c.rotation, 0.05f) << c.animation << " at " << c.time;
    }
}

TEST(Animation, WorkedExampleWaveRotatesTheArmAndHidesTheHand)
{
    // Both files have to give the same poses, so one table of expected values serves them both.
    for (const char* file : {"example.json", "example38.json"})
    {
        Skeleton skeleton(loadSkeleton(file, "example.atlas"));
        const Animation& wave = *skeleton.getData()->findAnimation("wave");
        const Bone& arm = *skeleton.findBone("arm");
        const Slot& hand = *skeleton.findSlot("hand");
        struct Case
        {
            float time;
            float rotation;
            bool handShown;
        };
        // The arm gains 45 degrees by 0.5 s and loses them at the same rate. At 0.6 s a fifth of
        // the way back is done: 135 - 9 = 126. The skeleton is shared by the four times, so the
        // last case also shows that a hidden hand is attached again.
        const Case cases[] = {{0.25f, 112.5f, true}, {0.5f, 135, false}, {0.6f, 126, false}, {0.75f, 112.5f, true}};
        for (const Case& c : cases)
        {
            wave.apply(skeleton, c.time);
            EXPECT_NEAR(arm.getRotation(), c.rotation, 0.01f) << file << " at " << c.time;
            EXPECT_EQ(hand.getAttachment() != nullptr, c.handShown) << file << " at " << c.time;
        }
    }
}

TEST(Animation, NothingIsChangedBeforeTheFirstKey)
{
    Posed posed("late", 0.25f);
    EXPECT_FLOAT_EQ(posed.bone->getRotation(), 10);
    // The value differs from the setup angle of 10, so the check can tell leaving the bone alone
    // from resetting it. The time of 0.49 lies just short of the first key.
    posed.bone->setRotation(-3);
    posed.skeleton.getData()->findAnimation("late")->apply(posed.skeleton, 0.49f);
    EXPECT_FLOAT_EQ(posed.bone->getRotation(), -3);
}

TEST(Animation, TranslateAddsScaleMultipliesAndShearAddsToTheSetupPose)
{
    Posed posed("move", 1.0f);
    EXPECT_NEAR(posed.bone->getX(), 1 + 5, kTolerance);
    EXPECT_NEAR(posed.bone->getY(), 2 - 10, kTolerance);
    EXPECT_NEAR(posed.bone->getScaleX(), 2, kTolerance);
    EXPECT_NEAR(posed.bone->getScaleY(), 0.5f, kTolerance);
    EXPECT_NEAR(posed.bone->getShearX(), 10, kTolerance);
    EXPECT_NEAR(posed.bone->getShearY(), 20, kTolerance);

    // Loading at half size turns the setup position (1, 2) into (0.5, 1), and the keyed offset is
    // added to that. The scale of 3 is a ratio and does not depend on the load size.
    Posed scaled("move", 2.0f, 0.5f);
    EXPECT_NEAR(scaled.bone->getX(), 0.5f + 5, kTolerance);
    EXPECT_NEAR(scaled.bone->getY(), 1 - 10, kTolerance);
    EXPECT_NEAR(scaled.bone->getScaleX(), 3, kTolerance);
}

TEST(Animation, SlotKeysSetAbsoluteColoursAndSwapAttachments)
{
    struct Case
    {
        float time;
        float colour;
        const char* attachment;
    };
    // The colour falls evenly from 1 to 0 over the first second and then holds. Attachments do not
    // blend: the change to the second one shows exactly at 0.5 s, and null means that the slot is
    // empty.
    const Case cases[] = {{0.25f, 0.75f, "one"}, {0.5f, 0.5f, "two"}, {0.75f, 0.25f, nullptr}, {2.0f, 0.0f, nullptr}};
    for (const Case& c : cases)
    {
        Posed posed("tint", c.time);
        EXPECT_NEAR(posed.slot->getColor().r, c.colour, kTolerance) << c.time;
        EXPECT_NEAR(posed.slot->getColor().a, c.colour, kTolerance) << c.time;
        if (c.attachment == nullptr)
            EXPECT_EQ(posed.slot->getAttachment(), nullptr) << c.time;
        else
            EXPECT_EQ(posed.slot->getAttachment()->getName(), c.attachment) << c.time;
    }
    Posed twoTone("twoTone", 0.0f);
    // The light and the dark colour are keyed separately, so opposite values show that neither is
    // written into the other.
    EXPECT_FLOAT_EQ(twoTone.slot->getColor().g, 0.0f);
    EXPECT_FLOAT_EQ(twoTone.slot->getDarkColor().g, 1.0f);
}

TEST(Animation, UnkeyedPropertiesKeepWhatTheGameSet)
{
    Posed posed("linear", 0.0f);
    // The animation keys only rotation. The position and the alpha set here must survive the
    // second apply, while the angle moves on to 10 + 50 = 60.
    posed.bone->setX(42);
    Color4F colour = posed.slot->getColor();
    colour.a = 0.0f;
    posed.slot->setColor(colour);
    posed.skeleton.getData()->findAnimation("linear")->apply(posed.skeleton, 0.5f);
    EXPECT_FLOAT_EQ(posed.bone->getX(), 42);
    EXPECT_FLOAT_EQ(posed.slot->getColor().a, 0.0f);
    EXPECT_NEAR(posed.bone->getRotation(), 60, kTolerance);
}
