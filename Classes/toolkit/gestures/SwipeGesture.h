#pragma once

#include "toolkit/gestures/Gesture.h"

namespace game {

/// A quick stroke in one direction; its location is where the stroke started.
class SwipeGesture : public Gesture
{
public:
    // Direction bits, also the accepted-direction mask of SwipeGestureRecognizer.
    static constexpr int kDirectionRight = 1;
    static constexpr int kDirectionLeft = 2;
    static constexpr int kDirectionUp = 4;
    static constexpr int kDirectionDown = 8;

    static SwipeGesture* create();

    void setDirection(int direction) { m_direction = direction; }
    int getDirection() const { return m_direction; }

protected:
    SwipeGesture() = default;

private:
    int m_direction = 0;
};

} // namespace game
