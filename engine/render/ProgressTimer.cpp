/*
 * Draws part of a sprite according to a percentage, as a bar or as a clock-like sweep. draw takes
 * the visible outline from barPolygon or radialFan in unit coordinates, with (0, 0) at the bottom
 * left and (1, 1) at the top right, and maps each point onto both the sprite's local quad and its
 * texture coordinates. Because both use the same fractions, the image is cut off rather than
 * squeezed. The sprite supplies shape, texture and blending; the timer's own displayed colour and
 * opacity tint the result.
 */
#include "render/ProgressTimer.h"

#include "base/Log.h"
#include "render/Renderer.h"
#include "render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vec2 clamp01(const Vec2& v)
{
    return Vec2(std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f));
}

// Moves [lo, hi] inside [0, 1] without changing its length.
void shiftInside(float& lo, float& hi)
{
    // [-0.2, 0.3] becomes [0, 0.5]. The length must not exceed 1, or the second shift would push
    // lo below 0 again. The far end is moved first because it needs the old value of the near one.
    if (lo < 0.0f)
    {
        hi -= lo;
        lo = 0.0f;
    }
    if (hi > 1.0f)
    {
        lo -= hi - 1.0f;
        hi = 1.0f;
    }
}

// Sweep angle in [0, 2π) of the direction from 12 o'clock, clockwise (or counter-clockwise).
float sweepAngle(const Vec2& direction, bool counterClockwise)
{
    const float x = counterClockwise ? -direction.x : direction.x;
    // Passing x before y measures from straight up instead of from +x: (1, 0) gives π/2, and (-1,
    // 0) gives -π/2, wrapped to 3π/2.
    float angle = std::atan2(x, direction.y);
    if (angle < 0.0f)
        angle += 2.0f * kPi;
    return angle;
}

// Where the ray from `from` (inside the unit square) along `direction` leaves the square.
Vec2 exitPoint(const Vec2& from, const Vec2& direction)
{
    // The smallest step that reaches a side wins. Components near 0 are skipped, as the ray runs
    // along that side and the division would blow up. From (0.5, 0.5) along (1, 0), t is 0.5 and
    // the exit (1, 0.5).
    float t = 1e9f;
    if (direction.x > 1e-6f)
        t = std::min(t, (1.0f - from.x) / direction.x);
    else if (direction.x < -1e-6f)
        t = std::min(t, -from.x / direction.x);
    if (direction.y > 1e-6f)
        t = std::min(t, (1.0f - from.y) / direction.y);
    else if (direction.y < -1e-6f)
        t = std::min(t, -from.y / direction.y);
    return clamp01(from + direction * t);
}

} // namespace

ProgressTimer::ProgressTimer()
{
    m_anchorPoint = Vec2(0.5f, 0.5f);
}

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    if (sprite == nullptr)
    {
        log::warn("render", "ProgressTimer: null sprite");
        return nullptr;
    }
    auto* timer = new ProgressTimer();
    timer->setSprite(sprite);
    timer->autorelease();
    return timer;
}

ProgressTimer::~ProgressTimer() = default;

void ProgressTimer::setPercentage(float percentage)
{
    m_percentage = std::clamp(percentage, 0.0f, 100.0f);
}

// Null keeps the current sprite. Size, colour and opacity are copied once; the Node:: calls bypass
// the overrides below, which would write the same values back to the sprite.
void ProgressTimer::setSprite(Sprite* sprite)
{
    if (sprite == nullptr)
        return;
    m_sprite.reset(sprite);
    setContentSize(sprite->getContentSize());
    Node::setColor(sprite->getColor());
    Node::setOpacity(sprite->getOpacity());
}

void ProgressTimer::setMidpoint(const Vec2& midpoint)
{
    m_midpoint = clamp01(midpoint);
}

void ProgressTimer::setBarChangeRate(const Vec2& rate)
{
    m_barChangeRate = clamp01(rate);
}

void ProgressTimer::setColor(const Color3B& color)
{
    Node::setColor(color);
    if (m_sprite != nullptr)
        m_sprite->setColor(color);
}

