/*
 * Drives the Director singleton through running, replacing, pushing, popping, pausing and fading
 * scenes in fixed steps of 1/60 s. Each LoggingScene appends its lifecycle callbacks to one vector
 * owned by the fixture, so a test can compare the whole order of events across scenes. An
 * operation changes the scene stack at once, but the running scene changes only in a later frame,
 * so tests call frame() between an operation and its effect. The singleton is reset before and
 * after each test, which keeps stack and pause state from carrying over.
 */
#include "EngineTestScene.h"
#include "actions/DelayTime.h"
#include "input/EventDispatcher.h"
#include "render/TransitionFade.h"
#include "scene/Layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct LoggingScene : Scene
{
    // The scene keeps only the raw log pointer and writes to it on exit and cleanup too, so the
    // vector must outlive the scene. The result is autoreleased: it has to be handed to the
    // director, or retained, before the pool drains.
    static LoggingScene* create(std::vector<std::string>* log, std::string name)
    {
        auto* s = new LoggingScene();
        s->init();
        s->m_log = log;
        s->m_label = std::move(name);
        s->autorelease();
        return s;
    }
    void onEnter() override
    {
        Scene::onEnter();
        m_log->push_back("enter " + m_label);
    }
    void onExit() override
    {
        Scene::onExit();
        m_log->push_back("exit " + m_label);
    }
    void cleanup() override
    {
        Scene::cleanup();
        m_log->push_back("cleanup " + m_label);
    }
    std::vector<std::string>* m_log = nullptr;
    std::string m_label;
};

class DirectorTest : public ::testing::Test
{
protected:
    void SetUp() override { Director::reset(); }
    // Resetting here rather than in a destructor means that log still exists for any callback the
    // reset sets off.
    void TearDown() override { Director::reset(); }
    static void frame(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            Director::getInstance().mainLoop(1.0f / 60.0f, false);
    }
    Director& director() { return Director::getInstance(); }
    std::vector<std::string> log;
};

} // namespace

TEST_F(DirectorTest, StackChangesAtOnceAndTheRunningSceneSwitchesNextFrame)
{
    auto* a = LoggingScene::create(&log, "A");
    director().runWithScene(a);
    EXPECT_EQ(director().getRunningScene(), nullptr);
    frame();
    EXPECT_EQ(director().getRunningScene(), a);
    auto* b = LoggingScene::create(&log, "B");
    director().replaceScene(b);
    EXPECT_EQ(director().getSceneStack().back(), b);
    EXPECT_EQ(director().getRunningScene(), a);
    frame();
    EXPECT_EQ(director().getRunningScene(), b);
    // The outgoing scene is left and cleaned up before the incoming one is entered, so the two
    // never overlap.
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "exit A", "cleanup A", "enter B"}));
}

TEST_F(DirectorTest, PushPausesAndPopResumesWhereItWas)
{
    auto* a = LoggingScene::create(&log, "A");
    director().runWithScene(a);
    frame();
    Node* node = Node::create();
    a->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    node->runAction(DelayTime::create(1.0f));
    frame(10);
    EXPECT_EQ(ticks, 10);
    director().pushScene(LoggingScene::create(&log, "B"));
    frame(30);
    // All 30 frames are lost to A, including the one that makes the switch to B.
    EXPECT_EQ(ticks, 10) << "paused under the pushed scene";
    // A push exits A without cleaning it up, so the one-second action, only 10 of its 60 frames
    // in, is still held by the node.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    director().popScene();
    frame(5);
    // The frame that switches back already ticks A, so all five frames count: 10 + 5 = 15.
    EXPECT_EQ(ticks, 15);
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "exit A", "enter B", "exit B", "cleanup B", "enter A"}));
}

