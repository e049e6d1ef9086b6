#include "skeleton/Bone.h"

#include "skeleton/BoneData.h"
#include "skeleton/Skeleton.h"

#include <cmath>

namespace engine {

Bone::Bone(const BoneData& data, const Bone* parent) : m_data(data), m_parent(parent)
{
    setToSetupPose();
}

void Bone::setPosition(float x, float y)
{
    m_x = x;
    m_y = y;
}

void Bone::setScale(float scaleX, float scaleY)
{
    m_scaleX = scaleX;
    m_scaleY = scaleY;
}

void Bone::setShear(float shearX, float shearY)
{
    m_shearX = shearX;
    m_shearY = shearY;
}

void Bone::setToSetupPose()
{
    m_x = m_data.x;
    m_y = m_data.y;
    m_rotation = m_data.rotation;
    m_scaleX = m_data.scaleX;
    m_scaleY = m_data.scaleY;
    m_shearX = m_data.shearX;
    m_shearY = m_data.shearY;
}

void Bone::updateWorldTransform(const Skeleton& skeleton)
{
    const float xAxis = degreesToRadians(m_rotation + m_shearX);
    const float yAxis = degreesToRadians(m_rotation + 90.0f + m_shearY);
    const float la = std::cos(xAxis) * m_scaleX;
    const float lb = std::cos(yAxis) * m_scaleY;
    const float lc = std::sin(xAxis) * m_scaleX;
    const float ld = std::sin(yAxis) * m_scaleY;
    if (m_parent == nullptr)
    {
        const float sx = skeleton.getScaleX();
        const float sy = skeleton.getScaleY();
        m_a = la * sx;
        m_b = lb * sx;
        m_c = lc * sy;
        m_d = ld * sy;
        m_worldX = m_x * sx + skeleton.getX();
        m_worldY = m_y * sy + skeleton.getY();
        return;
    }
    const Bone& p = *m_parent;
    m_a = p.m_a * la + p.m_b * lc;
    m_b = p.m_a * lb + p.m_b * ld;
    m_c = p.m_c * la + p.m_d * lc;
    m_d = p.m_c * lb + p.m_d * ld;
    m_worldX = p.m_a * m_x + p.m_b * m_y + p.m_worldX;
    m_worldY = p.m_c * m_x + p.m_d * m_y + p.m_worldY;
}

float Bone::getWorldRotationX() const
{
    return radiansToDegrees(std::atan2(m_c, m_a));
}

float Bone::getWorldScaleX() const
{
    return std::sqrt(m_a * m_a + m_c * m_c);
}

float Bone::getWorldScaleY() const
{
    return std::sqrt(m_b * m_b + m_d * m_d);
}

Vec2 Bone::localToWorld(Vec2 local) const
{
    return {m_a * local.x + m_b * local.y + m_worldX, m_c * local.x + m_d * local.y + m_worldY};
}

Vec2 Bone::worldToLocal(Vec2 world) const
{
    const float determinant = m_a * m_d - m_b * m_c;
    if (determinant == 0.0f)
        return {};
    const float dx = world.x - m_worldX;
    const float dy = world.y - m_worldY;
    return {(m_d * dx - m_b * dy) / determinant, (m_a * dy - m_c * dx) / determinant};
}

} // namespace engine
