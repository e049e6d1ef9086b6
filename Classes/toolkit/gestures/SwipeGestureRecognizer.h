#pragma once

#include "toolkit/gestures/GestureRecognizer.h"

namespace game {

/// Reports a stroke of at least 60 points that strays at most 20 points up or down, as right or left when
/// that direction is accepted. Any touch starts one; there is no bounds test. Because of the vertical limit,
/// up and down strokes are never reported.
class SwipeGestureRecognizer : public GestureRecognizer
{
public:
    static SwipeGestureRecognizer* create() { return createRecognizer<SwipeGestureRecognizer>(); }

    /// No direction accepted until setDirection.
    bool init() override;

    /// A mask of SwipeGesture's direction bits.
    virtual int getDirection() const { return m_direction; }
    virtual void setDirection(int directions) { m_direction = directions; }

protected:
    SwipeGestureRecognizer() = default;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch*, engine::Event*) override {}
    /// Stops the up event's propagation for a reported swipe when cancelling touches.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    friend class GestureRecognizer;

    /// The first direction whose 60-point test holds (right, left, up, down in that order),
    /// or 0 when none holds or the deciding one is not accepted.
    int checkSwipeDirection(const engine::Vec2& start, const engine::Vec2& end) const;

    int m_direction = 0;
    engine::Vec2 m_startLocation;
    engine::Clock::Reading m_startTime;
};

} // namespace game
