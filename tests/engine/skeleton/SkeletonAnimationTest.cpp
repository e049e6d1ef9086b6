/*
 * Runs SkeletonAnimation nodes in a real scene and checks their update order, drawing, bounds,
 * tracks, data sharing and handling of bad files. The fixture writes a page image, a skeleton and
 * an atlas into the test folder and points the file search there, and makePet loads them and adds
 * the node to the scene. Tests then step time with frame() or draw with drawFrame() and read
 * bones, pixels or tracks. The data provider is shared by all nodes, so it is cleared after each
 * test.
 */
#include "skeleton/SkeletonAnimation.h"
#include "engine/render/RenderTestSupport.h"
#include "platform/FileUtils.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Bone.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/Slot.h"
#include "skeleton/TrackEntry.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;

namespace {

// One 20 × 40 red region on a bone that "Raise" lifts by 100 over 1 s; "Blink" (0.5 s) only keys the slot.
constexpr const char* kJson = R"({
  "skeleton": { "spine": "3.8.99" },
  "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "x": 10, "y": 20 } ],
  "slots": [ { "name": "paint", "bone": "arm", "attachment": "red" } ],
  "skins": [ { "name": "default", "attachments": { "paint": { "red": { "width": 20, "height": 40 } } } } ],
  "animations": {
    "Raise": { "bones": { "arm": { "translate": [ { "time": 0, "y": 0 }, { "time": 1, "y": 100 } ] } } },
    "Blink": { "slots": { "paint": { "color": [ { "time": 0, "color": "ffffffff" }, { "time": 0.5, "color": "ffffff00" } ] } } }
  }
})";

// The region covers 20 x 40 pixels at the corner of a 32 x 64 page, matching the attachment size
// in the JSON, so at scale 1 one pixel is one unit.
constexpr const char* kAtlas = "\npage.png\nsize: 32,64\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\n"
                               "red\n  rotate: false\n  xy: 0, 0\n  size: 20, 40\n  orig: 20, 40\n  offset: 0, 0\n"
                               "  index: -1\n";

class SkeletonNodeTest : public rendertest::RenderTest
{
protected:
    void SetUp() override
    {
        // The base set-up must run first, since the files below go into its folder.
        RenderTest::SetUp();
        writeSolidPng("page.png", 32, 64, Color4B::RED);
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(folder + "pet.json") << kJson;
        std::ofstream(folder + "pet.atlas") << kAtlas;
        FileUtils::getInstance().setSearchPaths({folder});
    }
    void TearDown() override
    {
        // The provider outlives a test and may hold references to that test's locals, so it is
        // cleared before the rest is torn down.
        SkeletonAnimation::setDataProvider({});
        RenderTest::TearDown();
        FileUtils::reset();
    }
    // The node comes back already in the scene, which keeps it alive; removing it from its parent
    // can destroy it.
    SkeletonAnimation* makePet(AnimationState::Policy policy = AnimationState::Policy::Hold)
    {
        SkeletonAnimation* pet = SkeletonAnimation::createWithJsonFile("pet.json", "pet.atlas", 1.0f, policy);
        scene->addChild(pet);
        return pet;
    }
};

} // namespace

TEST_F(SkeletonNodeTest, PosesBeforeOtherUpdatesReadTheBones)
{
    struct Reader : Node
    {
        SkeletonAnimation* pet = nullptr;
        std::vector<float> seen;
        void update(float) override { seen.push_back(pet->findBone("arm")->getWorldY()); }
    };
    auto* reader = new Reader();
    reader->autorelease();
    scene->addChild(reader);
    // The reader is scheduled before the pet exists. If updates ran simply in the order of
    // scheduling, it would read the pose of the frame before.
    reader->scheduleUpdate();
    SkeletonAnimation* pet = makePet();
    reader->pet = pet;
    pet->setAnimation(0, "Raise", false);
    frame(31);
    ASSERT_FALSE(reader->seen.empty());
    // 31 updates of the pet; a reader that ran before the pose would see 30.
    EXPECT_NEAR(reader->seen.back(), 20.0f + 100.0f * 31.0f / 60.0f, 0.05f);
}

