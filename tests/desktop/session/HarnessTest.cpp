#include "Harness.h"
#include "HeadlessRun.h"
#include "ReplacementCounter.h"
#include "actions/DelayTime.h"
#include "base/Trace.h"
#include "core/demoClass.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerTouchOneByOne.h"
#include "input/Touch.h"
#include "platform/NativeEntries.h"
#include "platform/UserDefault.h"
#include "render/Image.h"
#include "render/SpriteFrame.h"
#include "render/SpriteFrameCache.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

using testsupport::Harness;
using testsupport::HarnessOptions;

TEST(Harness, LaunchesTheGameOnAFreshFolderWithAFixedClock)
{
    Harness harness;
    harness.frames(1);
    ASSERT_NE(harness.runningScene(), nullptr);
    EXPECT_EQ(harness.stack().size(), 1u);
    EXPECT_NEAR(harness.session().simulatedSeconds(), 1.0 / 60.0, 1e-6);
}

TEST(Harness, SettingsWrittenBeforeLaunchSurviveIntoTheGameAndAcrossRelaunch)
{
    HarnessOptions options;
    // Holds the launch back so that the setting is stored before the game starts and can read it.
    options.launch = false;
    Harness harness(options);
    harness.setInt("Answer", 42);
    harness.launch();
    EXPECT_EQ(harness.getInt("Answer"), 42);
    harness.setString("Later", "kept");
    harness.relaunch();
    EXPECT_EQ(harness.getString("Later"), "kept");
}

// The launch stores and flushes a few dozen settings before its first frame: the file is written once.
TEST(Harness, TheLaunchWritesTheSettingsFileOnce)
{
    HarnessOptions options;
    options.launch = false;
    Harness harness(options);
    testsupport::ReplacementCounter writes(harness.writablePath(), engine::UserDefault::kFileName);
    harness.launch();
    engine::UserDefault::getInstance().waitForWrites();
    EXPECT_EQ(writes.count(), 1);
    EXPECT_TRUE(harness.getBool("isAppLaunchOnce"));

    // Going to the background returns only once what the game flushed is in the file.
    harness.setInt("BeforeBackground", 7);
    harness.background();
    EXPECT_NE(testsupport::readWholeFile(harness.writablePath() + engine::UserDefault::kFileName)
                  .find("key=\"BeforeBackground\" type=\"int\" value=\"7\""),
              std::string::npos);
}

TEST(Harness, NoticesReachRegisteredEntryPoints)
{
    Harness harness;
    std::string received;
    engine::NativeEntries::getInstance().add("HarnessProbe", [&](const std::string& arg) { received = arg; });
    EXPECT_TRUE(harness.notice("HarnessProbe", "hello world"));
    EXPECT_EQ(received, "hello world");
    // An unregistered name is reported as false.
    EXPECT_FALSE(harness.notice("NoSuchEntry"));
}

TEST(Harness, ParsesTheDriverClockFormat)
{
    EXPECT_EQ(Harness::parseClock("1970-01-01T00:01"), 60);
    // The remainder within a day is 10 * 3600 = 36000, which checks the hour without spelling out
    // the full epoch value.
    EXPECT_EQ(Harness::parseClock("2026-03-02T10:00") % 86400, 36000);
    // Unreadable text gives 0, the same value as the epoch itself.
    EXPECT_EQ(Harness::parseClock("garbage"), 0);
}

TEST(Harness, TouchesPassTheDriversMultiTouchGate)
{
    HarnessOptions options;
    // Without the game, its own scenes and listeners cannot interfere with the touches.
    options.bare = true;
    Harness harness(options);
    std::vector<int> began;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch* touch, engine::Event*) {
        began.push_back(touch->getID());
        return true;
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);

    // The gate is static state of the game class, so it is set explicitly for each half of the
    // test.
    game::demoClass::setMultiTouchOn(false);
    harness.down(100, 100, 0);
    harness.down(200, 200, 1);
    harness.up(200, 200, 1);
    harness.up(100, 100, 0);
    // Only the refused down is logged; the matching up adds no second message.
    EXPECT_EQ(harness.logged("touch 1 not delivered: multi-touch is off"), 1);
    game::demoClass::setMultiTouchOn(true);
    harness.down(100, 100, 0);
    harness.down(200, 200, 1);
    // The first 0 comes from the half with the gate closed, the following 0 and 1 from the open
    // half.
    EXPECT_EQ(began, (std::vector<int>{0, 0, 1}));
}

TEST(Harness, ABareLaunchRunsAnEmptySceneWithoutTheGame)
{
    HarnessOptions options;
    options.bare = true;
    Harness harness(options);
    harness.frames(1);
    ASSERT_NE(harness.runningScene(), nullptr);
    EXPECT_TRUE(harness.runningScene()->getChildren().empty());
    EXPECT_TRUE(harness.hostMethods().empty());
    EXPECT_EQ(harness.stack().size(), 1u);
}

TEST(Harness, ARelaunchFindsNothingOfThePreviousLaunch)
{
    Harness harness;
    harness.seconds(1.0);
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    ASSERT_GT(textures.getTextureCount(), 0u);
    // What the first launch leaves in each engine service.
    std::vector<engine::RefPtr<engine::Texture2D>> before;
    auto* image = engine::Image::create();
    const std::uint8_t pixel[4] = {255, 0, 0, 255};
    image->initWithRawData(pixel, sizeof pixel, 1, 1);
    before.emplace_back(textures.addImage(image, "leftover"));
    engine::SpriteFrameCache::getInstance().addSpriteFrame(
        engine::SpriteFrame::createWithTexture(before.back().get(), engine::Rect(0, 0, 1, 1)), "leftover-frame");
    engine::NativeEntries::getInstance().add("LeftoverEntry", [](const std::string&) {});
    int heardByTheOldLaunch = 0;
    const int token =
        engine::trace::addObserver([&](const std::string&, const engine::trace::Fields&) { ++heardByTheOldLaunch; });
    engine::RefPtr<engine::Scene> oldScene(harness.runningScene());

    harness.relaunch();
    heardByTheOldLaunch = 0;
    harness.clearRecords();
    harness.seconds(1.0);
    engine::trace::emit("probe");
    engine::trace::removeObserver(token);

    EXPECT_EQ(engine::TextureCache::getInstance().getTextureForKey("leftover"), nullptr);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance().getSpriteFrameByName("leftover-frame"), nullptr);
    EXPECT_FALSE(engine::NativeEntries::getInstance().has("LeftoverEntry"));
    EXPECT_TRUE(engine::NativeEntries::getInstance().has("TalkingEventStartTalking")) << "the new launch's own";
    EXPECT_EQ(heardByTheOldLaunch, 0);
    EXPECT_EQ(harness.events("probe").size(), 1u) << "the run's own recorder stays";
    EXPECT_NE(harness.runningScene(), oldScene.get());
    EXPECT_EQ(oldScene->getReferenceCount(), 1u) << "nothing of the engine holds the old scene";
    EXPECT_EQ(before.back()->getReferenceCount(), 1u) << "nothing of the engine holds the old textures";
}
