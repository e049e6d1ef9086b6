#pragma once

#include "toolkit/gestures/Gesture.h"

namespace game {

/// A drag step: the touch's movement since its previous position (points).
class PanGesture : public Gesture
{
public:
    static PanGesture* create();

    void setDelta(const engine::Vec2& delta) { m_delta = delta; }
    const engine::Vec2& getDelta() const { return m_delta; }

protected:
    PanGesture() = default;

private:
    engine::Vec2 m_delta;
};

} // namespace game
