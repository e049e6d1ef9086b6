#pragma once

#include <vector>

namespace engine {

class ClippingAttachment;
class Slot;

/// Clips the triangles of the slots a clipping attachment covers to its polygon, during one draw pass: the
/// polygon is made clockwise and split into convex pieces, and each triangle is clipped against each piece.
class SkeletonClipping
{
public:
    /// Starts clipping with the slot's clipping attachment (its world vertices as of the last world update).
    /// Ignored while already clipping, or for fewer than 3 vertices.
    void clipStart(const Slot& slot, const ClippingAttachment& clip);
    /// Ends clipping if `slot` is the clip's end slot.
    void clipEnd(const Slot& slot);
    void clipEnd();
    bool isClipping() const { return m_clipping; }

    /// Clips triangles given by positions (x, y pairs), texture coordinates (u, v pairs) and index triples.
    /// Outputs the same three lists; new vertices get texture coordinates from their place in the triangle.
    void clipTriangles(const std::vector<float>& positions, const std::vector<float>& uvs,
                       const std::vector<int>& triangles);
    const std::vector<float>& getClippedPositions() const { return m_outPositions; }
    const std::vector<float>& getClippedUVs() const { return m_outUVs; }
    const std::vector<int>& getClippedTriangles() const { return m_outTriangles; }

    /// For tests: a polygon (x, y pairs, either winding) as clockwise convex pieces.
    static std::vector<std::vector<float>> convexPieces(std::vector<float> polygon);

private:
    /// Keeps the part of the triangle inside the convex clockwise piece; false when nothing was cut.
    static bool clip(float x1, float y1, float x2, float y2, float x3, float y3, const std::vector<float>& piece,
                     std::vector<float>& output, std::vector<float>& scratch);

    bool m_clipping = false;
    int m_endSlot = -1;
    std::vector<std::vector<float>> m_pieces;
    std::vector<float> m_outPositions;
    std::vector<float> m_outUVs;
    std::vector<int> m_outTriangles;
    std::vector<float> m_polygon;
    std::vector<float> m_scratch;
};

} // namespace engine
