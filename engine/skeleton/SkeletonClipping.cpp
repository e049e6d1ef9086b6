/*
 * Cuts triangles down to a clipping polygon and rebuilds their texture coordinates. clipStart
 * takes the polygon's world vertices and stores them as convex clockwise pieces; clipTriangles
 * then runs each triangle against those pieces and fills the three output lists, which hold until
 * its next call. Callers need to ask isClipping first, because with no pieces stored clipTriangles
 * gives empty lists, not the input. One of the clipEnd calls must come before another clipStart
 * can take effect.
 */
#include "skeleton/SkeletonClipping.h"

#include "skeleton/ClippingAttachment.h"
#include "skeleton/Slot.h"
#include "skeleton/SlotData.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// Twice the signed area; positive for counter-clockwise (y up).
float signedArea(const std::vector<float>& p)
{
    float area = 0.0f;
    const std::size_t n = p.size() / 2;
    for (std::size_t i = 0; i < n; ++i)
    {
        // The modulo joins the last vertex back to the first, so the outline need not repeat its
        // starting point.
        const std::size_t j = (i + 1) % n;
        area += p[i * 2] * p[j * 2 + 1] - p[j * 2] * p[i * 2 + 1];
    }
    return area;
}

// Reverses the vertex order in place unless the area is already negative. The square (0,0), (1,0),
// (1,1), (0,1) has a doubled area of 2, so it becomes (0,1), (1,1), (1,0), (0,0). The convexity,
// ear and inside tests below all rely on this winding.
void makeClockwise(std::vector<float>& p)
{
    if (signedArea(p) < 0.0f)
        return;
    const std::size_t n = p.size() / 2;
    for (std::size_t i = 0; i < n / 2; ++i)
    {
        std::swap(p[i * 2], p[(n - 1 - i) * 2]);
        std::swap(p[i * 2 + 1], p[(n - 1 - i) * 2 + 1]);
    }
}

/// Cross product of (b - a) and (c - b): negative for a clockwise turn.
float turn(const float* a, const float* b, const float* c)
{
    return (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]);
}

// A turn of exactly zero passes, so extra points along a straight side do not force a split.
bool isConvexClockwise(const std::vector<float>& p)
{
    const std::size_t n = p.size() / 2;
    for (std::size_t i = 0; i < n; ++i)
    {
        if (turn(&p[i * 2], &p[(i + 1) % n * 2], &p[(i + 2) % n * 2]) > 0.0f)
            return false;
    }
    return true;
}

// Needs a, b, c in clockwise order. Points on the border count as inside, so a vertex that merely
// touches a candidate ear also blocks it.
bool insideTriangle(const float* p, const float* a, const float* b, const float* c)
{
    return turn(a, b, p) <= 0.0f && turn(b, c, p) <= 0.0f && turn(c, a, p) <= 0.0f;
}

} // namespace

std::vector<std::vector<float>> SkeletonClipping::convexPieces(std::vector<float> polygon)
{
    std::vector<std::vector<float>> pieces;
    if (polygon.size() < 6)
        return pieces;
    makeClockwise(polygon);
    if (isConvexClockwise(polygon))
    {
        pieces.push_back(std::move(polygon));
        return pieces;
    }
    // Ear clipping; every triangle is convex, and together they cover the polygon.
    std::vector<std::size_t> left;
    for (std::size_t i = 0; i < polygon.size() / 2; ++i)
        left.push_back(i);
    // Turns a position in the list of remaining vertices into a pointer to its coordinates;
    // polygon itself stays unchanged while ears are cut.
    const auto at = [&](std::size_t k) { return &polygon[left[k] * 2]; };
    std::size_t guard = left.size() * left.size();
    while (left.size() > 3 && guard-- > 0)
    {
        bool cut = false;
        for (std::size_t k = 0; k < left.size(); ++k)
        {
            // Adding the size before subtracting keeps the unsigned value from wrapping below zero
            // at k = 0.
            const std::size_t prev = (k + left.size() - 1) % left.size();
            const std::size_t next = (k + 1) % left.size();
            if (turn(at(prev), at(k), at(next)) >= 0.0f)
                continue; // reflex or flat: not an ear
            bool empty = true;
            for (std::size_t m = 0; m < left.size() && empty; ++m)
            {
                // The ear's own corners are skipped because they lie on its border and would count
                // as inside.
                if (m != prev && m != k && m != next && insideTriangle(at(m), at(prev), at(k), at(next)))
                    empty = false;
            }
            if (!empty)
                continue;
            // Must come before the erase, which changes what at(k) and at(next) refer to.
            pieces.push_back({at(prev)[0], at(prev)[1], at(k)[0], at(k)[1], at(next)[0], at(next)[1]});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
            cut = true;
            break;
        }
        if (!cut)
            break; // self-intersecting outline: keep what was found
    }
    // Cutting stops at three vertices, which form the last piece. If it stopped early with more,
    // the rest is left out.
    if (left.size() == 3)
        pieces.push_back({at(0)[0], at(0)[1], at(1)[0], at(1)[1], at(2)[0], at(2)[1]});
    return pieces;
}

