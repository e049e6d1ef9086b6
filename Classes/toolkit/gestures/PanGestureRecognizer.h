#pragma once

#include "toolkit/gestures/GestureRecognizer.h"

namespace game {

class PanGesture;

/// Reports a drag that starts inside the bounds: began at the touch down (delta zero), recognized at each
/// move with the move's delta, ended at the touch up.
class PanGestureRecognizer : public GestureRecognizer
{
public:
    static PanGestureRecognizer* create() { return createRecognizer<PanGestureRecognizer>(); }

protected:
    PanGestureRecognizer() = default;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    /// Stops the up event's propagation when cancelling touches.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    friend class GestureRecognizer;

    PanGesture* makeGesture(const engine::Touch* touch, const engine::Vec2& delta) const;
};

} // namespace game
