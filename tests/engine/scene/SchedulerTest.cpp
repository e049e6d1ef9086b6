/*
 * Pins down the order in which one frame runs actions, updates and timers, and the exact frame in
 * which a timer fires. Callbacks record either a label or the current frame number, and the tests
 * compare these records with expected ones. The frame numbers follow from steps of 1/60 s, so a
 * delay of half a second means frame 30. Loops set frameNo before they call frame(), which lets a
 * callback read the number of the frame it runs in, counted from 1.
 */
#include "EngineTestScene.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using SchedulerTest = testsupport::EngineTestScene;

namespace {

struct Recorder : Node
{
    // The log is held as a raw pointer, so it must outlive the node. The node is autoreleased and
    // needs a parent before the frame ends.
    static Recorder* create(std::vector<std::string>* log, std::string name)
    {
        auto* r = new Recorder();
        r->m_log = log;
        r->m_label = std::move(name);
        r->autorelease();
        return r;
    }
    void update(float) override { m_log->push_back(m_label + ".update"); }
    void onTimer(float) { m_log->push_back(m_label + ".timer"); }
    std::vector<std::string>* m_log = nullptr;
    std::string m_label;
};

} // namespace

TEST_F(SchedulerTest, FrameRunsActionsThenUpdatesByPriorityThenTimersInScheduleOrder)
{
    std::vector<std::string> log;
    Recorder* a = Recorder::create(&log, "a");
    Recorder* b = Recorder::create(&log, "b");
    Recorder* c = Recorder::create(&log, "c");
    scene->addChild(a);
    scene->addChild(b);
    scene->addChild(c);
    // b's timer is scheduled before a's although a joined the scene first, so the result shows
    // that scheduling order decides. An interval of 0 fires in every frame.
    b->schedule(schedule_selector(Recorder::onTimer), 0.0f);
    a->schedule(schedule_selector(Recorder::onTimer), 0.0f);
    // a and c share priority 5 and run in the order they were scheduled, while b at -1 goes ahead
    // of both.
    a->scheduleUpdateWithPriority(5);
    b->scheduleUpdateWithPriority(-1);
    c->scheduleUpdateWithPriority(5);
    c->runAction(Sequence::create(CallFunc::create([&log] { log.push_back("action"); }), nullptr));
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"action", "b.update", "a.update", "c.update", "b.timer", "a.timer"}));
}

TEST_F(SchedulerTest, OneShotFiresWhenAccumulatedTimeReachesDelay)
{
    struct Case
    {
        float delay;
        int firesAtFrame;
    };
    // A zero delay still waits for the first frame. 0.51 s is 30.6 frames and so fires at 31,
    // while 3 s must land on frame 180 and not one later, despite rounding in the summed steps.
    const Case cases[] = {{0.0f, 1}, {1.0f / 60.0f, 1}, {0.5f, 30}, {1.0f, 60}, {3.0f, 180}, {0.51f, 31}};
    for (const Case& c : cases)
    {
        Node* node = Node::create();
        scene->addChild(node);
        int firedAt = -1;
        int frameNo = 0;
        node->scheduleOnce([&](float) { firedAt = frameNo; }, c.delay, "once");
        // The limit of 200 lies beyond the longest delay, so a timer that never fires ends the
        // loop with firedAt at -1 instead of hanging the test.
        for (frameNo = 1; frameNo <= 200 && firedAt < 0; ++frameNo)
            frame();
        EXPECT_EQ(firedAt, c.firesAtFrame) << "delay " << c.delay;
        EXPECT_FALSE(node->isScheduled("once"));
        node->removeFromParent();
    }
}

TEST_F(SchedulerTest, TimerScheduledInsideAFrameStartsCountingNextFrame)
{
    Node* node = Node::create();
    scene->addChild(node);
    int frameNo = 0;
    int firedAt = -1;
    node->scheduleOnce([&](float) { node->scheduleOnce([&](float) { firedAt = frameNo; }, 1.0f, "inner"); }, 0.0f,
                       "outer");
    for (frameNo = 1; frameNo <= 100 && firedAt < 0; ++frameNo)
        frame();
    // The outer timer fires in frame 1. The inner one does not count that frame, so its 60 frames
    // are 2 to 61.
    EXPECT_EQ(firedAt, 61);
}

TEST_F(SchedulerTest, RepeatingTimerFirstFiresOneIntervalAfterItIsMade)
{
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<int> fires;
    int frameNo = 0;
    node->schedule([&](float) { fires.push_back(frameNo); }, 1.0f, "every second");
    for (frameNo = 1; frameNo <= 180; ++frameNo)
        frame();
    EXPECT_EQ(fires, (std::vector<int>{60, 120, 180}));

    std::vector<int> counted;
    // The arguments after the callback are interval, repeat count and delay: the first run comes
    // at 60, then two more follow 30 frames apart. Running on to 300 shows that no fourth one
    // comes.
    node->schedule([&](float) { counted.push_back(frameNo); }, 0.5f, 2, 1.0f, "with delay and repeat");
    for (frameNo = 1; frameNo <= 300; ++frameNo)
        frame();
    EXPECT_EQ(counted, (std::vector<int>{60, 90, 120})) << "delay, then one run plus two repeats";
}

TEST_F(SchedulerTest, SchedulingAgainKeepsTheTimerAndOnlySetsItsInterval)
{
    Node* node = Node::create();
    scene->addChild(node);
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 1.0f, "t");
    frame(30);
    // The key is already in use, so neither the callback nor the elapsed time is replaced. A new
    // callback would have made fired 100, and a restarted clock would have left it at 0.
    node->scheduleOnce([&](float) { fired += 100; }, 1.0f, "t");
    frame(30);
    EXPECT_EQ(fired, 1) << "the first callback, at the first timer's time";
}

TEST_F(SchedulerTest, UnschedulingCancelsAPendingTimerAndOneClassCanCancelAnothersByName)
{
    std::vector<std::string> log;
    Recorder* node = Recorder::create(&log, "n");
    scene->addChild(node);
    node->scheduleOnce(schedule_selector(Recorder::onTimer), 0.5f);
    frame(10);
    EXPECT_TRUE(node->isScheduled(schedule_selector(Recorder::onTimer)));
    // Going through the base type shows that a selector of a derived class can be cancelled by
    // code that only knows Node. The timer is 10 frames into its 30, and the 60 frames that follow
    // would have exposed it.
    static_cast<Node*>(node)->unschedule(schedule_selector(Recorder::onTimer));
    frame(60);
    EXPECT_TRUE(log.empty());
}

TEST_F(SchedulerTest, TimersOfADeadTargetNeverFire)
{
    Node* node = Node::create();
    scene->addChild(node);
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0.1f, "late");
    // This fires at frame 3 and removes the node from inside the node's own callback, while the
    // other timer is still waiting for frame 6.
    node->scheduleOnce([&](float) { node->removeFromParent(); }, 0.05f, "killer");
    frame(20);
    EXPECT_EQ(fired, 0);
}