void SkeletonClipping::clipStart(const Slot& slot, const ClippingAttachment& clip)
{
    if (m_clipping || clip.getVertexCount() < 3)
        return;
    std::vector<float> world;
    clip.computeWorldVertices(slot, world);
    m_pieces = convexPieces(std::move(world));
    // An outline in which no ear was found leaves clipping off, so m_clipping is set only when
    // there is a piece to clip against.
    if (m_pieces.empty())
        return;
    m_clipping = true;
    m_endSlot = clip.getEndSlot();
}

void SkeletonClipping::clipEnd(const Slot& slot)
{
    if (m_clipping && slot.getData().index == m_endSlot)
        clipEnd();
}

void SkeletonClipping::clipEnd()
{
    m_clipping = false;
    m_endSlot = -1;
    m_pieces.clear();
}

void SkeletonClipping::clipTriangles(const std::vector<float>& positions, const std::vector<float>& uvs,
                                     const std::vector<int>& triangles)
{
    m_outPositions.clear();
    m_outUVs.clear();
    m_outTriangles.clear();
    const std::size_t vertexCount = std::min(positions.size(), uvs.size()) / 2;
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
    {
        // A negative index turns into a huge unsigned value, so the single range check below
        // rejects it too and the triangle is skipped.
        const std::size_t i1 = static_cast<std::size_t>(triangles[t]);
        const std::size_t i2 = static_cast<std::size_t>(triangles[t + 1]);
        const std::size_t i3 = static_cast<std::size_t>(triangles[t + 2]);
        if (i1 >= vertexCount || i2 >= vertexCount || i3 >= vertexCount)
            continue;
        const float x1 = positions[i1 * 2], y1 = positions[i1 * 2 + 1];
        const float x2 = positions[i2 * 2], y2 = positions[i2 * 2 + 1];
        const float x3 = positions[i3 * 2], y3 = positions[i3 * 2 + 1];
        const float u1 = uvs[i1 * 2], v1 = uvs[i1 * 2 + 1];
        const float u2 = uvs[i2 * 2], v2 = uvs[i2 * 2 + 1];
        const float u3 = uvs[i3 * 2], v3 = uvs[i3 * 2 + 1];
        // Terms for the weights of the three corners, shared by every piece. For (0,0), (10,0),
        // (0,10) the denominator is 100, and the point (5,0) gets a = 0.5, b = 0.5, c = 0, halfway
        // between the first two corners. A triangle with no area gets inverse 0, which gives its
        // new vertices the third corner's texture coordinates.
        const float d0 = y2 - y3, d1 = x3 - x2, d2 = x1 - x3, d4 = y3 - y1;
        const float denominator = d0 * d2 + d1 * (y1 - y3);
        const float inverse = denominator != 0.0f ? 1.0f / denominator : 0.0f;
        for (const std::vector<float>& piece : m_pieces)
        {
            // Indices count from the first vertex this piece adds, since the output lists gather
            // the results of all triangles and pieces.
            const int base = static_cast<int>(m_outPositions.size() / 2);
            if (!clip(x1, y1, x2, y2, x3, y3, piece, m_polygon, m_scratch))
            {
                // Wholly inside this piece: drawn as it is, and no other piece can add to it.
                m_outPositions.insert(m_outPositions.end(), {x1, y1, x2, y2, x3, y3});
                m_outUVs.insert(m_outUVs.end(), {u1, v1, u2, v2, u3, v3});
                m_outTriangles.insert(m_outTriangles.end(), {base, base + 1, base + 2});
                break;
            }
            const std::size_t n = m_polygon.size() / 2;
            if (n < 3)
                continue;
            for (std::size_t k = 0; k < n; ++k)
            {
                const float x = m_polygon[k * 2], y = m_polygon[k * 2 + 1];
                const float c0 = x - x3, c1 = y - y3;
                const float a = (d0 * c0 + d1 * c1) * inverse;
                const float b = (d4 * c0 + d2 * c1) * inverse;
                const float c = 1.0f - a - b;
                m_outPositions.insert(m_outPositions.end(), {x, y});
                m_outUVs.insert(m_outUVs.end(), {u1 * a + u2 * b + u3 * c, v1 * a + v2 * b + v3 * c});
            }
            // The clipped polygon is convex, so a fan from its first vertex fills it: 5 vertices
            // give (0,1,2), (0,2,3), (0,3,4).
            for (std::size_t k = 1; k + 1 < n; ++k)
                m_outTriangles.insert(m_outTriangles.end(),
                                      {base, base + static_cast<int>(k), base + static_cast<int>(k) + 1});
        }
    }
}