void ProgressTimer::setOpacity(std::uint8_t opacity)
{
    Node::setOpacity(opacity);
    if (m_sprite != nullptr)
        m_sprite->setOpacity(opacity);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& transform)
{
    if (m_sprite == nullptr || m_percentage <= 0.0f)
        return;
    const std::vector<Vec2> points = m_type == Type::BAR ? barPolygon() : radialFan();
    if (points.size() < 3)
        return;
    const std::array<Vertex, 4> quad = m_sprite->getLocalQuad(); // bl, br, tl, tr
    const Color3B tint = getDisplayedColor();
    const Color4B color(tint.r, tint.g, tint.b, getDisplayedOpacity());
    std::vector<Vertex> vertices;
    vertices.reserve(points.size());
    for (const Vec2& a : points)
    {
        // Starts at the bottom-left corner and goes a.x along the bottom edge and a.y along the
        // left one, so the top-right corner is never read.
        const Vec2 local = quad[0].position + (quad[1].position - quad[0].position) * a.x +
                           (quad[2].position - quad[0].position) * a.y;
        const Vec2 uv = quad[0].texCoord + (quad[1].texCoord - quad[0].texCoord) * a.x +
                        (quad[2].texCoord - quad[0].texCoord) * a.y;
        vertices.push_back(Vertex{transform.apply(local), uv, color});
    }
    if (m_type == Type::BAR)
    {
        // The bar's corners come bottom-left, bottom-right, top-right, top-left.
        renderer.drawQuad(m_sprite->getTextureToDraw(), {vertices[0], vertices[1], vertices[3], vertices[2]},
                          m_sprite->getBlendFunc());
        return;
    }
    // All triangles share point 0, the midpoint: five points give (0,1,2), (0,2,3) and (0,3,4).
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    renderer.drawTriangles(m_sprite->getTextureToDraw(), vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()), m_sprite->getBlendFunc());
}

// At 25 percent with rate (1, 0) and midpoint (0, 0.5), x spans -0.125..0.125, shifted to 0..0.25,
// and y stays 0..1: a bar growing from the left.
std::vector<Vec2> ProgressTimer::barPolygon() const
{
    const float alpha = m_percentage / 100.0f;
    // Half the shown extent per axis: a rate of 0 keeps the whole axis, 1 scales it with the percentage.
    const float halfX = (1.0f - m_barChangeRate.x * (1.0f - alpha)) * 0.5f;
    const float halfY = (1.0f - m_barChangeRate.y * (1.0f - alpha)) * 0.5f;
    float minX = m_midpoint.x - halfX, maxX = m_midpoint.x + halfX;
    float minY = m_midpoint.y - halfY, maxY = m_midpoint.y + halfY;
    shiftInside(minX, maxX);
    shiftInside(minY, maxY);
    if (maxX - minX <= 0.0f || maxY - minY <= 0.0f)
        return {};
    return {Vec2(minX, minY), Vec2(maxX, minY), Vec2(maxX, maxY), Vec2(minX, maxY)};
}

// Lists the midpoint, the 12 o'clock point on the top edge, the corners already passed and the
// point where the sweep ends. At 25 percent from the centre the corner (1, 1) is passed and the
// sweep ends at (1, 0.5).
std::vector<Vec2> ProgressTimer::radialFan() const
{
    const float alpha = m_percentage / 100.0f;
    const float sweep = 2.0f * kPi * alpha;
    const Vec2 mid = m_midpoint;
    std::vector<Vec2> fan = {mid, Vec2(mid.x, 1.0f)};

    struct Corner
    {
        float angle;
        Vec2 point;
    };
    std::vector<Corner> corners;
    for (const Vec2& c : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)})
    {
        const Vec2 d = c - mid;
        // A midpoint lying on a corner has no direction to it, and the fan already contains that
        // point.
        if (d.isZero())
            continue;
        corners.push_back({sweepAngle(d, m_reverseDirection), c});
    }
    // The corners' order depends on midpoint and direction, and the fan must go round in sweep
    // order or its triangles would overlap.
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.angle < b.angle; });
    for (const Corner& c : corners)
        if (c.angle > 0.0f && c.angle < sweep)
            fan.push_back(c.point);
    // Closes the full turn exactly on the starting point instead of relying on rounded sines.
    if (alpha >= 1.0f)
    {
        fan.push_back(Vec2(mid.x, 1.0f));
        return fan;
    }
    const Vec2 direction(m_reverseDirection ? -std::sin(sweep) : std::sin(sweep), std::cos(sweep));
    fan.push_back(exitPoint(mid, direction));
    return fan;
}

} // namespace engine
