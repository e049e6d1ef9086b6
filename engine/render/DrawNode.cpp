/*
 * Collects shapes as coloured triangles in the node's own space and hands them to the renderer
 * together. Lines become thin quads in addLine and filled shapes become fans in addFan; both end
 * in addTriangle, which appends to `m_vertices`. The list is kept until clear(), so a shape added
 * once is drawn again each frame, in the order the shapes were added. draw works on a copy, to
 * which it applies the transform and the displayed opacity.
 */
#include "render/DrawNode.h"

#include "render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr unsigned kDotSegments = 24;

// Clamps before scaling, so a channel out of range cannot wrap around in its byte: 1.5 gives 255,
// -0.2 gives 0, and 0.5 gives 128 (127.5 rounded up).
Color4B toColor4B(const Color4F& c)
{
    auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return Color4B(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

// `angle` is in radians and places the first point. Around (0, 0) with radius 10, angle 0, four
// segments and no scaling, the points are about (10, 0), (0, 10), (-10, 0) and (0, -10). The first
// is not repeated at the end, so the callers close the shape. Fewer than three segments give an
// empty list, for which nothing is drawn.
std::vector<Vec2> circlePoints(const Vec2& center, float radius, float angle, unsigned segments, float scaleX,
                               float scaleY)
{
    std::vector<Vec2> points;
    if (segments < 3)
        return points;
    const float step = 2.0f * kPi / static_cast<float>(segments);
    for (unsigned i = 0; i < segments; ++i)
    {
        const float a = angle + step * static_cast<float>(i);
        points.emplace_back(center.x + radius * std::cos(a) * scaleX, center.y + radius * std::sin(a) * scaleY);
    }
    return points;
}

} // namespace

DrawNode* DrawNode::create(float defaultLineWidth)
{
    auto* node = new DrawNode();
    node->m_lineWidth = defaultLineWidth;
    node->autorelease();
    return node;
}

void DrawNode::drawPoint(const Vec2& point, float pointSize, const Color4F& color)
{
    // The point is the centre of its square: size 4 at (10, 10) fills from (8, 8) to (12, 12).
    const float h = pointSize * 0.5f;
    drawSolidRect(Vec2(point.x - h, point.y - h), Vec2(point.x + h, point.y + h), color);
}

void DrawNode::drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    addLine(origin, destination, m_lineWidth, color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    // The two arguments are opposite corners. The list walks around the rectangle, so that
    // drawPoly joins neighbours instead of crossing the middle.
    const Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawPoly(corners, 4, true, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    const Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawSolidPoly(corners, 4, color);
}

void DrawNode::drawPoly(const Vec2* points, unsigned count, bool closePolygon, const Color4F& color)
{
    if (points == nullptr || count < 2)
        return;
    for (unsigned i = 0; i + 1 < count; ++i)
        addLine(points[i], points[i + 1], m_lineWidth, color);
    // With two points the closing line would cover the first one again, and a translucent colour
    // would come out denser.
    if (closePolygon && count > 2)
        addLine(points[count - 1], points[0], m_lineWidth, color);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                          float scaleX, float scaleY, const Color4F& color)
{
    const std::vector<Vec2> points = circlePoints(center, radius, angle, segments, scaleX, scaleY);
    drawPoly(points.data(), static_cast<unsigned>(points.size()), true, color);
    // The spoke runs to the first point, the one at `angle`, and so shows how far the circle is
    // turned.
    if (drawLineToCenter && !points.empty())
        addLine(points.front(), center, m_lineWidth, color);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                          const Color4F& color)
{
    drawCircle(center, radius, angle, segments, drawLineToCenter, 1.0f, 1.0f, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, float scaleX,
                               float scaleY, const Color4F& color)
{
    addFan(circlePoints(center, radius, angle, segments, scaleX, scaleY), color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, const Color4F& color)
{
    drawSolidCircle(center, radius, angle, segments, 1.0f, 1.0f, color);
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color)
{
    drawSolidCircle(position, radius, 0.0f, kDotSegments, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color)
{
    addLine(from, to, radius * 2.0f, color);
    drawDot(from, radius, color);
    drawDot(to, radius, color);
}

void DrawNode::drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color)
{
    addTriangle(p1, p2, p3, color);
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor)
{
    if (vertices == nullptr || count < 3)
        return;
    addFan(std::vector<Vec2>(vertices, vertices + count), fillColor);
    if (borderWidth <= 0.0f)
        return;
    // The border follows the fill, so it lies on top, and it is centred on each edge, with half
    // its width outside the polygon. The modulo closes the outline: with four vertices the last
    // edge runs from 3 to 0.
    for (int i = 0; i < count; ++i)
        addLine(vertices[i], vertices[(i + 1) % count], borderWidth, borderColor);
}

void DrawNode::drawSolidPoly(const Vec2* vertices, unsigned count, const Color4F& color)
{
    if (vertices == nullptr || count < 3)
        return;
    addFan(std::vector<Vec2>(vertices, vertices + count), color);
}

void DrawNode::clear()
{
    m_vertices.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& transform)
{
    if (m_vertices.empty())
        return;
    const float opacity = getDisplayedOpacity() / 255.0f;
    // A copy, because the stored vertices must stay in node space; transforming them in place
    // would add up from frame to frame.
    std::vector<Vertex> world = m_vertices;
    for (Vertex& v : world)
    {
        v.position = transform.apply(v.position);
        // Only alpha is scaled: a vertex alpha of 200 at a displayed opacity of 128 becomes 100.
        v.color.a = static_cast<std::uint8_t>(std::lround(v.color.a * opacity));
    }
    renderer.drawTriangles(nullptr, world.data(), static_cast<int>(world.size()), nullptr, 0, m_blend);
}

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color)
{
    const Color4B c4 = toColor4B(color);
    m_vertices.push_back(Vertex{a, Vec2::ZERO, c4});
    m_vertices.push_back(Vertex{b, Vec2::ZERO, c4});
    m_vertices.push_back(Vertex{c, Vec2::ZERO, c4});
}

void DrawNode::addLine(const Vec2& from, const Vec2& to, float width, const Color4F& color)
{
    const Vec2 along = to - from;
    // A line of no length has no direction to take a normal from.
    if (along.isZero() || width <= 0.0f)
        return;
    // Half the width goes to each side: from (0, 0) to (10, 0) with width 2 the normal is (0, 1),
    // and the quad spans y from -1 to 1. Its ends are cut flat at the two points.
    const Vec2 normal = Vec2(-along.y, along.x).getNormalized() * (width * 0.5f);
    addTriangle(from - normal, from + normal, to + normal, color);
    addTriangle(from - normal, to + normal, to - normal, color);
}

void DrawNode::addFan(const std::vector<Vec2>& outline, const Color4F& color)
{
    // Every triangle starts at the first point, so five points give three triangles; this fits
    // convex outlines, as a concave one could be filled beyond its edge. Comparing i + 1 with the
    // size avoids a subtraction that would wrap for an empty outline.
    for (std::size_t i = 1; i + 1 < outline.size(); ++i)
        addTriangle(outline[0], outline[i], outline[i + 1], color);
}

} // namespace engine