// Sutherland-Hodgman clipping: the polygon is cut by one edge of the piece after another, each
// pass working on the previous result. This is correct only for a convex piece, and the inside
// test only for a clockwise one.
bool SkeletonClipping::clip(float x1, float y1, float x2, float y2, float x3, float y3, const std::vector<float>& piece,
                            std::vector<float>& output, std::vector<float>& scratch)
{
    bool clipped = false;
    output.assign({x1, y1, x2, y2, x3, y3});
    const std::size_t edges = piece.size() / 2;
    for (std::size_t e = 0; e < edges && !output.empty(); ++e)
    {
        const float ex1 = piece[e * 2], ey1 = piece[e * 2 + 1];
        const float ex2 = piece[(e + 1) % edges * 2], ey2 = piece[(e + 1) % edges * 2 + 1];
        const float dex = ex1 - ex2, dey = ey1 - ey2;
        // The comparison is strict, so a point on the edge counts as outside. A triangle that only
        // touches the edge is therefore reported as clipped, with crossing points taking the place
        // of the touching corner.
        const auto inside = [&](float px, float py) { return dex * (py - ey2) - dey * (px - ex2) > 0.0f; };
        scratch.clear();
        const std::size_t n = output.size() / 2;
        for (std::size_t i = 0; i < n; ++i)
        {
            const float px1 = output[i * 2], py1 = output[i * 2 + 1];
            const float px2 = output[(i + 1) % n * 2], py2 = output[(i + 1) % n * 2 + 1];
            const bool in1 = inside(px1, py1);
            const bool in2 = inside(px2, py2);
            if (in1 && in2)
            {
                scratch.insert(scratch.end(), {px2, py2});
                continue;
            }
            if (!in1 && !in2)
            {
                clipped = true;
                continue;
            }
            // The side crosses the edge.
            const float sx = px2 - px1, sy = py2 - py1;
            // Finds where the side meets the edge's line. The side (0,0) to (10,0) and the edge
            // (4,-5) to (4,5) give a denominator of -100 and ua = 0.4, so the point is (4,0). When
            // the two are nearly parallel, the edge's start is used and the division is avoided.
            const float denominator = sy * (ex2 - ex1) - sx * (ey2 - ey1);
            float ix = ex1, iy = ey1;
            if (std::abs(denominator) > 0.000001f)
            {
                const float ua = -((ex2 - ex1) * (py1 - ey1) - (ey2 - ey1) * (px1 - ex1)) / denominator;
                ix = px1 + sx * ua;
                iy = py1 + sy * ua;
            }
            scratch.insert(scratch.end(), {ix, iy});
            if (in2)
                scratch.insert(scratch.end(), {px2, py2});
            clipped = true;
        }
        output.swap(scratch);
    }
    // Fewer than three points enclose nothing; the caller sees an empty polygon and moves on to
    // the next piece.
    if (output.size() < 6)
        output.clear();
    return clipped;
}

} // namespace engine
