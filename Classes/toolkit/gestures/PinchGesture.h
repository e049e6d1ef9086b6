#pragma once

#include "toolkit/gestures/Gesture.h"

namespace game {

/// Two fingers moving apart or together, compared with their distance when the pinch was first measured.
class PinchGesture : public Gesture
{
public:
    /// The fingers are closer than at the first measure.
    static constexpr int kPinchClose = 1;
    /// The fingers are as far apart as at the first measure, or farther.
    static constexpr int kPinchOpen = 2;

    static PinchGesture* create();

    void setType(int type) { m_type = type; }
    int getType() const { return m_type; }

protected:
    PinchGesture() = default;

private:
    int m_type = 0;
};

} // namespace game