TEST_F(SkeletonNodeTest, DrawsRegionsWithTheNodeTransformAndHidesZeroAlphaSlots)
{
    SkeletonAnimation* pet = makePet();
    pet->setPosition(300, 200);
    pet->setScale(2.0f);
    drawFrame();
    // The region spans bone-local x -10..10, y -20..20 around the bone at (10, 20): world (300..340, 200..280).
    EXPECT_TRUE(rendertest::sameColor(pixel(320, 240), Color4B::RED));
    EXPECT_TRUE(rendertest::sameColor(pixel(290, 240), Color4B::BLACK));
    // No animation is set, so no timeline writes the colour back before the next draw.
    pet->findSlot("paint")->setColor(Color4F(1, 1, 1, 0));
    drawFrame();
    EXPECT_TRUE(rendertest::sameColor(pixel(320, 240), Color4B::BLACK));
    // The box includes the node's transform: the 20 x 40 region at scale 2 is 40 x 80, starting at
    // the node's position.
    const Rect box = pet->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 300, 1e-3);
    EXPECT_NEAR(box.origin.y, 200, 1e-3);
    EXPECT_NEAR(box.size.width, 40, 1e-3);
    EXPECT_NEAR(box.size.height, 80, 1e-3) << "a hidden slot still counts in the box";
}

TEST_F(SkeletonNodeTest, TracksFollowTheNodeAndAFinishedEntryLeavesItsTrackEmpty)
{
    // Under EmptyTrack a finished entry gives its track up, which is what makes getCurrent(0) null
    // further down. Under Hold, Blink would stay.
    SkeletonAnimation* pet = makePet(AnimationState::Policy::EmptyTrack);
    pet->setAnimation(0, "Blink", false);
    pet->addAnimation(1, "Raise", true, 0);
    EXPECT_EQ(pet->getCurrent(0)->getAnimation().getName(), "Blink");
    // An unknown name gives null and must leave the running entry in place.
    EXPECT_EQ(pet->setAnimation(0, "NoSuchAnimation", false), nullptr);
    EXPECT_EQ(pet->getCurrent(0)->getAnimation().getName(), "Blink");
    pet->setTimeScale(2.0f);
    frame(20); // 0.33 s × 2 covers the 0.5 s blink
    EXPECT_EQ(pet->getCurrent(0), nullptr);
    // Raise loops on its own track, so the end of Blink doesn't touch it; it goes only with
    // clearTracks.
    EXPECT_NE(pet->getCurrent(1), nullptr);
    pet->clearTracks();
    EXPECT_EQ(pet->getCurrent(1), nullptr);
}

TEST_F(SkeletonNodeTest, DataProviderDecidesWhetherToParseOrShare)
{
    int asked = 0;
    SkeletonData* shared = SkeletonAnimation::loadData("pet.json", "pet.atlas", 1.0f);
    ASSERT_NE(shared, nullptr);
    // The test keeps its own reference while the provider hands out the pointer. The release at
    // the end balances it.
    shared->retain();
    // The provider is set after loadData above, so the counter covers only the two pets: it is
    // asked for each node, and both get the same data.
    SkeletonAnimation::setDataProvider([&](const std::string&, const std::string&, float) {
        ++asked;
        return shared;
    });
    SkeletonAnimation* first = makePet();
    SkeletonAnimation* second = makePet();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(first->getSkeletonData(), second->getSkeletonData());
    first->removeFromParent();
    frame();
    EXPECT_NE(second->findBone("arm"), nullptr) << "the second node keeps the shared data alive";
    shared->release();
}

TEST_F(SkeletonNodeTest, MissingOrBrokenFilesGiveAnEmptyNode)
{
    rendertest::LogLines logs;
    std::ofstream(folder + "broken.json") << "{ not json";
    // The pairs cover a missing skeleton, a missing atlas and a skeleton that is there but can't
    // be parsed.
    const char* cases[][2] = {{"absent.json", "pet.atlas"}, {"pet.json", "absent.atlas"}, {"broken.json", "pet.atlas"}};
    for (auto& c : cases)
    {
        SkeletonAnimation* node = SkeletonAnimation::createWithJsonFile(c[0], c[1]);
        ASSERT_NE(node, nullptr) << c[0];
        // A position away from the origin shows that the empty box follows the node instead of
        // being all zero.
        node->setPosition(50, 60);
        scene->addChild(node);
        EXPECT_EQ(node->setAnimation(0, "Raise", true), nullptr);
        EXPECT_EQ(node->findBone("arm"), nullptr);
        const Rect box = node->getBoundingBox();
        EXPECT_EQ(box.origin, Vec2(50, 60));
        EXPECT_EQ(box.size, Size::ZERO);
    }
    // The empty nodes are still in the scene, so updating and drawing must cope with nodes that
    // have no skeleton.
    frame(2);
    drawFrame();
    EXPECT_GE(logs.lines().size(), 3u) << "one line or more for each bad pair";
}
