/*
 * Builds small skeletons from inline JSON and checks the world matrices and applied poses that
 * parent inheritance, IK constraints and transform constraints give them. A Skeleton is already
 * posed once constructed, so tests read bones straight away. After a timeline is applied or the
 * skeleton's scale changes, updateWorldTransform must run before the bones are read again. The
 * SkeletonData is held in a Retained for as long as the skeleton and animations made from it are
 * in use. Broken constraint data must give null and a single log line.
 */
#include "SkeletonFixtures.h"

#include "skeleton/Bone.h"
#include "skeleton/IkConstraint.h"
#include "skeleton/Skeleton.h"
#include "skeleton/TransformConstraint.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace skeletontest;

namespace {

// The expected values below are rounded to four decimals, so the tolerance has to be wider than
// that rounding.
constexpr float kTolerance = 1e-3f;

// A null atlas is enough here, since these skeletons have bones and constraints but no attachments
// that need a region.
SkeletonData* readText(const std::string& json)
{
    return SkeletonJson(nullptr).readSkeletonData(json);
}

// The matrix is [a b; c d]: (a, c) is the bone's x axis in world space and (b, d) its y axis. A
// plain rotation by r gives cos r, -sin r, sin r, cos r.
void expectMatrix(const Bone& bone, float a, float b, float c, float d)
{
    EXPECT_NEAR(bone.getA(), a, kTolerance);
    EXPECT_NEAR(bone.getB(), b, kTolerance);
    EXPECT_NEAR(bone.getC(), c, kTolerance);
    EXPECT_NEAR(bone.getD(), d, kTolerance);
}

} // namespace

TEST(InheritModes, EachModeTakesItsPartOfTheParentTransform)
{
    struct Case
    {
        const char* mode;
        const char* parent; // root bone fields
        float a, b, c, d;
    };
    // The child is turned 30 degrees. Under the parent turned 90 and scaled by 2, normal gives
    // 2*cos 120 = -1 for a, noScale gives cos 120 = -0.5, and noRotationOrReflection keeps only
    // the scale: 2*cos 30 = 1.7321. Under the mirrored parent, the sign of a*d - b*c tells the
    // modes apart: -1 where the mirroring is kept, +1 where it is dropped.
    const Case cases[] = {
        {"normal", R"("rotation":90,"scaleX":2,"scaleY":2)", -1.0f, -1.7321f, 1.7321f, -1.0f},
        {"onlyTranslation", R"("rotation":90,"scaleX":2,"scaleY":2)", 0.8660f, -0.5f, 0.5f, 0.8660f},
        {"noRotationOrReflection", R"("rotation":90,"scaleX":2,"scaleY":2)", 1.7321f, -1.0f, 1.0f, 1.7321f},
        {"noScale", R"("rotation":90,"scaleX":2,"scaleY":2)", -0.5f, -0.8660f, 0.8660f, -0.5f},
        {"noScaleOrReflection", R"("rotation":90,"scaleX":2,"scaleY":2)", -0.5f, -0.8660f, 0.8660f, -0.5f},
        // A mirrored parent: only normal and noScale keep the mirroring.
        {"normal", R"("scaleX":-1)", -0.8660f, 0.5f, 0.5f, 0.8660f},
        {"noScale", R"("scaleX":-1)", -0.8660f, 0.5f, 0.5f, 0.8660f},
        {"noRotationOrReflection", R"("scaleX":-1)", 0.8660f, -0.5f, 0.5f, 0.8660f},
        {"noScaleOrReflection", R"("scaleX":-1)", -0.8660f, -0.5f, 0.5f, -0.8660f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.mode) + " under " + c.parent);
        Retained<SkeletonData> data(readText(std::string(R"({"bones":[{"name":"root",)") + c.parent +
                                             R"(},{"name":"child","parent":"root","x":10,"rotation":30,)"
                                             R"("transform":")" +
                                             c.mode + R"("}]})"));
        ASSERT_NE(data.get(), nullptr);
        Skeleton skeleton(data.get());
        const Bone& child = *skeleton.findBone("child");
        expectMatrix(child, c.a, c.b, c.c, c.d);
        // The mode affects the axes but not the position: the child's (10, 0) always goes through
        // the full parent matrix. Turned 90 and doubled it lands on (0, 20), and mirrored on (-10,
        // 0).
        const float expectedX = std::string(c.parent).find("90") != std::string::npos ? 0.0f : -10.0f;
        const float expectedY = expectedX == 0.0f ? 20.0f : 0.0f;
        EXPECT_NEAR(child.getWorldX(), expectedX, kTolerance);
        EXPECT_NEAR(child.getWorldY(), expectedY, kTolerance);
    }
}

