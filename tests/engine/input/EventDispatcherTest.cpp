/*
 * Sends touches and key releases through an `EventDispatcher` and checks which listeners hear them
 * and in what order. Listeners write to the fixture's `log`, which is compared after a simulated
 * tap. The order comes from the fixed priority or from the node's place in the scene tree. Whether
 * a listener hears anything also depends on its node being in the running scene, on the
 * dispatcher's switch, and on earlier listeners claiming, swallowing or stopping the event.
 */
#include "input/EventDispatcher.h"
#include "EngineTestScene.h"
#include "input/EventListenerKeyboard.h"
#include "input/EventListenerTouchAllAtOnce.h"
#include "input/EventListenerTouchOneByOne.h"
#include "input/Touch.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class DispatcherTest : public testsupport::EngineTestScene
{
protected:
    EventDispatcher& dispatcher() { return Director::getInstance().getEventDispatcher(); }

    // `claim` is what the began callback returns and decides whether this listener gets the rest
    // of the touch. `swallow` only takes effect together with a claim.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim = true, bool swallow = false)
    {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // `name` and `claim` are captured by value because the callback runs long after `listen`
        // returns; `log` is reached through the fixture.
        listener->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + " began");
            return claim;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    void tap(float x, float y, int id = 0)
    {
        // Takes scene coordinates and converts them, as a `Touch` is made from view coordinates.
        // The same object goes through all three phases, since claims belong to a touch.
        Touch* touch = Touch::create(id, Director::getInstance().convertToUI(Vec2(x, y)));
        dispatcher().dispatchTouchEvent(EventTouch::EventCode::Began, {touch});
        dispatcher().dispatchTouchEvent(EventTouch::EventCode::Moved, {touch});
        dispatcher().dispatchTouchEvent(EventTouch::EventCode::Ended, {touch});
    }

    // The cast lets a test send raw numbers; the `false` marks the key as released and not
    // pressed.
    void releaseKey(int code) { dispatcher().dispatchKeyEvent(static_cast<EventKeyboard::KeyCode>(code), false); }

    // Shared by all listeners of a test, so it shows the order between them as well as the calls
    // themselves.
    std::vector<std::string> log;
};

} // namespace

TEST_F(DispatcherTest, TopmostNodeHearsFirstSoRoomBarThenPetThenRoomLayer)
{
    Layer* room = Layer::create();
    scene->addChild(room);
    Layer* pet = Layer::create();
    Layer* bar = Layer::create();
    room->addChild(bar, 50);
    room->addChild(pet, 1);
    // Registered in the reverse of the expected order, so only the tree can explain the result:
    // the higher z hears first, and children before their parent.
    listen(room, "room");
    listen(pet, "pet");
    listen(bar, "bar");
    tap(100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"bar began", "pet began", "room began", "bar moved", "pet moved",
                                             "room moved", "bar ended", "pet ended", "room ended"}));
}

TEST_F(DispatcherTest, FixedPrioritiesWrapTheSceneGraph)
{
    Layer* layer = Layer::create();
    scene->addChild(layer);
    listen(layer, "graph");
    auto* early = EventListenerTouchOneByOne::create();
    early->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("early");
        return false;
    };
    auto* late = EventListenerTouchOneByOne::create();
    late->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("late");
        return false;
    };
    // Negative priorities go before the listeners tied to nodes and positive ones after. The late
    // one is added first to show that adding order does not matter.
    dispatcher().addEventListenerWithFixedPriority(late, 1);
    dispatcher().addEventListenerWithFixedPriority(early, -1);
    Touch* touch = Touch::create(0, Vec2(5, 5));
    dispatcher().dispatchTouchEvent(EventTouch::EventCode::Began, {touch});
    EXPECT_EQ(log, (std::vector<std::string>{"early", "graph began", "late"}));
}

TEST_F(DispatcherTest, OnlyClaimantsGetMovesAndEndAndASwallowingClaimantHidesTheTouch)
{
    Layer* below = Layer::create();
    Layer* middle = Layer::create();
    Layer* top = Layer::create();
    scene->addChild(below, 0);
    scene->addChild(middle, 1);
    scene->addChild(top, 2);
    listen(below, "below");
    // The top listener hears the start but declines, so it gets nothing more. This one claims and
    // swallows, which hides the touch from "below" and from the all-at-once listener too.
    listen(middle, "middle", true, true);
    listen(top, "top", false);
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) { log.push_back("all began"); };
    dispatcher().addEventListenerWithSceneGraphPriority(all, below);
    tap(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "middle began", "middle moved", "middle ended"}));
}

TEST_F(DispatcherTest, GlobalSwitchSilencesTouchesAndKeysAcrossSceneChanges)
{
    Layer* layer = Layer::create();
    scene->addChild(layer);
    listen(layer, "layer");
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event*) {
        log.push_back("key " + std::to_string(static_cast<int>(code)));
    };
    dispatcher().addEventListenerWithSceneGraphPriority(keys, layer);
    dispatcher().setEnabled(false);
    tap(1, 1);
    releaseKey(6);
    EXPECT_TRUE(log.empty());

    Scene* next = Scene::create();
    Layer* nextLayer = Layer::create();
    next->addChild(nextLayer);
    listen(nextLayer, "next");
    Director::getInstance().replaceScene(next);
    // The replacement only takes effect with a frame, and the new layer's listener is paused until
    // its scene enters.
    frame();
    tap(1, 1);
    EXPECT_TRUE(log.empty()) << "the switch survives the scene change";
    dispatcher().setEnabled(true);
    tap(1, 1);
    // The first entry comes from the new scene: the old layer's listener went with the scene it
    // belonged to.
    EXPECT_EQ(log.front(), "next began");
}