TEST_F(DirectorTest, TwoOperationsInOneCallbackCompose)
{
    auto* a = LoggingScene::create(&log, "A");
    director().runWithScene(a);
    frame();
    director().pushScene(LoggingScene::create(&log, "B"));
    frame();
    log.clear();
    // Pop then push: C runs next frame; A, on top only in between, is never entered.
    director().popScene();
    director().pushScene(LoggingScene::create(&log, "C"));
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"exit B", "cleanup B", "enter C"}));
    log.clear();
    director().pushScene(LoggingScene::create(&log, "D"));
    frame();
    director().popScene();
    director().popScene();
    frame();
    // The first two entries come from pushing D over C. The two pops then share one frame and lead
    // from D straight to A, so C is not entered in between.
    EXPECT_EQ(log, (std::vector<std::string>{"exit C", "enter D", "exit D", "cleanup D", "enter A"}));
    EXPECT_EQ(director().getSceneStack().size(), 1u);
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsTheDirector)
{
    director().runWithScene(LoggingScene::create(&log, "A"));
    frame();
    director().popScene();
    // Ending is deferred like any scene switch: the pop alone changes nothing here until the next
    // frame has run.
    EXPECT_FALSE(director().isEnded());
    frame();
    EXPECT_TRUE(director().isEnded());
    EXPECT_EQ(director().getRunningScene(), nullptr);
}

TEST_F(DirectorTest, SceneChangeHookRunsAfterReplacePushPopButNotInTheirEarlyExits)
{
    std::vector<std::string> calls;
    director().setSceneChangeHook([&](Scene* out, Scene* in) {
        calls.push_back(std::string(out ? "out" : "none") + "->" + (in ? "in" : "none"));
    });
    auto* a = LoggingScene::create(&log, "A");
    director().replaceScene(a); // no running scene: runs it as the first, no hook
    frame();
    auto* b = LoggingScene::create(&log, "B");
    director().replaceScene(b);
    director().replaceScene(b); // already about to come: early exit
    frame();
    director().pushScene(LoggingScene::create(&log, "C"));
    frame();
    director().popScene();
    frame();
    director().popScene(); // the last scene: ends, no hook
    // The three entries are A to B, B to C and C back to B. The repeated replace adds none, and
    // both scenes are non-null in each call.
    EXPECT_EQ(calls, (std::vector<std::string>{"out->in", "out->in", "out->in"}));
}

TEST_F(DirectorTest, EnginePauseStopsSchedulingWithoutCatchUp)
{
    auto* a = LoggingScene::create(&log, "A");
    director().runWithScene(a);
    frame();
    int ticks = 0;
    float lastDt = 0.0f;
    a->schedule(
        [&](float dt) {
            ++ticks;
            lastDt = dt;
        },
        "tick");
    director().pause();
    frame(100);
    EXPECT_EQ(ticks, 0);
    director().resume();
    frame();
    EXPECT_EQ(ticks, 1);
    // The 100 paused frames are discarded, not saved up: the first step after resuming is 1/60 s
    // rather than about 1.68 s.
    EXPECT_FLOAT_EQ(lastDt, 1.0f / 60.0f);
}

TEST_F(DirectorTest, SceneAnchorIsHonouredWhenScaled)
{
    auto* a = LoggingScene::create(&log, "A");
    a->setAnchorPoint(Vec2(0.5f, 1.0f));
    a->setScaleY(0.9f);
    // The anchor picks the point that stays put under scaling and does not shift the scene. With
    // the anchor on the top edge of a 1024-high scene, y = 1024 stays, while y = 0 moves up to
    // 1024 - 0.9 * 1024 = 102.4.
    EXPECT_NEAR(a->convertToWorldSpace(Vec2(0, 1024)).y, 1024.0f, 1e-3);
    EXPECT_NEAR(a->convertToWorldSpace(Vec2(0, 0)).y, 1024.0f * 0.1f, 1e-3);
}

TEST_F(DirectorTest, FadeTransitionHandsOverAfterItsDurationWithInputOff)
{
    director().runWithScene(LoggingScene::create(&log, "A"));
    frame();
    auto* b = LoggingScene::create(&log, "B");
    director().replaceScene(TransitionFade::create(1.0f, b));
    frame();
    EXPECT_FALSE(director().getEventDispatcher().isEnabled());
    frame(59);
    // One second is 60 frames, and 1 + 59 have run, so b must not be the running scene yet. The
    // two frames that follow allow for the hand-over, after which input has to be on again.
    EXPECT_NE(director().getRunningScene(), b);
    frame(2);
    EXPECT_EQ(director().getRunningScene(), b);
    EXPECT_TRUE(director().getEventDispatcher().isEnabled());
}
