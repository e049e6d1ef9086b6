/*
 * Implements the rectangle tests and transform algebra on plain values; the operands are left
 * unchanged. Rectangles are handled through their minimum and maximum edges, and transforms
 * through six coefficients, set up by the factories and combined by concat().
 */
#include "base/Geometry.h"

#include <algorithm>

namespace engine {

const Vec2 Vec2::ZERO{0.0f, 0.0f};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Size Size::ZERO{0.0f, 0.0f};
const Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};
const AffineTransform AffineTransform::IDENTITY{};

Vec2 Vec2::getNormalized() const
{
    const float len = length();
    // A zero vector is returned unchanged, which avoids dividing by zero.
    if (len == 0.0f)
        return *this;
    return {x / len, y / len};
}

bool Rect::containsPoint(Vec2 p) const
{
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& other) const
{
    // Two rectangles miss each other only if one lies strictly beyond the other on some axis; the
    // strict comparison makes shared edges count.
    return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() || getMaxY() < other.getMinY() ||
             other.getMaxY() < getMinY());
}

// An empty rectangle still counts by its origin: ZERO joined with {10, 10, 5, 5} gives {0, 0, 15,
// 15}.
Rect Rect::unionWithRect(const Rect& other) const
{
    const float minX = std::min(getMinX(), other.getMinX());
    const float minY = std::min(getMinY(), other.getMinY());
    const float maxX = std::max(getMaxX(), other.getMaxX());
    const float maxY = std::max(getMaxY(), other.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

// Gives the upright box round the four mapped corners, as rotation can make any of them the
// extreme. A quarter turn takes {0, 0, 4, 2} to about {-2, 0, 2, 4}.
Rect AffineTransform::apply(const Rect& r) const
{
    const Vec2 corners[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                             apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners)
    {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// A transform that flattens the plane has no inverse and yields IDENTITY. For scale 2 and tx 10,
// r.a is 0.5 and r.tx is -5, so 3 maps to 16 and back to 3.
AffineTransform AffineTransform::inverted() const
{
    const float det = a * d - b * c;
    if (det == 0.0f)
        return IDENTITY;
    const float inv = 1.0f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

// Order matters: translation(10, 0).concat(scaling(2, 2)) takes x = 3 to 16, the other way round
// to 26.
AffineTransform AffineTransform::concat(const AffineTransform& o) const
{
    AffineTransform r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

AffineTransform AffineTransform::translation(float x, float y)
{
    AffineTransform t;
    t.tx = x;
    t.ty = y;
    return t;
}

AffineTransform AffineTransform::scaling(float sx, float sy)
{
    AffineTransform t;
    t.a = sx;
    t.d = sy;
    return t;
}

AffineTransform AffineTransform::rotation(float radians)
{
    AffineTransform t;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    t.a = cs;
    t.b = sn;
    t.c = -sn;
    t.d = cs;
    return t;
}

} // namespace engine
