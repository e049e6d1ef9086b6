#pragma once

#include "base/Color.h"
#include "render/RenderTypes.h"
#include "scene/Node.h"

#include <vector>

namespace engine {

/// Shapes drawn in the node's own space: lines, segments, polygons, circles and dots, filled or outlined,
/// kept until clear(). Colours have straight alpha and are multiplied by the node's displayed opacity.
class DrawNode : public Node
{
public:
    /// Line width in points for lines, outlines and circles.
    static DrawNode* create(float defaultLineWidth = 1.0f);

    void drawPoint(const Vec2& point, float pointSize, const Color4F& color);
    void drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color);
    /// Outline of the axis-aligned rectangle with these opposite corners.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawPoly(const Vec2* points, unsigned count, bool closePolygon, const Color4F& color);
    /// Angle in radians; segments along the circumference.
    void drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                    float scaleX, float scaleY, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                    const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, float scaleX, float scaleY,
                         const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, const Color4F& color);
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    /// A line of thickness 2 × radius with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color);
    /// A convex polygon filled, with an outline of borderWidth (none when 0).
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidPoly(const Vec2* vertices, unsigned count, const Color4F& color);
    void clear();

    void setLineWidth(float width) { m_lineWidth = width; }
    float getLineWidth() const { return m_lineWidth; }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override { return "DrawNode"; }

protected:
    DrawNode() = default;

private:
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
    /// A quad of the given width along the line.
    void addLine(const Vec2& from, const Vec2& to, float width, const Color4F& color);
    void addFan(const std::vector<Vec2>& outline, const Color4F& color);

    std::vector<Vertex> m_vertices; // three per triangle, in the node's space
    float m_lineWidth = 1.0f;
    BlendFunc m_blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

} // namespace engine
