/*
 * Drives sequences, spawns and repeats in a running scene and checks the exact order of calls they
 * make. `Probe` actions and `CallFunc` lambdas write into a local log or counter, the test
 * advances frames, and the log is then compared. `runAction` starts an action at once, but its
 * first step comes with the next frame and is at elapsed 0, so an action of n frames needs n + 1
 * of them to finish.
 */
#include "actions/Sequence.h"
#include "EngineTestScene.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/Repeat.h"
#include "actions/RepeatForever.h"
#include "actions/Spawn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using SequenceTest = testsupport::EngineTestScene;

namespace {

/// Records its start, updates and stop, like the game's own timed actions do.
class Probe : public ActionInterval
{
public:
    // With `useInitialiser` false the duration is set directly. The two ways differ for a duration
    // of 0: the initialised action finishes at its second step, the other at its first.
    static Probe* create(std::vector<std::string>* log, std::string name, float duration, bool useInitialiser = true)
    {
        auto* p = new Probe();
        if (useInitialiser)
            p->initWithDuration(duration);
        else
            p->setDuration(duration);
        p->m_log = log;
        p->m_label = std::move(name);
        // Hands over the reference from `new`, so the caller must not release the probe and has to
        // give it to something that keeps it.
        p->autorelease();
        return p;
    }
    void startWithTarget(Node* target) override
    {
        ActionInterval::startWithTarget(target);
        m_log->push_back(m_label + " start");
    }
    // `std::to_string` writes six decimals, and four characters keep two of them by cutting, not
    // rounding: 0.5 gives "0.50" and 0.996 would give "0.99".
    void update(float t) override { m_log->push_back(m_label + " " + std::to_string(t).substr(0, 4)); }
    void stop() override
    {
        m_log->push_back(m_label + " stop");
        ActionInterval::stop();
    }

private:
    // Borrowed from the test, so it must exist for as long as the action can still be started,
    // stepped or stopped.
    std::vector<std::string>* m_log = nullptr;
    std::string m_label;
};

} // namespace

TEST_F(SequenceTest, TimedActionStartsAtOnceStepsFromTheNextFrameAndStopsOnCompletion)
{
    std::vector<std::string> log;
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(Probe::create(&log, "p", 2.0f / 60.0f));
    EXPECT_EQ(log, (std::vector<std::string>{"p start"}));
    // The three frames step at 0, 1/60 and 2/60 s, which gives 0, 0.5 and 1; the stop follows in
    // the same frame as the 1.
    frame(3);
    EXPECT_EQ(log, (std::vector<std::string>{"p start", "p 0.00", "p 0.50", "p 1.00", "p stop"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, ZeroDurationFinishesAtTheSecondStepThroughTheInitialiserAndAtTheFirstWithout)
{
    std::vector<std::string> log;
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(Probe::create(&log, "raised", 0.0f));
    node->runAction(Probe::create(&log, "zero", 0.0f, false));
    frame();
    // Both step in the order they were added. The one without the initialiser goes straight to 1
    // and stops.
    EXPECT_EQ(log, (std::vector<std::string>{"raised start", "zero start", "raised 0.00", "zero 1.00", "zero stop"}));
    frame();
    EXPECT_EQ(log.back(), "raised stop");
}

TEST_F(SequenceTest, MovingPastAnActionStopsItAndZeroLengthStepsRunInOneFrame)
{
    std::vector<std::string> log;
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(Sequence::create(Probe::create(&log, "a", 1.0f / 60.0f),
                                     CallFunc::create([&] { log.push_back("call1"); }),
                                     CallFunc::create([&] { log.push_back("call2"); }),
                                     Probe::create(&log, "b", 0.0f, false), Probe::create(&log, "c", 1.0f), nullptr));
    // "a" ends in the second frame. Both calls and the zero-length "b" take no time, so that same
    // frame also starts "c" and gives it its step at 0.
    frame(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "a 0.00", "a 1.00", "a stop", "call1", "call2", "b start",
                                             "b 1.00", "b stop", "c start", "c 0.00"}));
}

TEST_F(SequenceTest, ActionsRemovedEarlyAreDroppedWithoutTheirStop)
{
    std::vector<std::string> log;
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(Sequence::create(Probe::create(&log, "a", 1.0f), nullptr));
    auto* tagged = Probe::create(&log, "t", 1.0f);
    tagged->setTag(9);
    node->runAction(tagged);
    frame(5);
    node->stopActionByTag(9);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
    node->stopAllActions();
    // More frames than either one-second action had left, so one that was still running would have
    // logged its stop by now.
    frame(100);
    for (const std::string& line : log)
        EXPECT_EQ(line.find("stop"), std::string::npos) << line;
}

TEST_F(SequenceTest, SpawnRunsSideBySideForTheLongestDuration)
{
    std::vector<std::string> log;
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(
        Spawn::create(Probe::create(&log, "short", 1.0f / 60.0f), Probe::create(&log, "long", 3.0f / 60.0f), nullptr));
    // After two frames the elapsed time is 1/60 s: the short child is done and the long one is a
    // third of the way.
    frame(2);
    EXPECT_NE(std::find(log.begin(), log.end(), "short stop"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "long stop"), log.end());
    frame(2);
    EXPECT_EQ(log.back(), "long stop");
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, RepeatRunsEachPassToItsStopAndHandlesHugeCounts)
{
    std::vector<std::string> log;
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(Repeat::create(Probe::create(&log, "p", 1.0f / 60.0f), 3));
    frame(10);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p stop"), 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    int calls = 0;
    // The count is the largest 32-bit unsigned value, so the total length is about two billion
    // seconds. It must neither overflow nor count as done.
    auto* endless = Repeat::create(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; }), nullptr), 4294967295u);
    node->runAction(endless);
    seconds(10);
    frame(); // the first step is at elapsed 0
    EXPECT_EQ(calls, 20);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_FALSE(endless->isDone());
}

TEST_F(SequenceTest, RepeatForeverNeverFinishes)
{
    int calls = 0;
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(1.0f), CallFunc::create([&] { ++calls; }), nullptr)));
    // Stopping half a pass after the fifth call keeps the count clear of frame rounding and of the
    // first step at 0.
    seconds(5.5);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(SequenceTest, SequenceOfHundredsOfStepsRunsInOrder)
{
    std::vector<int> order;
    std::vector<FiniteTimeAction*> steps;
    for (int i = 0; i < 500; ++i)
    {
        steps.push_back(DelayTime::create(0.0f));
        // `i` is captured by value, so each call records its own place; `order` is shared by
        // reference.
        steps.push_back(CallFunc::create([&order, i] { order.push_back(i); }));
    }
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(Sequence::createWithVector(steps));
    // Leaves more than one frame for each of the 500 zero delays.
    frame(600);
    // Fatal on failure, because the loop below indexes 500 elements.
    ASSERT_EQ(order.size(), 500u);
    for (int i = 0; i < 500; ++i)
        EXPECT_EQ(order[i], i);
}

TEST_F(SequenceTest, NodeRemovedFromItsOwnSequenceDiesSafely)
{
    Node* node = Node::create();
    scene->addChild(node);
    bool after = false;
    // The callback detaches the node while that node's own sequence is in the middle of a step.
    // The test takes no reference, so it does not touch `node` afterwards.
    node->runAction(Sequence::create(CallFunc::create([node] { node->removeFromParent(); }),
                                     CallFunc::create([&after] { after = true; }), nullptr));
    frame(3);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}
