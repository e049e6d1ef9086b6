/*
 * These tests push, replace and pop scenes through the director and check what happens to the
 * vertical scale of the outgoing and incoming scenes. Three stored settings steer it: AdView turns
 * the handling on, isAdLoaded adds the squeeze, and AdScaleRatio says how far. The settings must
 * be stored before the scene change, because the scales are checked straight after it, mostly
 * without another frame.
 */
#include "Harness.h"
#include "ShellFixtures.h"
#include "actions/DelayTime.h"
#include "scene/Director.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using shelltest::ProbeScreen;
using testsupport::Harness;

namespace {

engine::Director& director()
{
    return engine::Director::getInstance();
}

/// The running scene, squeezed and busy.
engine::Scene* busyRunningScene(Harness& harness)
{
    // The harness has no running scene until a frame has passed. The 0.7 differs from both 1.0 and
    // the 0.9 used as ad ratio, so an unwanted change is visible, and the ten-second action
    // outlasts the test.
    harness.frames(1);
    engine::Scene* scene = harness.runningScene();
    scene->setScaleY(0.7f);
    scene->runAction(engine::DelayTime::create(10.0f));
    return scene;
}

} // namespace

TEST(AdScaleOnSceneChange, WithoutAdViewSceneChangesLeaveScalesAndActionsAlone)
{
    Harness harness;
    engine::Scene* running = busyRunningScene(harness);
    engine::Scene* incoming = ProbeScreen::createScene();
    director().pushScene(incoming);
    EXPECT_EQ(running->getScaleY(), 0.7f);
    EXPECT_EQ(running->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(incoming->getScaleY(), 1.0f);
}

TEST(AdScaleOnSceneChange, AdViewStopsTheOutgoingSceneAndRestoresItsHeight)
{
    Harness harness;
    harness.setBool("AdView", true);
    engine::Scene* running = busyRunningScene(harness);
    engine::Scene* incoming = ProbeScreen::createScene();
    incoming->setScaleY(0.6f);
    director().pushScene(incoming);
    EXPECT_EQ(running->getScaleY(), 1.0f);
    EXPECT_EQ(running->getNumberOfRunningActions(), 0u);
    // isAdLoaded is not set here, so only the outgoing scene is reset; the incoming one keeps its
    // own 0.6.
    EXPECT_EQ(incoming->getScaleY(), 0.6f);
}

TEST(AdScaleOnSceneChange, ALoadedAdSqueezesTheIncomingSceneOfEveryChange)
{
    Harness harness;
    harness.setBool("AdView", true);
    harness.setBool("isAdLoaded", true);
    harness.setFloat("AdScaleRatio", 0.9f);
    harness.frames(1);

    engine::Scene* replaced = ProbeScreen::createScene();
    director().replaceScene(replaced);
    EXPECT_FLOAT_EQ(replaced->getScaleY(), 0.9f);
    harness.frames(1);

    engine::Scene* pushed = ProbeScreen::createScene();
    director().pushScene(pushed);
    EXPECT_FLOAT_EQ(pushed->getScaleY(), 0.9f);
    harness.frames(1);

    // The scene still has 0.9 from its own arrival. Setting it to 1.0 first makes sure the next
    // check sees the squeeze applied by popScene().
    replaced->setScaleY(1.0f);
    director().popScene();
    EXPECT_FLOAT_EQ(replaced->getScaleY(), 0.9f);
    EXPECT_EQ(pushed->getScaleY(), 1.0f);
}

TEST(AdScaleOnSceneChange, PoppingTheLastSceneTouchesNoScale)
{
    Harness harness;
    harness.setBool("AdView", true);
    harness.setBool("isAdLoaded", true);
    harness.setFloat("AdScaleRatio", 0.9f);
    engine::Scene* running = busyRunningScene(harness);
    // With nothing below it on the stack there is no incoming scene, so even the outgoing scene
    // keeps its 0.7 and its action. The session ends during the next frame.
    director().popScene();
    EXPECT_EQ(running->getScaleY(), 0.7f);
    EXPECT_EQ(running->getNumberOfRunningActions(), 1u);
    harness.frames(1);
    EXPECT_TRUE(harness.session().hasEnded());
}

TEST(AdScaleOnSceneChange, AStoredRatioThatWouldLeaveNothingToTapIsReadAsOne)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float stored;
        float applied;
        int logLines;
    } cases[] = {
        {0.0f, 1.0f, 1},          {-1.0f, 1.0f, 1},   {1e30f, 1.0f, 1}, {inf, 1.0f, 1},  {-inf, 1.0f, 1},
        {std::nanf(""), 1.0f, 1}, {1.0001f, 1.0f, 1}, {1.0f, 1.0f, 0},  {0.9f, 0.9f, 0}, {1e-3f, 1e-3f, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        Harness harness;
        harness.setBool("AdView", true);
        harness.setBool("isAdLoaded", true);
        harness.setFloat("AdScaleRatio", c.stored);
        harness.frames(1);
        // Drops whatever the first frame logged, so the count covers this one scene change.
        harness.clearRecords();
        engine::Scene* pushed = ProbeScreen::createScene();
        director().pushScene(pushed);
        EXPECT_EQ(pushed->getScaleY(), c.applied);
        EXPECT_EQ(harness.logged("AdScaleRatio"), c.logLines);
    }
}