TEST_F(DispatcherTest, BackKeyArrivesWithCodeSixAndDisabledListenersHearNothing)
{
    Layer* layer = Layer::create();
    scene->addChild(layer);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event*) {
        log.push_back(code == EventKeyboard::KeyCode::KEY_BACK ? "back" : "other");
    };
    dispatcher().addEventListenerWithSceneGraphPriority(keys, layer);
    releaseKey(6);
    releaseKey(59);
    keys->setEnabled(false);
    releaseKey(6);
    // Two entries for three releases, because the last was sent while the listener was switched
    // off.
    EXPECT_EQ(log, (std::vector<std::string>{"back", "other"}));
}

TEST_F(DispatcherTest, ListenersPauseUnderAPushedSceneAndDieWithTheirNode)
{
    Layer* layer = Layer::create();
    scene->addChild(layer);
    listen(layer, "under");
    Director::getInstance().pushScene(Scene::create());
    // A pushed scene takes over at the next frame, which pauses the listeners of the scene beneath
    // it.
    frame();
    tap(1, 1);
    EXPECT_TRUE(log.empty());
    Director::getInstance().popScene();
    frame();
    tap(1, 1);
    // One whole tap makes three entries: began, moved and ended.
    EXPECT_EQ(log.size(), 3u);
    log.clear();
    layer->removeFromParent();
    frame();
    tap(1, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(dispatcher().getListenersInOrder().empty());
}

TEST_F(DispatcherTest, ListenerOfANodeNotYetInTheSceneIsPausedUntilItEnters)
{
    Layer* layer = Layer::create();
    listen(layer, "late");
    tap(1, 1);
    EXPECT_TRUE(log.empty());
    // Entering the running scene wakes the listener at once; no frame is needed before the next
    // tap.
    scene->addChild(layer);
    tap(1, 1);
    EXPECT_EQ(log.front(), "late began");
}

TEST_F(DispatcherTest, TouchLocationConvertsFromViewToGl)
{
    Touch* touch = Touch::create(3, Vec2(100, 24));
    // The y axis is flipped between the two systems: with a view 1024 high, 24 from the top is
    // 1024 - 24 = 1000 from the bottom.
    EXPECT_EQ(touch->getLocation(), Vec2(100, 1000));
    touch->setTouchInfo(Vec2(110, 34));
    EXPECT_EQ(touch->getPreviousLocation(), Vec2(100, 1000));
    // Moving 10 down in the view is 10 less in y, from 1000 to 990. The start location stays where
    // the touch began.
    EXPECT_EQ(touch->getDelta(), Vec2(10, -10));
    EXPECT_EQ(touch->getStartLocation(), Vec2(100, 1000));
}

TEST_F(DispatcherTest, TouchLocationUsesTheViewHeightItWasMadeWith)
{
    Touch* touch = Touch::create(1, Vec2(100, 24), 480);
    // The height passed in replaces the current view's: 480 - 24 = 456.
    EXPECT_EQ(touch->getLocation(), Vec2(100, 456));
}

TEST_F(DispatcherTest, ADispatcherRanksSceneGraphListenersByTheTreeItIsGiven)
{
    // A dispatcher of its own, over a tree that is not the running scene: it asks nobody else for one.
    Scene* tree = Scene::create();
    Layer* below = Layer::create();
    Layer* top = Layer::create();
    tree->addChild(below, 0);
    tree->addChild(top, 1);
    // No director runs this tree, so it is entered by hand; otherwise its listeners would stay
    // paused.
    tree->onEnter();
    EventDispatcher own;
    for (Layer* layer : {below, top})
    {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, layer, top](Touch*, Event*) {
            log.push_back(layer == top ? "top" : "below");
            return false;
        };
        own.addEventListenerWithSceneGraphPriority(listener, layer);
    }
    Touch* touch = Touch::create(0, Vec2(5, 5));
    own.dispatchTouchEvent(EventTouch::EventCode::Began, {touch});
    // Without a scene root there is no tree to rank the listeners by, so none of them is called.
    EXPECT_TRUE(log.empty());
    own.setSceneRoot(tree);
    own.dispatchTouchEvent(EventTouch::EventCode::Began, {touch});
    EXPECT_EQ(log, (std::vector<std::string>{"top", "below"}));
    // Balances the `onEnter` above, and the listeners are removed while their nodes and the
    // dispatcher still exist.
    tree->onExit();
    own.removeAllEventListeners();
}

TEST_F(DispatcherTest, AListenerThatStopsTheEventHidesItFromTheListenersAfterIt)
{
    Layer* below = Layer::create();
    Layer* top = Layer::create();
    scene->addChild(below, 0);
    scene->addChild(top, 1);
    listen(below, "below");
    auto* stopper = EventListenerTouchOneByOne::create();
    stopper->onTouchBegan = [this](Touch*, Event* event) {
        log.push_back("stopper began");
        event->stopPropagation();
        // It declines the touch, so the silence of the others comes from the stopped event and not
        // from swallowing. The all-at-once listener is cut off as well.
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(stopper, top);
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) { log.push_back("all began"); };
    dispatcher().addEventListenerWithSceneGraphPriority(all, below);
    Touch* touch = Touch::create(0, Vec2(5, 5));
    dispatcher().dispatchTouchEvent(EventTouch::EventCode::Began, {touch});
    EXPECT_EQ(log, (std::vector<std::string>{"stopper began"}));
}
