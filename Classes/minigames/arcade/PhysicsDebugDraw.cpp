/*
 * Turns the calls Box2D makes while it draws a world into shapes in a draw node, with positions
 * multiplied by m_ratio. clear has to run before each new drawing, or the shapes of the last frame
 * stay in the node. Each callback that draws raises m_primitives by one; without a target it draws
 * and counts nothing.
 */
#include "minigames/arcade/PhysicsDebugDraw.h"

#include "render/DrawNode.h"

#include <vector>

namespace game {

namespace {

constexpr unsigned kCircleSegments = 16;

// Takes only red, green and blue from Box2D's colour; the alpha comes from the caller, 0.5 for
// fills and 1 for lines and points.
engine::Color4F colour(const b2Color& c, float alpha)
{
    return engine::Color4F(c.r, c.g, c.b, alpha);
}

} // namespace

PhysicsDebugDraw::PhysicsDebugDraw(engine::DrawNode* target, float pointsPerUnit)
    : m_target(target), m_ratio(pointsPerUnit)
{
}

void PhysicsDebugDraw::clear()
{
    m_primitives = 0;
    if (m_target != nullptr)
        m_target->clear();
}

void PhysicsDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
    if (m_target == nullptr || vertexCount <= 0)
        return;
    std::vector<engine::Vec2> points;
    points.reserve(static_cast<std::size_t>(vertexCount));
    // At 32 points per unit a vertex at (2, 3) lands at (64, 96).
    for (int32 k = 0; k < vertexCount; ++k)
        points.emplace_back(vertices[k].x * m_ratio, vertices[k].y * m_ratio);
    m_target->drawPoly(points.data(), static_cast<unsigned>(points.size()), true, colour(color, 1.0f));
    ++m_primitives;
}

void PhysicsDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
    if (m_target == nullptr || vertexCount <= 0)
        return;
    std::vector<engine::Vec2> points;
    points.reserve(static_cast<std::size_t>(vertexCount));
    for (int32 k = 0; k < vertexCount; ++k)
        points.emplace_back(vertices[k].x * m_ratio, vertices[k].y * m_ratio);
    m_target->drawPolygon(points.data(), vertexCount, colour(color, 0.5f), 1.0f, colour(color, 1.0f));
    ++m_primitives;
}

void PhysicsDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color)
{
    if (m_target == nullptr)
        return;
    m_target->drawCircle(engine::Vec2(center.x * m_ratio, center.y * m_ratio), radius * m_ratio, 0.0f, kCircleSegments,
                         false, colour(color, 1.0f));
    ++m_primitives;
}

// The line from the centre to the rim along axis shows how the body is turned, which a plain
// circle could not. Circle and line count as one primitive.
void PhysicsDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color)
{
    if (m_target == nullptr)
        return;
    const engine::Vec2 middle(center.x * m_ratio, center.y * m_ratio);
    m_target->drawSolidCircle(middle, radius * m_ratio, 0.0f, kCircleSegments, colour(color, 0.5f));
    const b2Vec2 rim = center + radius * axis;
    m_target->drawLine(middle, engine::Vec2(rim.x * m_ratio, rim.y * m_ratio), colour(color, 1.0f));
    ++m_primitives;
}

void PhysicsDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color)
{
    if (m_target == nullptr)
        return;
    m_target->drawLine(engine::Vec2(p1.x * m_ratio, p1.y * m_ratio), engine::Vec2(p2.x * m_ratio, p2.y * m_ratio),
                       colour(color, 1.0f));
    ++m_primitives;
}

void PhysicsDebugDraw::DrawTransform(const b2Transform& xf)
{
    if (m_target == nullptr)
        return;
    // In world units: at 32 points per unit each axis is 12.8 points long, red for x and green for
    // y.
    constexpr float kAxisLength = 0.4f;
    const b2Vec2 origin = xf.p;
    const b2Vec2 xAxis = origin + kAxisLength * xf.q.GetXAxis();
    const b2Vec2 yAxis = origin + kAxisLength * xf.q.GetYAxis();
    const engine::Vec2 from(origin.x * m_ratio, origin.y * m_ratio);
    m_target->drawLine(from, engine::Vec2(xAxis.x * m_ratio, xAxis.y * m_ratio), engine::Color4F(1, 0, 0, 1));
    m_target->drawLine(from, engine::Vec2(yAxis.x * m_ratio, yAxis.y * m_ratio), engine::Color4F(0, 1, 0, 1));
    ++m_primitives;
}

void PhysicsDebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& color)
{
    if (m_target == nullptr)
        return;
    // The position is scaled but size is not, since Box2D gives point sizes in pixels.
    m_target->drawPoint(engine::Vec2(p.x * m_ratio, p.y * m_ratio), size, colour(color, 1.0f));
    ++m_primitives;
}

} // namespace game
