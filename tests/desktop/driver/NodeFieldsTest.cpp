/*
 * Builds small scenes from real engine nodes and compares the JSON that NodeFields makes of them
 * with the expected fields. The fixture points the shared file lookup at the generated assets
 * before each test; afterwards it frees the autoreleased nodes and resets the lookup, so the next
 * test starts afresh.
 */
#include "NodeFields.h"
#include "base/AutoreleasePool.h"
#include "platform/FileUtils.h"
#include "render/Label.h"
#include "render/ParticleSystem.h"
#include "render/ProgressTimer.h"
#include "render/Sprite.h"
#include "scene/Scene.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/Slot.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

/// The nodes of each class the dump knows, on the generated placeholder assets.
class NodeFieldsTest : public ::testing::Test
{
protected:
    NodeFieldsTest() { engine::FileUtils::getInstance().setSearchPaths({TOVILI_BINARY_DIR "/assets"}); }
    ~NodeFieldsTest() override
    {
        engine::AutoreleasePool::getInstance().clear();
        engine::FileUtils::reset();
    }
};

} // namespace

TEST_F(NodeFieldsTest, EachNodeGivesItsClassFieldsAndLeavesOutTheOthers)
{
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* sprite = engine::Sprite::create("Alert_Bath_View.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setFlippedX(true);
    sprite->setPosition(100.0f, 200.0f);
    // Added first, but with z-order 2, while the other nodes keep the default order. The dump
    // therefore lists label, progress, particles, puppy and then this sprite.
    scene->addChild(sprite, 2, 7);
    engine::Label* label = engine::Label::createWithTTF("Hi there", "LUCKIESTGUY.ttf", 40.0f);
    scene->addChild(label);
    engine::ProgressTimer* progress = engine::ProgressTimer::create(engine::Sprite::create("Alert_Bath_View.png"));
    progress->setPercentage(42.5f);
    scene->addChild(progress);
    engine::ParticleSystem* particles = engine::ParticleSystem::create("Dust.plist");
    ASSERT_NE(particles, nullptr);
    scene->addChild(particles);
    engine::SkeletonAnimation* puppy = engine::SkeletonAnimation::createWithJsonFile("puppy.json", "puppy.atlas");
    puppy->setAnimation(0, "Idle", true);
    // Jump waits behind Idle on track 0, so Idle stays the current animation and the queue count
    // is 1. Track 2 has nothing waiting and track 1 is unused, so it does not appear in the dump.
    puppy->addAnimation(0, "Jump", false);
    puppy->setAnimation(2, "Idle_EB", false);
    // Only the alpha changes; a slot with none is expected in the hidden list.
    engine::Color4F clear = puppy->findSlot("shadow")->getColor();
    clear.a = 0.0f;
    puppy->findSlot("shadow")->setColor(clear);
    scene->addChild(puppy);

    const json tree = desktop::NodeFields::describe(scene);
    // Stops the test here on a wrong count, since the lines below index into the children.
    ASSERT_EQ(tree["children"].size(), 5u);
    const json& s = tree["children"][4]; // z-order 2 is drawn last
    EXPECT_EQ(s["class"], "Sprite");
    EXPECT_EQ(s["tag"], 7);
    EXPECT_EQ(s["z"], 2);
    EXPECT_EQ(s["image"], "Alert_Bath_View.png");
    EXPECT_EQ(s["flippedX"], true);
    EXPECT_FALSE(s.contains("text"));
    const json& l = tree["children"][0];
    EXPECT_EQ(l["text"], "Hi there");
    EXPECT_EQ(l["font"], "LUCKIESTGUY.ttf");
    EXPECT_EQ(l["size"], 40.0);
    EXPECT_FALSE(l.contains("image"));
    EXPECT_EQ(tree["children"][1]["percent"], 42.5);
    EXPECT_EQ(tree["children"][2]["file"], "Dust.plist");
    EXPECT_EQ(tree["children"][2]["active"], true);
    const json& p = tree["children"][3];
    // A list made up solely of pairs that start with a string becomes a JSON object, here with the
    // track numbers as keys.
    EXPECT_EQ(p["animations"], json({{"0", "Idle"}, {"2", "Idle_EB"}}));
    EXPECT_EQ(p["queued"], json({{"0", 1}, {"2", 0}}));
    EXPECT_EQ(p["hidden"], json::array({"shadow"}));
    EXPECT_FALSE(tree.contains("animations"));
}

TEST_F(NodeFieldsTest, TheBoxIsInWorldCoordinates)
{
    engine::Scene* scene = engine::Scene::create();
    engine::Node* holder = engine::Node::create();
    holder->setPosition(100.0f, 50.0f);
    holder->setScale(2.0f);
    engine::Node* inner = engine::Node::create();
    inner->setContentSize(engine::Size(10.0f, 20.0f));
    inner->setPosition(5.0f, 5.0f);
    holder->addChild(inner);
    scene->addChild(holder);
    const json tree = desktop::NodeFields::describe(scene);
    // The holder's scale applies to the inner position and size: 100 + 2 * 5 = 110, 50 + 2 * 5 =
    // 60, and 10 by 20 becomes 20 by 40. With the anchor at (0, 0) the box starts right at the
    // position.
    EXPECT_EQ(tree["children"][0]["children"][0]["box"], json::array({110.0, 60.0, 20.0, 40.0}));
    EXPECT_EQ(tree["children"][0]["children"][0]["anchor"], json::array({0.0, 0.0}));
}