TEST(InheritModes, AFlippedSkeletonMirrorsBonesThatDropTheParentsRotation)
{
    Retained<SkeletonData> data(readText(R"({"bones":[{"name":"root","rotation":90,"scaleX":2,"scaleY":2},)"
                                         R"({"name":"child","parent":"root","x":10,"rotation":30,)"
                                         R"("transform":"noRotationOrReflection"}]})"));
    Skeleton skeleton(data.get());
    skeleton.setScaleX(-1.0f);
    // The constructor posed the bones with the scale unflipped, so they must be computed again
    // after setScaleX.
    skeleton.updateWorldTransform();
    // The unflipped matrix (1.7321, -1, 1, 1.7321) with its first row negated.
    expectMatrix(*skeleton.findBone("child"), -1.7321f, 1.0f, 1.0f, 1.7321f);
}

namespace {

/// Parent at the origin, child at (100, 0) of length 100, and a target bone.
std::string twoBoneChain(const std::string& ikFields, float targetX, float targetY)
{
    return R"({"bones":[{"name":"root"},{"name":"upper","parent":"root","length":100},)"
           R"({"name":"lower","parent":"upper","x":100,"length":100},)"
           R"({"name":"target","parent":"root","x":)" +
           std::to_string(targetX) + R"(,"y":)" + std::to_string(targetY) +
           R"(}],"ik":[{"name":"leg","bones":["upper","lower"],"target":"target")" + ikFields + "}]}";
}

} // namespace

TEST(IkConstraint, TwoBonesBendToReachTheTarget)
{
    struct Case
    {
        float x, y;
        const char* fields;
        float upper, lower, upperScaleX;
    };
    // For (150, 50) the squared distance is 25000, so cos(lower) = (25000 - 20000) / 20000 = 0.25
    // and lower is 75.5225. Upper is the target's angle 18.4349 less half of that, -19.3263. A
    // target at 300 is out of reach: the chain lies straight, or with stretch upper is scaled by
    // 300/200 = 1.5. With softness 20 the chain stays slightly bent at 190, its tip at
    // 200*cos(19.3088) = 188.75. Mix 0.5 halves both angles of the full solution.
    const Case cases[] = {
        {100, 100, "", 0.0f, 90.0f, 1.0f},
        {100, 100, R"(,"bendPositive":false)", 90.0f, -90.0f, 1.0f},
        {150, 50, "", -19.3263f, 75.5225f, 1.0f},
        {300, 0, "", 0.0f, 0.0f, 1.0f},
        {300, 0, R"(,"stretch":true)", 0.0f, 0.0f, 1.5f},
        {190, 0, R"(,"softness":20)", -19.3088f, 38.6177f, 1.0f},
        {100, 100, R"(,"bendPositive":false,"mix":0.5)", 45.0f, -45.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + c.fields);
        Retained<SkeletonData> data(readText(twoBoneChain(c.fields, c.x, c.y)));
        ASSERT_NE(data.get(), nullptr);
        Skeleton skeleton(data.get());
        Bone& upper = *skeleton.findBone("upper");
        Bone& lower = *skeleton.findBone("lower");
        EXPECT_NEAR(upper.getAppliedRotation(), c.upper, kTolerance);
        EXPECT_NEAR(lower.getAppliedRotation(), c.lower, kTolerance);
        EXPECT_NEAR(upper.getAppliedScaleX(), c.upperScaleX, kTolerance);
        // The local pose is untouched: the constraint writes only applied values and world transforms.
        EXPECT_EQ(upper.getRotation(), 0.0f);
    }
}

