#pragma once

#include "base/Geometry.h"
#include "base/Ref.h"

namespace engine {

/// One finger. Locations are kept in view coordinates (origin top-left, y down) and read in GL
/// coordinates (origin bottom-left, y up) unless the name says "InView".
class Touch : public Ref
{
public:
    static Touch* create(int id, const Vec2& viewLocation);

    int getID() const { return m_id; }
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;
    Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }
    Vec2 getLocationInView() const { return m_point; }
    Vec2 getPreviousLocationInView() const { return m_previousPoint; }
    Vec2 getStartLocationInView() const { return m_startPoint; }

    /// Moves the touch; the old point becomes the previous one.
    void setTouchInfo(const Vec2& viewLocation);

private:
    Touch() = default;

    int m_id = 0;
    Vec2 m_point;
    Vec2 m_previousPoint;
    Vec2 m_startPoint;
};

} // namespace engine
