/*
 * Turns a touch into a began, recognized and ended sequence, with a new PanGesture from
 * makeGesture for each report.
 */
#include "toolkit/gestures/PanGestureRecognizer.h"

#include "input/Touch.h"
#include "toolkit/gestures/PanGesture.h"

namespace game {

bool PanGestureRecognizer::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    // A touch that lands during a drag is not claimed; it also clears the flag, so the next one
    // inside the bounds can start a drag.
    if (isRecognizing())
    {
        setRecognizing(false);
        return false;
    }
    if (!isPositionBetweenBounds(touch->getLocation()))
        return false;
    setRecognizing(true);
    gestureBegan(makeGesture(touch, engine::Vec2::ZERO));
    return true;
}

void PanGestureRecognizer::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    gestureRecognized(makeGesture(touch, touch->getDelta()));
}

void PanGestureRecognizer::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    // The flag is cleared after the callback, as it is set before the began callback, so neither
    // changes it midway through a report.
    gestureEnded(makeGesture(touch, touch->getDelta()));
    setRecognizing(false);
    if (getCancelsTouchesInView())
        stopTouchesPropagation(event);
}

PanGesture* PanGestureRecognizer::makeGesture(const engine::Touch* touch, const engine::Vec2& delta) const
{
    PanGesture* gesture = PanGesture::create();
    gesture->setLocation(touch->getLocation());
    gesture->setDelta(delta);
    gesture->setCancelsTouchesInView(getCancelsTouchesInView());
    return gesture;
}

} // namespace game
