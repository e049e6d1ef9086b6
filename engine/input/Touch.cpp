/*
 * Tracks a finger in view coordinates and converts to GL coordinates on each read.
 */
#include "input/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& viewLocation, float viewHeight)
{
    Touch* touch = new Touch();
    touch->m_id = id;
    touch->m_viewHeight = viewHeight;
    touch->m_point = viewLocation;
    // All three points start equal, so the delta is zero until setTouchInfo.
    touch->m_previousPoint = viewLocation;
    touch->m_startPoint = viewLocation;
    touch->autorelease();
    return touch;
}

Vec2 Touch::getLocation() const
{
    return toGl(m_point);
}

Vec2 Touch::getPreviousLocation() const
{
    return toGl(m_previousPoint);
}

Vec2 Touch::getStartLocation() const
{
    return toGl(m_startPoint);
}

void Touch::setTouchInfo(const Vec2& viewLocation)
{
    // Saved before m_point is overwritten; otherwise the delta would be zero.
    m_previousPoint = m_point;
    m_point = viewLocation;
}

} // namespace engine