TEST(IkConstraint, OneBoneTurnsAndStretchesTowardTheTarget)
{
    struct Case
    {
        const char* fields;
        float rotation, scaleX;
    };
    // The target is 50 straight above an arm of length 25, so the full solution is a turn of 90
    // and a scale of 50/25 = 2. Mix 0.5 goes half-way from the setup pose: 45 degrees and 1 + (2 -
    // 1)*0.5 = 1.5.
    const Case cases[] = {
        {"", 90.0f, 1.0f},
        {R"(,"mix":0.5)", 45.0f, 1.0f},
        {R"(,"stretch":true)", 90.0f, 2.0f},
        {R"(,"stretch":true,"mix":0.5)", 45.0f, 1.5f},
        {R"(,"stretch":true,"uniform":true)", 90.0f, 2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fields);
        Retained<SkeletonData> data(
            readText(std::string(R"({"bones":[{"name":"root"},{"name":"arm","parent":"root","length":25},)"
                                 R"({"name":"target","parent":"root","y":50}],)"
                                 R"("ik":[{"name":"reach","bones":["arm"],"target":"target")") +
                     c.fields + "}]}"));
        ASSERT_NE(data.get(), nullptr);
        Skeleton skeleton(data.get());
        Bone& arm = *skeleton.findBone("arm");
        EXPECT_NEAR(arm.getAppliedRotation(), c.rotation, kTolerance);
        EXPECT_NEAR(arm.getAppliedScaleX(), c.scaleX, kTolerance);
    }
}

TEST(IkConstraint, ChildrenOfTheChainFollowItAndTheTimelineChangesTheMix)
{
    Retained<SkeletonData> data(readText(
        R"({"bones":[{"name":"root"},{"name":"a","parent":"root","length":100},)"
        R"({"name":"b","parent":"a","x":100,"length":100},{"name":"hand","parent":"b","x":100},)"
        R"({"name":"t","parent":"root","x":100,"y":100}],)"
        R"("ik":[{"name":"leg","bones":["a","b"],"target":"t"}],)"
        R"("animations":{"relax":{"ik":{"leg":[{"time":0,"mix":0,"bendPositive":false},{"time":1,"mix":1}]}}}})"));
    ASSERT_NE(data.get(), nullptr);
    Skeleton skeleton(data.get());
    // The order matters: the target and the chain's first bone are posed before the constraint,
    // and the hand after it, so that it follows the solved chain. The second bone, b, has no entry
    // of its own here and is found in the reset list instead.
    EXPECT_EQ(skeleton.describeUpdateCache(), (std::vector<std::string>{"root", "t", "a", "ik:leg", "hand"}));
    EXPECT_EQ(skeleton.describeResetList(), std::vector<std::string>{"b"});
    // Bent positive, the hand (the tip of b) is on the target.
    EXPECT_NEAR(skeleton.findBone("hand")->getWorldX(), 100.0f, kTolerance);
    EXPECT_NEAR(skeleton.findBone("hand")->getWorldY(), 100.0f, kTolerance);

    const Animation* relax = data->findAnimation("relax");
    // Applying the animation sets only the constraint's mix and bend. The bones move when
    // updateWorldTransform solves the chain again.
    relax->apply(skeleton, 0.0f);
    skeleton.updateWorldTransform();
    EXPECT_NEAR(skeleton.findBone("hand")->getWorldX(), 200.0f, kTolerance); // mix 0: the straight setup pose
    // The mix is interpolated from 0 to 1, while the bend is not and stays negative until the next
    // key. The full negative solution is 90 and -90, so half of it is 45 and -45.
    relax->apply(skeleton, 0.5f);
    skeleton.updateWorldTransform();
    // Mix 0.5 half-way, the bend held from the first key: half of the mirror-image solution.
    EXPECT_NEAR(skeleton.findBone("a")->getWorldRotationX(), 45.0f, kTolerance);
    EXPECT_NEAR(skeleton.findBone("b")->getAppliedRotation(), -45.0f, kTolerance);
    // The name speaks only of bones, but constraint settings changed by the timeline return to
    // their setup values as well.
    skeleton.setBonesToSetupPose();
    EXPECT_EQ(skeleton.findIkConstraint("leg")->getMix(), 1.0f);
    EXPECT_EQ(skeleton.findIkConstraint("leg")->getBendDirection(), 1);
}

