/*
 * Places a marker relative to its bone and, on request, carries its position and direction through
 * the bone's current world transform.
 */
#include "skeleton/PointAttachment.h"

#include "skeleton/Bone.h"
#include "skeleton/detail/SkeletonMath.h"

namespace engine {

PointAttachment* PointAttachment::create(const std::string& name)
{
    PointAttachment* point = new PointAttachment(name);
    point->autorelease();
    return point;
}

void PointAttachment::setPlacement(float x, float y, float rotation)
{
    m_x = x;
    m_y = y;
    m_rotation = rotation;
}

Vec2 PointAttachment::computeWorldPosition(const Bone& bone) const
{
    return bone.localToWorld(Vec2(m_x, m_y));
}

float PointAttachment::computeWorldRotation(const Bone& bone) const
{
    // Sends the direction (cos, sin) through the bone's matrix: an unturned bone mirrored by A =
    // -1 shows rotation 0 as 180.
    const float cosR = detail::cosDeg(m_rotation);
    const float sinR = detail::sinDeg(m_rotation);
    return detail::atan2Deg(bone.getC() * cosR + bone.getD() * sinR, bone.getA() * cosR + bone.getB() * sinR);
}

} // namespace engine
