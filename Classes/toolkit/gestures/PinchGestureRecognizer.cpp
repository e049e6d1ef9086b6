/*
 * Follows two touches and reports whether they are closer or farther apart than when first
 * measured. onTouchBegan collects them in m_touches and starts recognition at the second; lifting
 * either ends it and clears the measure, while the finger still down can pair with a new one.
 */
#include "toolkit/gestures/PinchGestureRecognizer.h"

#include "input/Touch.h"
#include "toolkit/gestures/PinchGesture.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kMinimumStepPoints = 2.0f;

// One axis must reach the minimum by itself: (2, 0) passes, (1.5, 1.5) does not.
bool movedEnough(const engine::Vec2& delta)
{
    return std::fabs(delta.x) >= kMinimumStepPoints || std::fabs(delta.y) >= kMinimumStepPoints;
}

bool opposite(float a, float b)
{
    return (a > 0.0f && b < 0.0f) || (a < 0.0f && b > 0.0f);
}
} // namespace

PinchGestureRecognizer::~PinchGestureRecognizer()
{
    for (engine::Touch* touch : m_touches)
        touch->release();
}

bool PinchGestureRecognizer::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    if (isRecognizing() || !isPositionBetweenBounds(touch->getLocation()))
        return false;
    // The touch is used after this event, so it is retained until onTouchEnded or the destructor
    // releases it.
    touch->retain();
    m_touches.push_back(touch);
    if (m_touches.size() == 2)
        setRecognizing(true);
    return true;
}

void PinchGestureRecognizer::onTouchMoved(engine::Touch*, engine::Event*)
{
    // Past this check both entries of m_touches exist.
    if (!isRecognizing())
        return;
    const engine::Touch* first = m_touches[0];
    const engine::Touch* second = m_touches[1];
    const engine::Vec2 firstDelta = first->getDelta();
    const engine::Vec2 secondDelta = second->getDelta();
    if (!movedEnough(firstDelta) || !movedEnough(secondDelta))
        return;
    const float distance = distanceBetweenPoints(first->getLocation(), second->getLocation());
    // Zero means not measured yet, so the first qualifying move sets the reference and reports
    // nothing.
    if (m_initialDistance == 0.0f)
    {
        m_initialDistance = distance;
        return;
    }
    if (!opposite(firstDelta.x, secondDelta.x) && !opposite(firstDelta.y, secondDelta.y))
        return;
    PinchGesture* gesture = PinchGesture::create();
    // The reference stays fixed during a pinch: starting at 100, both 140 and a later 120 are
    // open, and 90 is close.
    gesture->setType(m_initialDistance <= distance ? PinchGesture::kPinchOpen : PinchGesture::kPinchClose);
    gesture->setCancelsTouchesInView(getCancelsTouchesInView());
    gestureRecognized(gesture);
}

void PinchGestureRecognizer::onTouchEnded(engine::Touch* touch, engine::Event*)
{
    setRecognizing(false);
    m_initialDistance = 0.0f;
    const auto found = std::find(m_touches.begin(), m_touches.end(), touch);
    if (found == m_touches.end())
        return;
    m_touches.erase(found);
    touch->release();
}

} // namespace game
