/*
 * Counts taps across several touches. Each touch down either continues the running count or
 * restarts it, and each release adds one or drops the whole series. The recognizing flag stays set
 * between the taps of a series, so the count m_taps tells a pause between taps from a finger still
 * down on the first one.
 */
#include "toolkit/gestures/TapGestureRecognizer.h"

#include "input/Touch.h"
#include "toolkit/gestures/Gesture.h"

namespace game {

namespace {
constexpr float kMaximumDriftPoints = 20.0f;
// Seconds, so even slow taps count.
constexpr double kMaximumPause = 220.0;
constexpr double kMaximumPress = 150.0;
} // namespace

bool TapGestureRecognizer::init()
{
    if (!GestureRecognizer::init())
        return false;
    m_numberOfTapsRequired = 1;
    return true;
}

bool TapGestureRecognizer::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    // Recognizing with no tap counted means the first touch is still down, so a second one ends
    // the attempt.
    if (isRecognizing() && m_taps == 0)
    {
        stopGestureRecognition();
        return false;
    }
    m_downLocation = touch->getLocation();
    m_downTime = getCurrentTime();
    // A touch too late or too far away drops the old count but is itself kept as the possible
    // first tap of a new series.
    if (m_taps > 0 && m_taps < m_numberOfTapsRequired && !continuesTaps(m_downLocation, m_downTime))
        stopGestureRecognition();
    setRecognizing(true);
    return true;
}

void TapGestureRecognizer::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    m_upTime = getCurrentTime();
    m_upLocation = touch->getLocation();
    if (getTimeDifference(m_upTime, m_downTime) > kMaximumPress ||
        distanceBetweenPoints(m_downLocation, m_upLocation) > kMaximumDriftPoints)
    {
        stopGestureRecognition();
        return;
    }
    ++m_taps;
    // With two taps required, the first release leaves the count at 1 and waits for the next
    // touch.
    if (m_taps != m_numberOfTapsRequired)
        return;
    Gesture* gesture = Gesture::create();
    gesture->setLocation(m_downLocation);
    gesture->setCancelsTouchesInView(getCancelsTouchesInView());
    gestureRecognized(gesture);
    if (getCancelsTouchesInView())
        stopTouchesPropagation(event);
    stopGestureRecognition();
}

bool TapGestureRecognizer::continuesTaps(const engine::Vec2& location, const engine::Clock::Reading& time) const
{
    return getTimeDifference(time, m_upTime) <= kMaximumPause &&
           distanceBetweenPoints(location, m_upLocation) <= kMaximumDriftPoints;
}

void TapGestureRecognizer::stopGestureRecognition()
{
    m_taps = 0;
    setRecognizing(false);
}

} // namespace game