TEST(TransformConstraint, WorldAndLocalVariantsFollowTheTarget)
{
    struct Case
    {
        const char* fields;
        const char* boneFields;
        float a, b, c, d, x, y, appliedScaleX;
    };
    // The target is at (50, 50) and turned 30. Half the rotation is 15 degrees: cos 15 = 0.9659
    // and sin 15 = 0.2588. The offset of 10 lies along the target's own x axis, so it adds (10*cos
    // 30, 10*sin 30) = (8.6603, 5) to the position. In the local case a translate mix of 0 leaves
    // the bone at the origin.
    const Case cases[] = {
        {R"("rotateMix":0.5,"translateMix":1,"scaleMix":0,"shearMix":0)", "", 0.9659f, -0.2588f, 0.2588f, 0.9659f,
         50.0f, 50.0f, 1.0f},
        {R"("rotateMix":0.5,"translateMix":1,"scaleMix":0,"shearMix":0,"x":10)", "", 0.9659f, -0.2588f, 0.2588f,
         0.9659f, 58.6603f, 55.0f, 1.0f},
        // Local absolute scale divides by the bone's own scale, as the format's players do: 0.5, not 1.
        {R"("local":true,"rotateMix":0,"translateMix":0,"scaleMix":1,"shearMix":0)", R"(,"scaleX":2)", 0.5f, 0.0f, 0.0f,
         1.0f, 0.0f, 0.0f, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fields);
        Retained<SkeletonData> data(readText(
            std::string(R"({"bones":[{"name":"root"},)"
                        R"({"name":"t","parent":"root","x":50,"y":50,"rotation":30},)"
                        R"({"name":"b","parent":"root")") +
            c.boneFields + R"(}],"transform":[{"name":"follow","bones":["b"],"target":"t",)" + c.fields + "}]}"));
        ASSERT_NE(data.get(), nullptr);
        Skeleton skeleton(data.get());
        Bone& b = *skeleton.findBone("b");
        expectMatrix(b, c.a, c.b, c.c, c.d);
        EXPECT_NEAR(b.getWorldX(), c.x, kTolerance);
        EXPECT_NEAR(b.getWorldY(), c.y, kTolerance);
        EXPECT_NEAR(b.getAppliedScaleX(), c.appliedScaleX, kTolerance);
    }
}

TEST(ConstraintData, BadConstraintsLogOneLineAndGiveNull)
{
    // The hierarchy is valid by itself: b is under a, while a and c are siblings under root. Every
    // failure below therefore comes from what is appended to it.
    const std::string bones = R"("bones":[{"name":"root"},{"name":"a","parent":"root"},{"name":"b","parent":"a"},)"
                              R"({"name":"c","parent":"root"}])";
    // Rejected here are an empty bone list, names that do not exist, a pair that is not parent and
    // child, more than two IK bones, root aimed at its own child, an order too large for an
    // integer, a repeated constraint name, a bone that is its own target, a number in place of a
    // bone name, and timelines for constraints that do not exist.
    const std::string cases[] = {
        "{" + bones + R"(,"ik":[{"name":"k","bones":[],"target":"c"}]})",
        "{" + bones + R"(,"ik":[{"name":"k","bones":["a"],"target":"nobody"}]})",
        "{" + bones + R"(,"ik":[{"name":"k","bones":["a","c"],"target":"c"}]})",
        "{" + bones + R"(,"ik":[{"name":"k","bones":["a","b","c"],"target":"c"}]})",
        "{" + bones + R"(,"ik":[{"name":"k","bones":["root"],"target":"c"}]})",
        "{" + bones + R"(,"ik":[{"name":"k","bones":["a"],"target":"c","order":1e30}]})",
        "{" + bones + R"(,"ik":[{"name":"k","bones":["a"],"target":"c"},{"name":"k","bones":["b"],"target":"c"}]})",
        "{" + bones + R"(,"transform":[{"name":"t","bones":["a"],"target":"a"}]})",
        "{" + bones + R"(,"transform":[{"name":"t","bones":[7],"target":"a"}]})",
        "{" + bones + R"(,"animations":{"x":{"ik":{"nothing":[{"time":0}]}}}})",
        "{" + bones + R"(,"animations":{"x":{"transform":{"nothing":[{"time":0}]}}}})",
    };
    for (const std::string& json : cases)
    {
        // Captures only this case's log, so one failure cannot be counted against the next.
        LogCapture log;
        EXPECT_EQ(readText(json), nullptr) << json;
        EXPECT_EQ(log.lines().size(), 1u) << json;
    }
}
