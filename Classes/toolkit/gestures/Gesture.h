#pragma once

#include "base/Geometry.h"
#include "base/Ref.h"

namespace game {

/// What a gesture recognizer reports: where the gesture happened (world points) and whether the recognizer
/// stops the touch from reaching other listeners. Autoreleased: a callback that keeps one retains it.
class Gesture : public engine::Ref
{
public:
    static Gesture* create();

    void setLocation(const engine::Vec2& location) { m_location = location; }
    const engine::Vec2& getLocation() const { return m_location; }
    void setCancelsTouchesInView(bool cancels) { m_cancelsTouchesInView = cancels; }
    bool getCancelsTouchesInView() const { return m_cancelsTouchesInView; }

protected:
    Gesture() = default;

private:
    engine::Vec2 m_location;
    bool m_cancelsTouchesInView = false;
};

} // namespace game
