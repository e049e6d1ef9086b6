#include "ActionFrames.h"

#include "actions/EasingAction.h"
#include "actions/MoveBy.h"
#include "actions/MoveTo.h"

#include <algorithm>
#include <functional>
#include <iterator>

using namespace engine;

namespace {

class ActionEaseTest : public actiontest::ActionFrames
{
};

using EaseMaker = std::function<ActionEase*(ActionInterval*)>;

// Holds a factory and not an action, because an action belongs to the node that runs it and every
// test needs its own.
struct EaseCase
{
    const char* name;
    EaseMaker make;
};

// Row order matters: ReverseRunsTheMirrorCurve pairs these rows with its own table by index, so a
// new easing needs an entry at the same place there.
const EaseCase kEasings[] = {
    {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }},
    {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }},
    {"EaseBackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }},
    {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }},
    {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }},
    {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }},
    {"EaseExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }},
    {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }},
    {"EaseExponentialInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }},
    {"EaseElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }},
    {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.45f); }},
    {"EaseElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a); }},
    {"EaseBounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }},
    {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }},
    {"EaseBounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }},
    {"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 2.5f); }},
    {"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 2.5f); }},
    {"EaseInOut", [](ActionInterval* a) { return EaseInOut::create(a, 2.5f); }},
};

TEST_F(ActionEaseTest, EasedMoveKeepsItsDurationAndEndsOnTarget)
{
    const Vec2 target(123.4f, -56.7f);
    for (const EaseCase& c : kEasings)
    {
        Node* node = addNode({10.1f, 20.2f});
        ActionEase* eased = c.make(MoveTo::create(0.5f, target));
        ASSERT_NE(eased, nullptr) << c.name;
        EXPECT_EQ(eased->getDuration(), 0.5f) << c.name;
        node->runAction(eased);
        // Half a second is 30 frames, plus one because the first step only starts the action at
        // time zero.
        EXPECT_EQ(stepUntilIdle(node), 31) << c.name;
        // Compared exactly: the eased move has to land on the target itself, with no rounding left
        // over from the curve.
        EXPECT_EQ(node->getPosition(), target) << c.name;
    }
}

TEST_F(ActionEaseTest, CloneAndReverseEaseTheCopiedAction)
{
    for (const EaseCase& c : kEasings)
    {
        Node* node = addNode({0, 0});
        ActionEase* eased = c.make(MoveBy::create(0.25f, {40, 30}));
        ActionEase* copy = eased->clone();
        ActionEase* back = eased->reverse();
        ASSERT_NE(copy, nullptr) << c.name;
        ASSERT_NE(back, nullptr) << c.name;
        // The reversed action is not run until many frames later, so the test holds its own
        // reference until runAction has taken over.
        back->retain();
        node->runAction(copy);
        // Both relative moves run at once and add up: x reaches 40 + 40 = 80 and y 60. This shows
        // that the clone owns a separate inner move.
        node->runAction(eased);
        stepUntilIdle(node);
        EXPECT_NEAR(node->getPositionX(), 80, 1e-3) << c.name;
        node->runAction(back);
        back->release();
        stepUntilIdle(node);
        // Only one of the two moves is undone, so 80 - 40 = 40 and 60 - 30 = 30 remain.
        EXPECT_NEAR(node->getPositionX(), 40, 1e-3) << c.name;
        EXPECT_NEAR(node->getPositionY(), 30, 1e-3) << c.name;
    }
}

template <typename Mirror> bool reversesTo(ActionEase* reversed)
{
    return dynamic_cast<Mirror*>(reversed) != nullptr;
}

TEST_F(ActionEaseTest, ReverseRunsTheMirrorCurve)
{
    using Check = bool (*)(ActionEase*);
    const Check mirrors[] = {
        reversesTo<EaseBackOut>,
        reversesTo<EaseBackIn>,
        reversesTo<EaseBackInOut>,
        reversesTo<EaseSineOut>,
        reversesTo<EaseSineIn>,
        reversesTo<EaseSineInOut>,
        reversesTo<EaseExponentialOut>,
        reversesTo<EaseExponentialIn>,
        reversesTo<EaseExponentialInOut>,
        reversesTo<EaseElasticOut>,
        reversesTo<EaseElasticIn>,
        reversesTo<EaseElasticInOut>,
        reversesTo<EaseBounceOut>,
        reversesTo<EaseBounceIn>,
        reversesTo<EaseBounceInOut>,
        reversesTo<EaseIn>,
        reversesTo<EaseOut>,
        reversesTo<EaseInOut>,
    };
    static_assert(std::size(mirrors) == std::size(kEasings));
    for (std::size_t i = 0; i < std::size(kEasings); ++i)
    {
        ActionEase* reversed = kEasings[i].make(MoveBy::create(0.25f, {40, 30}))->reverse();
        EXPECT_TRUE(mirrors[i](reversed)) << kEasings[i].name;
    }
}

TEST_F(ActionEaseTest, ReverseKeepsThePeriodAndInvertsTheRateOfInAndOut)
{
    auto* move = MoveBy::create(0.25f, {40, 30});
    EXPECT_EQ(dynamic_cast<EaseElasticIn*>(EaseElasticOut::create(move, 0.45f)->reverse())->getPeriod(), 0.45f);
    // A rate of 2.5 becomes 1 / 2.5 = 0.4, the exponent that undoes the original power curve.
    // EaseInOut is symmetric and keeps 2.5.
    EXPECT_EQ(dynamic_cast<EaseIn*>(EaseIn::create(move, 2.5f)->reverse())->getRate(), 0.4f);
    EXPECT_EQ(dynamic_cast<EaseOut*>(EaseOut::create(move, 2.5f)->reverse())->getRate(), 0.4f);
    EXPECT_EQ(dynamic_cast<EaseInOut*>(EaseInOut::create(move, 2.5f)->reverse())->getRate(), 2.5f);
    EXPECT_EQ(dynamic_cast<EaseIn*>(EaseIn::create(move, 2.5f)->clone())->getRate(), 2.5f);
}

TEST_F(ActionEaseTest, BackOutOvershootsBeforeSettling)
{
    Node* node = addNode({0, 0});
    node->runAction(EaseBackOut::create(MoveTo::create(1.0f, {100, 0})));
    float furthest = 0;
    while (node->getNumberOfRunningActions() > 0)
    {
        step();
        // The peak lies somewhere inside the run, so the position is sampled after every frame.
        furthest = std::max(furthest, node->getPositionX());
    }
    // The curve passes its target by about a tenth of the distance, 10 of 100. The tolerance
    // allows for the peak falling between two frames.
    EXPECT_NEAR(furthest, 110, 0.5);
    EXPECT_EQ(node->getPositionX(), 100);
}

TEST_F(ActionEaseTest, BadInputIsRefused)
{
    EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);
    // A period of 0 would divide by zero in the curve.
    EaseElasticOut* elastic = EaseElasticOut::create(MoveBy::create(0.2f, {10, 0}), 0.0f);
    ASSERT_NE(elastic, nullptr);
    // The period is replaced by the default, and the action is still created.
    EXPECT_EQ(elastic->getPeriod(), kDefaultElasticPeriod);
    // MoveTo has no reverse, since it does not know where it started, and the wrapper passes that
    // null on.
    EXPECT_EQ(EaseSineIn::create(MoveTo::create(0.2f, {}))->reverse(), nullptr);
}

} // namespace
