/*
 * Connects touch events to gesture callbacks. init routes the listener's began, moved and ended
 * events to the subclass's handlers, and onEnter records the parent's area for their bounds test.
 * A subclass reports back through three Handler objects.
 */
#include "toolkit/gestures/GestureRecognizer.h"

#include "input/Event.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerTouchOneByOne.h"
#include "scene/Director.h"

namespace game {

GestureRecognizer::~GestureRecognizer()
{
    engine::safeRelease(m_listener);
}

bool GestureRecognizer::init()
{
    if (!engine::Layer::init())
        return false;
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    // The lambdas hold a bare this, so they must not run once the recognizer is destroyed.
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    engine::assignRetained(m_listener, listener);
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void GestureRecognizer::onEnter()
{
    engine::Layer::onEnter();
    const engine::Node* parent = getParent();
    if (parent == nullptr)
        return;
    // The area is a snapshot: if the parent moves or resizes later, the bounds stay as they are
    // until the next onEnter.
    setContentSize(parent->getContentSize());
    setPosition(parent->getPosition());
    m_bounds = parent->getBoundingBox();
}

void GestureRecognizer::stopTouchesPropagation(engine::Event* event)
{
    if (event != nullptr)
        event->stopPropagation();
}

engine::Clock::Reading GestureRecognizer::getCurrentTime()
{
    return engine::Clock::getInstance().now();
}

// Subtracts whole seconds and microseconds separately: from 3 s 400000 µs to 5 s 900000 µs is 2 +
// 0.5 = 2.5.
double GestureRecognizer::getTimeDifference(const engine::Clock::Reading& later, const engine::Clock::Reading& earlier)
{
    return static_cast<double>(later.seconds - earlier.seconds) +
           static_cast<double>(later.microseconds - earlier.microseconds) / 1e6;
}

void GestureRecognizer::Handler::call(Gesture* gesture) const
{
    // Setting a target pair does not clear an earlier function object, which goes on winning. With
    // neither set, the gesture is dropped.
    if (callback)
    {
        callback(gesture);
        return;
    }
    if (target != nullptr && selector != nullptr)
        (target->*selector)(gesture);
}

} // namespace game
