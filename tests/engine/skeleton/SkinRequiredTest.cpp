/*
 * Checks that bones and constraints marked as belonging to a skin work only while a skin that
 * lists them is set. One skeleton is taken through several skins in turn, and its active flags,
 * update order and resulting arm angle are compared each time. A second test changes the same JSON
 * so that a skin names an unknown constraint, which must fail the whole read.
 */
#include "SkeletonFixtures.h"

#include "skeleton/Bone.h"
#include "skeleton/IkConstraint.h"
#include "skeleton/Skeleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace skeletontest;

namespace {

/// A hat bone (under head) and an IK that only the "fancy" skin switches on.
const char* const kSkinOnly = R"({"skeleton":{"spine":"3.8.99"},
  "bones":[{"name":"root"},{"name":"head","parent":"root","skin":true},
           {"name":"hat","parent":"head","x":5,"skin":true},{"name":"arm","parent":"root","length":10},
           {"name":"goal","parent":"root","y":10}],
  "slots":[{"name":"brim","bone":"hat","attachment":"dot"}],
  "ik":[{"name":"reach","bones":["arm"],"target":"goal","skin":true}],
  "skins":[{"name":"default","attachments":{"brim":{"dot":{"type":"point"}}}},
           {"name":"plain"},
           {"name":"fancy","bones":["hat"],"ik":["reach"]}]})";

} // namespace

TEST(SkinRequired, BonesAndConstraintsFollowTheSkinThatListsThem)
{
    Retained<SkeletonData> data(SkeletonJson(nullptr).readSkeletonData(kSkinOnly));
    ASSERT_TRUE(data);
    Skeleton skeleton(data.get());
    struct Case
    {
        const char* skin;
        bool active;
        std::vector<std::string> cache;
    };
    // The rows share one skeleton, so their order matters: plain comes after fancy to show that a
    // change of skin also switches things off. With the constraint active, goal moves ahead of
    // arm, because the target must be placed before the arm is turned towards it.
    const Case cases[] = {
        {"", false, {"root", "arm", "goal"}},
        {"fancy", true, {"root", "goal", "arm", "ik:reach", "head", "hat"}},
        {"plain", false, {"root", "arm", "goal"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.skin);
        // The first row sets no skin and so checks the skeleton as it was constructed.
        if (*c.skin != '\0')
        {
            ASSERT_TRUE(skeleton.setSkin(c.skin));
        }
        EXPECT_EQ(skeleton.findBone("head")->isActive(), c.active); // listing hat switches on its parent
        EXPECT_EQ(skeleton.findBone("hat")->isActive(), c.active);
        EXPECT_EQ(skeleton.findIkConstraint("reach")->isActive(), c.active);
        EXPECT_EQ(skeleton.describeUpdateCache(), c.cache);
        skeleton.updateWorldTransform();
        // The goal lies 10 straight above the root, where the arm starts, so the constraint turns
        // the arm to 90 degrees. Without it the arm keeps 0.
        EXPECT_NEAR(skeleton.findBone("arm")->getWorldRotationX(), c.active ? 90.0f : 0.0f, 1e-3);
    }
}

TEST(SkinRequired, ASkinListingSomethingUnknownFailsWithOneLine)
{
    std::string json = kSkinOnly;
    // 14 is the length of the text being replaced. The search cannot hit the top-level ik list,
    // which continues with an object and not with a name.
    json.replace(json.find(R"("ik":["reach"])"), 14, R"("ik":["grab"])");
    LogCapture log;
    EXPECT_EQ(SkeletonJson(nullptr).readSkeletonData(json), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("skin 'fancy'"), std::string::npos) << log.lines()[0].text;
}
