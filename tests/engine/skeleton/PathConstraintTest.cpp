/*
 * Builds a small skeleton from JSON in memory and checks where a path constraint puts three bones
 * along an L-shaped path. The tests pass differing constraint fields to pathSkeleton, parse the
 * result, build a Skeleton and read world positions after updateWorldTransform. They also cover
 * the constraint's place in the update order, its timeline, its reset to setup, and the cases in
 * which it must leave the bones alone.
 */
#include "SkeletonFixtures.h"

#include "skeleton/Animation.h"
#include "skeleton/Bone.h"
#include "skeleton/PathConstraint.h"
#include "skeleton/Skeleton.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using namespace skeletontest;

namespace {

/// Three bones of length 50 at the root and a path along +x to (120, 0), then up to (120, 120).
std::string pathSkeleton(const std::string& constraintFields)
{
    // The fields go in right after a comma, so they must hold at least one member and neither
    // start nor end with a comma. The nine vertices are three anchors, each between its two
    // handles; the handles sit at thirds of the straight legs, so distance along the curve grows
    // evenly. The slide animation moves the position from 20 to 40 over 1 s.
    return R"({"skeleton":{"spine":"3.8.99"},"bones":[{"name":"root"},)"
           R"({"name":"b1","parent":"root","length":50},{"name":"b2","parent":"root","length":50},)"
           R"({"name":"b3","parent":"root","length":50}],"slots":[{"name":"p","bone":"root","attachment":"path"}],)"
           R"("path":[{"name":"follow","bones":["b1","b2","b3"],"target":"p","spacing":10,)" +
           constraintFields +
           R"(}],"skins":[{"name":"default","attachments":{"p":{"path":{"type":"path","vertexCount":9,)"
           R"("vertices":[-40,0,0,0,40,0,80,0,120,0,120,40,120,80,120,120,120,160],"lengths":[120,240,0]}}}}],)"
           R"("animations":{"slide":{"path":{"follow":{"position":[{"position":20},{"time":1,"position":40}]}}}}})";
}

// Expected world position of a bone's origin, with its x axis rotation in degrees.
struct Placed
{
    float x, y, rotation;
};

} // namespace

TEST(PathConstraint, PlacesBonesAlongAStraightPath)
{
    struct Case
    {
        const char* name;
        std::string fields;
        Placed bones[3];
    };
    // Each step along the path is bone length 50 plus spacing 10, so position 20 gives distances
    // 20, 80 and 140, the last lying 20 up the second leg. In chain mode each bone starts at the
    // tip of the one before and aims at the next path point: b2 at (70, 0) aims at (120, 20),
    // which is atan(20 / 50) = 21.8014 degrees. A percent position of 0.5 means 0.5 * 240 = 120.
    const Case cases[] = {
        {"tangent", R"("positionMode":"fixed","position":20)", {{20, 0, 0}, {80, 0, 0}, {120, 20, 90}}},
        {"chain",
         R"("positionMode":"fixed","position":20,"rotateMode":"chain")",
         {{20, 0, 0}, {70, 0, 21.8014f}, {116.4238f, 18.5695f, 86.6683f}}},
        {"percent position",
         R"("position":0.5)",
         {{120, 0, 0}, {120, 60, 90}, {120, 120, 90}}}, // the end of the first leg
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Retained<SkeletonData> data(SkeletonJson(nullptr).readSkeletonData(pathSkeleton(c.fields)));
        ASSERT_TRUE(data);
        Skeleton skeleton(data.get());
        skeleton.updateWorldTransform();
        for (int i = 0; i < 3; ++i)
        {
            const Bone& bone = *skeleton.findBone("b" + std::to_string(i + 1));
            EXPECT_NEAR(bone.getWorldX(), c.bones[i].x, 1e-3) << i;
            EXPECT_NEAR(bone.getWorldY(), c.bones[i].y, 1e-3) << i;
            EXPECT_NEAR(bone.getWorldRotationX(), c.bones[i].rotation, 1e-3) << i;
        }
    }
}

TEST(PathConstraint, RunsInTheUpdateOrderAfterThePathsBonesAndItsTimelineMovesIt)
{
    Retained<SkeletonData> data(SkeletonJson(nullptr).readSkeletonData(pathSkeleton(R"("positionMode":"fixed")")));
    ASSERT_TRUE(data);
    Skeleton skeleton(data.get());
    // The constraint must come after the root that carries the path and after the bones it moves,
    // or their own update would overwrite its result.
    EXPECT_EQ(skeleton.describeUpdateCache(), (std::vector<std::string>{"root", "b1", "b2", "b3", "path:follow"}));
    data->findAnimation("slide")->apply(skeleton, 0.5f);
    // Halfway between the keys 20 and 40. Applying only changes the constraint; b1 moves with the
    // updateWorldTransform below.
    EXPECT_FLOAT_EQ(skeleton.findPathConstraint("follow")->getPosition(), 30);
    skeleton.updateWorldTransform();
    EXPECT_NEAR(skeleton.findBone("b1")->getWorldX(), 30, 1e-3);
    skeleton.setBonesToSetupPose();
    // Despite its name, the call also resets the constraint's position, here to 0 because the
    // fields set none.
    EXPECT_FLOAT_EQ(skeleton.findPathConstraint("follow")->getPosition(), 0);
}

TEST(PathConstraint, DoesNothingWithoutAPathInItsSlotOrWithBothMixesAtZero)
{
    for (const std::string& fields :
         {std::string(R"("positionMode":"fixed","position":20,"rotateMix":0,"translateMix":0)")})
    {
        Retained<SkeletonData> data(SkeletonJson(nullptr).readSkeletonData(pathSkeleton(fields)));
        ASSERT_TRUE(data);
        Skeleton skeleton(data.get());
        skeleton.updateWorldTransform();
        // With the mixes left on, this position would put b3 at x 120, as in the tangent case
        // above. An x of 0 is its place at the root.
        EXPECT_FLOAT_EQ(skeleton.findBone("b3")->getWorldX(), 0);
    }
    Retained<SkeletonData> data(SkeletonJson(nullptr).readSkeletonData(pathSkeleton(R"("position":20)")));
    Skeleton skeleton(data.get());
    ASSERT_TRUE(skeleton.setAttachment("p", ""));
    skeleton.updateWorldTransform();
    EXPECT_FLOAT_EQ(skeleton.findBone("b3")->getWorldX(), 0);
}
