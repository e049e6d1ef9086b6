/*
 * Times a held touch. The touch down schedules a single check, moves only record the latest
 * position, and timerDidEnd reports the press if the drift is small enough. A lift before that
 * cancels the check through stopGestureRecognition.
 */
#include "toolkit/gestures/LongPressGestureRecognizer.h"

#include "input/Touch.h"
#include "toolkit/gestures/Gesture.h"

namespace game {

namespace {
constexpr float kDefaultPressSeconds = 0.5f;
constexpr float kMaximumDriftPoints = 20.0f;
} // namespace

bool LongPressGestureRecognizer::init()
{
    if (!GestureRecognizer::init())
        return false;
    m_minimumPressDuration = kDefaultPressSeconds;
    return true;
}

bool LongPressGestureRecognizer::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    // A second touch during the wait cancels the pending press and is not claimed itself.
    if (isRecognizing())
    {
        stopGestureRecognition();
        return false;
    }
    m_startLocation = touch->getLocation();
    m_currentLocation = m_startLocation;
    if (!isPositionBetweenBounds(m_currentLocation))
        return false;
    scheduleOnce(schedule_selector(LongPressGestureRecognizer::timerDidEnd), m_minimumPressDuration);
    setRecognizing(true);
    return true;
}

void LongPressGestureRecognizer::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    m_currentLocation = touch->getLocation();
}

void LongPressGestureRecognizer::onTouchEnded(engine::Touch*, engine::Event*)
{
    stopGestureRecognition();
}

void LongPressGestureRecognizer::timerDidEnd(float)
{
    // Only the two end positions count: a finger that wanders off and comes back still passes. A
    // drift of 12 across and 16 up is exactly 20 and passes too.
    if (distanceBetweenPoints(m_startLocation, m_currentLocation) <= kMaximumDriftPoints)
    {
        Gesture* gesture = Gesture::create();
        gesture->setLocation(m_currentLocation);
        gesture->setCancelsTouchesInView(getCancelsTouchesInView());
        gestureRecognized(gesture);
    }
    // Clearing the flag here makes the later lift a no-op and lets the next touch start afresh.
    stopGestureRecognition();
}

void LongPressGestureRecognizer::stopGestureRecognition()
{
    if (!isRecognizing())
        return;
    unschedule(schedule_selector(LongPressGestureRecognizer::timerDidEnd));
    setRecognizing(false);
}

} // namespace game
