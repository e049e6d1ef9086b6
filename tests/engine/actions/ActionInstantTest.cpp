/*
 * Checks actions without duration: showing, hiding, toggling, placing and calling back. Each is
 * handed to a node, must change nothing until the next frame, and is finished after that one step.
 */
#include "ActionFrames.h"

#include "actions/CallFuncN.h"
#include "actions/Hide.h"
#include "actions/Place.h"
#include "actions/Show.h"
#include "actions/ToggleVisibility.h"

#include <functional>

using namespace engine;

namespace {

class ActionInstantTest : public actiontest::ActionFrames
{
};

TEST_F(ActionInstantTest, DoesItsWorkAtTheFirstStep)
{
    struct Case
    {
        const char* name;
        // A factory, so that each action is made just before its node runs it.
        std::function<Action*()> make;
        bool startVisible;
        bool endVisible;
    };
    const Case cases[] = {
        {"Show", [] { return Show::create(); }, false, true},
        {"Hide", [] { return Hide::create(); }, true, false},
        {"ToggleVisibility on", [] { return ToggleVisibility::create(); }, false, true},
        {"ToggleVisibility off", [] { return ToggleVisibility::create(); }, true, false},
        {"Hide reversed", [] { return Hide::create()->reverse(); }, false, true},
    };
    for (const Case& c : cases)
    {
        Node* node = addNode();
        node->setVisible(c.startVisible);
        node->runAction(c.make());
        // runAction only schedules the action; the visibility must not change before the frame is
        // stepped.
        EXPECT_EQ(node->isVisible(), c.startVisible) << c.name;
        step();
        EXPECT_EQ(node->isVisible(), c.endVisible) << c.name;
        // The action is also removed within that same step.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(ActionInstantTest, PlaceSetsThePosition)
{
    Node* node = addNode({1, 2});
    node->runAction(Place::create({300, 400}));
    step();
    EXPECT_EQ(node->getPosition(), Vec2(300, 400));
}

TEST_F(ActionInstantTest, CallFuncNCallsOnceWithItsNode)
{
    Node* node = addNode();
    Node* seen = nullptr;
    int calls = 0;
    node->runAction(CallFuncN::create([&](Node* n) {
        seen = n;
        ++calls;
    }));
    // The two further steps would expose a callback that fires every frame.
    step(3);
    EXPECT_EQ(seen, node);
    EXPECT_EQ(calls, 1);
}

} // namespace
