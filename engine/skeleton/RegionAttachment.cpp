/*
 * Turns an atlas region and a placement into four textured corners. setRegion copies what it needs
 * from the region, updateOffset bakes size, trimming, scale, rotation and position into bone-space
 * corners, and computeWorldVertices carries those corners through a bone. Setters leave the baked
 * corners stale until updateOffset runs again.
 */
#include "skeleton/RegionAttachment.h"

#include "skeleton/AtlasPage.h"
#include "skeleton/AtlasRegion.h"
#include "skeleton/Bone.h"

#include <cmath>

namespace engine {

RegionAttachment* RegionAttachment::create(const std::string& name)
{
    RegionAttachment* attachment = new RegionAttachment(name);
    attachment->autorelease();
    return attachment;
}

RegionAttachment::~RegionAttachment()
{
    safeRelease(m_texture);
}

void RegionAttachment::setRegion(const AtlasRegion& region)
{
    m_hasRegion = true;
    m_regionWidth = static_cast<float>(region.width);
    m_regionHeight = static_cast<float>(region.height);
    m_regionOriginalWidth = static_cast<float>(region.originalWidth);
    m_regionOriginalHeight = static_cast<float>(region.originalHeight);
    m_regionOffsetX = static_cast<float>(region.offsetX);
    m_regionOffsetY = static_cast<float>(region.offsetY);
    assignRetained(m_texture, region.page != nullptr ? region.page->getTexture() : nullptr);
    // A rotated region lies turned a quarter on the page: going from bottom-left to upper-left
    // moves from u2 to u, with v fixed.
    if (region.rotate)
        m_uvs = {Vec2(region.u2, region.v2), Vec2(region.u, region.v2), Vec2(region.u, region.v),
                 Vec2(region.u2, region.v)};
    else
        m_uvs = {Vec2(region.u, region.v2), Vec2(region.u, region.v), Vec2(region.u2, region.v),
                 Vec2(region.u2, region.v2)};
}

void RegionAttachment::setPosition(float x, float y)
{
    m_x = x;
    m_y = y;
}

void RegionAttachment::setScale(float scaleX, float scaleY)
{
    m_scaleX = scaleX;
    m_scaleY = scaleY;
}

void RegionAttachment::setSize(float width, float height)
{
    m_width = width;
    m_height = height;
}

void RegionAttachment::updateOffset()
{
    float left = -m_width / 2;
    float bottom = -m_height / 2;
    float right = -left;
    float top = -bottom;
    // Without a usable region the picture fills its whole size.
    if (m_hasRegion && m_regionOriginalWidth > 0 && m_regionOriginalHeight > 0)
    {
        // Skeleton units per untrimmed pixel. With width 100, original width 200, offset 20 and
        // trimmed width 100, kx is 0.5, so left is -50 + 10 = -40 and right is -40 + 50 = 10.
        const float kx = m_width / m_regionOriginalWidth;
        const float ky = m_height / m_regionOriginalHeight;
        left += m_regionOffsetX * kx;
        bottom += m_regionOffsetY * ky;
        right = left + m_regionWidth * kx;
        top = bottom + m_regionHeight * ky;
    }
    const float radians = degreesToRadians(m_rotation);
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const Vec2 corners[4] = {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
    for (int i = 0; i < 4; ++i)
    {
        // Scale comes first, along the picture's own axes, then rotation, then position, so
        // position is neither scaled nor turned.
        const float qx = corners[i].x * m_scaleX;
        const float qy = corners[i].y * m_scaleY;
        m_offsets[i] = {m_x + qx * cosine - qy * sine, m_y + qx * sine + qy * cosine};
    }
}

RegionAttachment::Quad RegionAttachment::computeWorldVertices(const Bone& bone) const
{
    Quad world;
    for (int i = 0; i < 4; ++i)
        world[i] = bone.localToWorld(m_offsets[i]);
    return world;
}

} // namespace engine
