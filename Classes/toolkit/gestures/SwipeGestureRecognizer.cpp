/*
 * Judges a stroke at its two ends. The touch down stores place and time, moves are ignored, and
 * the release is measured against the stored values for drift, length and duration. A stroke that
 * passes is given a direction, filtered by the accepted mask, and goes to the base class as a new
 * gesture.
 */
#include "toolkit/gestures/SwipeGestureRecognizer.h"

#include "input/Touch.h"
#include "toolkit/gestures/SwipeGesture.h"

#include <cmath>

namespace game {

namespace {
constexpr float kMaximumVerticalDriftPoints = 20.0f;
constexpr float kMinimumDistancePoints = 60.0f;
// Seconds, so even a slow stroke counts.
constexpr double kMaximumDuration = 300.0;
} // namespace

bool SwipeGestureRecognizer::init()
{
    if (!GestureRecognizer::init())
        return false;
    m_direction = 0;
    return true;
}

bool SwipeGestureRecognizer::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    // A touch that begins while another is being followed is refused and clears the flag, so the
    // touch after it can start afresh.
    if (isRecognizing())
    {
        setRecognizing(false);
        return false;
    }
    m_startLocation = touch->getLocation();
    m_startTime = getCurrentTime();
    setRecognizing(true);
    return true;
}

void SwipeGestureRecognizer::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    const engine::Vec2 end = touch->getLocation();
    const bool level = std::fabs(end.y - m_startLocation.y) <= kMaximumVerticalDriftPoints;
    const bool longEnough = distanceBetweenPoints(m_startLocation, end) >= kMinimumDistancePoints;
    const bool quickEnough = getTimeDifference(getCurrentTime(), m_startTime) <= kMaximumDuration;
    // Cleared before the tests, so a rejected stroke also leaves the recognizer ready for the next
    // touch.
    setRecognizing(false);
    if (!level || !longEnough || !quickEnough)
        return;
    const int direction = checkSwipeDirection(m_startLocation, end);
    // A stroke 58 across and 20 up is about 61 long and passes the length test, but neither axis
    // reaches 60, so it ends here.
    if (direction == 0)
        return;
    SwipeGesture* gesture = SwipeGesture::create();
    gesture->setDirection(direction);
    gesture->setLocation(m_startLocation);
    gesture->setCancelsTouchesInView(getCancelsTouchesInView());
    gestureRecognized(gesture);
    if (getCancelsTouchesInView())
        stopTouchesPropagation(event);
}

int SwipeGestureRecognizer::checkSwipeDirection(const engine::Vec2& start, const engine::Vec2& end) const
{
    int deciding = 0;
    if (end.x - start.x >= kMinimumDistancePoints)
        deciding = SwipeGesture::kDirectionRight;
    else if (start.x - end.x >= kMinimumDistancePoints)
        deciding = SwipeGesture::kDirectionLeft;
    else if (end.y - start.y >= kMinimumDistancePoints)
        deciding = SwipeGesture::kDirectionUp;
    else if (start.y - end.y >= kMinimumDistancePoints)
        deciding = SwipeGesture::kDirectionDown;
    // With only right accepted (1), a left stroke (2) gives 1 & 2 = 0.
    return (m_direction & deciding) != 0 ? deciding : 0;
}

} // namespace game
