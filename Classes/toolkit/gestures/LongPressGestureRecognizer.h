#pragma once

#include "toolkit/gestures/GestureRecognizer.h"

namespace game {

/// Reports a touch held inside the bounds for the minimum press duration without straying more than 20
/// points, at its current location. The check runs on a timer, after the touch-down event, so a long press
/// stops no event's propagation.
class LongPressGestureRecognizer : public GestureRecognizer
{
public:
    static LongPressGestureRecognizer* create() { return createRecognizer<LongPressGestureRecognizer>(); }

    /// Minimum press duration 0.5 s.
    bool init() override;

    /// Seconds; takes effect from the next touch down.
    virtual float getMinimumPressDuration() const { return m_minimumPressDuration; }
    virtual void setMinimumPressDuration(float seconds) { m_minimumPressDuration = seconds; }

protected:
    LongPressGestureRecognizer() = default;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    friend class GestureRecognizer;

    void timerDidEnd(float);
    void stopGestureRecognition();

    float m_minimumPressDuration = 0.0f;
    engine::Vec2 m_startLocation;
    engine::Vec2 m_currentLocation;
};

} // namespace game
