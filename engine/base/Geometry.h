/*
 * Float value types for 2D layout: vectors, sizes, rectangles and the affine transforms that map
 * them. The operators work per component and are mostly constexpr. Comparisons are exact, with no
 * tolerance, so two results reached by different arithmetic may differ in the last bit and compare
 * unequal.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing lengths; compare it with the squared limit, for
    // example 25 for a length of 5.
    float lengthSquared() const { return x * x + y * y; }
    // hypot avoids the overflow that squaring very large differences could cause. From (1, 2) to
    // (4, 6) the differences are 3 and 4, giving 5.
    float distance(Vec2 other) const { return std::hypot(other.x - x, other.y - y); }
    float getDistance(Vec2 other) const { return distance(other); }
    /// Radians, counter-clockwise from +x.
    float getAngle() const { return std::atan2(y, x); }
    Vec2 getNormalized() const;
    float dot(Vec2 other) const { return x * other.x + y * other.y; }
    // Exact test: -0 counts as zero, but a tiny remainder such as 1e-20 does not.
    bool isZero() const { return x == 0.0f && y == 0.0f; }
    bool equals(Vec2 other) const { return x == other.x && y == other.y; }

    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
};

using Point = Vec2;

constexpr Vec2 operator+(Vec2 a, Vec2 b)
{
    return {a.x + b.x, a.y + b.y};
}
constexpr Vec2 operator-(Vec2 a, Vec2 b)
{
    return {a.x - b.x, a.y - b.y};
}
constexpr Vec2 operator-(Vec2 a)
{
    return {-a.x, -a.y};
}
constexpr Vec2 operator*(Vec2 a, float s)
{
    return {a.x * s, a.y * s};
}
constexpr Vec2 operator*(float s, Vec2 a)
{
    return {a.x * s, a.y * s};
}
constexpr Vec2 operator/(Vec2 a, float s)
{
    // There is no check for s being 0: at run time the components then become infinite, or NaN for
    // 0 / 0.
    return {a.x / s, a.y / s};
}
constexpr bool operator==(Vec2 a, Vec2 b)
{
    return a.x == b.x && a.y == b.y;
}
constexpr bool operator!=(Vec2 a, Vec2 b)
{
    // Defined through ==, so a vector with a NaN component is unequal even to itself.
    return !(a == b);
}
inline Vec2& operator+=(Vec2& a, Vec2 b)
{
    a = a + b;
    return a;
}
inline Vec2& operator-=(Vec2& a, Vec2 b)
{
    a = a - b;
    return a;
}
inline Vec2& operator*=(Vec2& a, float s)
{
    a = a * s;
    return a;
}

struct Size
{
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    bool equals(Size other) const { return width == other.width && height == other.height; }

    static const Size ZERO;
};

/// The design canvas in points; the window is the same at the exact fit.
inline constexpr Size kDesignSize{768.0f, 1024.0f};

constexpr Size operator*(Size a, float s)
{
    return {a.width * s, a.height * s};
}
constexpr Size operator/(Size a, float s)
{
    return {a.width / s, a.height / s};
}
constexpr bool operator==(Size a, Size b)
{
    return a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(Size a, Size b)
{
    return !(a == b);
}

/// origin is the bottom-left corner (y up).
struct Rect
{
    Vec2 origin;
    // Expected to be non-negative: with a negative width getMaxX() would lie left of getMinX().
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    // An origin x of 10 and a width of 40 give 30 here and 50 for getMaxX().
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }
    /// Inclusive of the edges.
    bool containsPoint(Vec2 p) const;
    /// Rectangles that only touch at an edge intersect.
    bool intersectsRect(const Rect& other) const;
    bool equals(const Rect& other) const { return origin == other.origin && size == other.size; }
    /// Smallest rectangle holding both.
    Rect unionWithRect(const Rect& other) const;

    static const Rect ZERO;
};

/// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform
{
    // The defaults form the identity, so a fresh transform leaves points where they are.
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    // The linear part acts before the translation: with a = d = 2, b = c = 0 and tx = 10, the
    // point (3, 4) becomes (16, 8).
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Rect apply(const Rect& r) const;
    AffineTransform inverted() const;
    /// this applied after other (this * other).
    AffineTransform concat(const AffineTransform& other) const;

    static AffineTransform translation(float x, float y);
    static AffineTransform scaling(float sx, float sy);
    /// Radians, counter-clockwise.
    static AffineTransform rotation(float radians);
    static const AffineTransform IDENTITY;
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float degreesToRadians(float degrees)
{
    // The trigonometric functions take radians, so angles in degrees pass through here first: 90
    // becomes about 1.5708.
    return degrees * kPi / 180.0f;
}
constexpr float radiansToDegrees(float radians)
{
    return radians * 180.0f / kPi;
}

} // namespace engine
