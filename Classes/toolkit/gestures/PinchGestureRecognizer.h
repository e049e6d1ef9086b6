#pragma once

#include "toolkit/gestures/GestureRecognizer.h"

#include <vector>

namespace game {

/// Reports two fingers that start inside the bounds and move apart or together. The first movement of
/// both fingers by at least 2 points only measures their distance; later ones are compared with it, and
/// reported when the two fingers move in opposite directions along x or along y.
class PinchGestureRecognizer : public GestureRecognizer
{
public:
    static PinchGestureRecognizer* create() { return createRecognizer<PinchGestureRecognizer>(); }
    ~PinchGestureRecognizer() override;

protected:
    PinchGestureRecognizer() = default;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    friend class GestureRecognizer;

    /// Points; 0 until the pinch is first measured.
    float m_initialDistance = 0.0f;
    std::vector<engine::Touch*> m_touches; // retained; the touches that are down, in order
};

} // namespace game
