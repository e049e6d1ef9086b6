#pragma once

#include "base/Geometry.h"
#include "base/Ref.h"

namespace engine {

/// One finger. Locations are kept in view coordinates (origin top-left, y down) and read in GL
/// coordinates (origin bottom-left, y up) unless the name says "InView"; the view's height, given at
/// creation, turns one into the other.
class Touch : public Ref
{
public:
    static Touch* create(int id, const Vec2& viewLocation, float viewHeight = kDesignSize.height);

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

    Vec2 toGl(const Vec2& viewPoint) const { return {viewPoint.x, m_viewHeight - viewPoint.y}; }

    int m_id = 0;
    float m_viewHeight = kDesignSize.height;
    Vec2 m_point;
    Vec2 m_previousPoint;
    Vec2 m_startPoint;
};

} // namespace engine
