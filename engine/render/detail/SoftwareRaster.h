#pragma once

#include "base/Color.h"

#include <cstdint>
#include <vector>

namespace engine::detail {

/// Texels in ARGB8888 words (straight alpha), rows of `width` words, top row first.
struct Texels
{
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false; // every texel has alpha 255
};

/// How a drawn pixel meets the one below it, straight alpha, as SDL's blend modes do.
enum class RasterBlend
{
    Copy,     ///< replaces it
    Over,     ///< normal alpha
    Add,      ///< adds colour times alpha, keeps the alpha below
    Multiply, ///< multiplies the colour, keeps the alpha below
};

/// One corner of a triangle in device pixels (y down), its texture coordinate (0..1) and colour.
struct RasterVertex
{
    float x = 0;
    float y = 0;
    float u = 0;
    float v = 0;
    Color4B color;
};

/// Draws into ARGB8888 pixels in memory: clears, rectangle fills and copies, affine textured triangles.
/// A pixel is covered when its centre lies inside the shape (left and top edges in, right and bottom
/// out), so shapes that share an edge cover each pixel once; texels are sampled nearest at pixel centres.
class SoftwareRaster
{
public:
    /// `pitch` in words.
    SoftwareRaster(std::uint32_t* pixels, int width, int height, int pitch);

    /// Device pixels; the whole target when `clip` is false. Empty rectangles clip everything away.
    void setClip(bool clip, int x = 0, int y = 0, int width = 0, int height = 0);
    /// Takes effect with the next drawing, or finish(); left to the rows that drawing does not replace when
    /// it replaces whole rows.
    void clear(std::uint32_t argb);
    /// Every pixel drawn: call before reading them.
    void finish();
    /// The pixels whose centres lie in [x1, x2) × [y1, y2).
    void fillRect(float x1, float y1, float x2, float y2, Color4B color, RasterBlend blend);
    /// The source rectangle (whole texels) stretched over [x1, x2) × [y1, y2), tinted by `color`.
    void copyRect(const Texels& texels, int sx, int sy, int sw, int sh, float x1, float y1, float x2, float y2,
                  Color4B color, RasterBlend blend);
    /// A null `texels` fills with the vertex colours. With a `dark` colour each texel is tinted with two
    /// colours: rgb = texel × vertex colour + (1 − texel) × dark, alpha = texel alpha × vertex alpha.
    void drawTriangle(const Texels* texels, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                      RasterBlend blend, const Color3B* dark = nullptr);

    /// Corners in order around it; each corner's attributes lie in the plane of the first three (an affine
    /// image of a rectangle, as a turned or sheared sprite is). Drawn once, with no seam inside.
    void drawParallelogram(const Texels* texels, const RasterVertex corners[4], RasterBlend blend,
                           const Color3B* dark = nullptr);

private:
    void drawConvex(const Texels* texels, const RasterVertex* corners, int count, RasterBlend blend,
                    const Color3B* dark);
    /// Settles a pending clear before drawing into [x0, x1) × [y0, y1); `replaces`: every pixel there is
    /// replaced whatever was below.
    void beforeDrawing(int x0, int y0, int x1, int y1, bool replaces);
    void fillRows(int first, int last, std::uint32_t argb);
    /// The covered pixel range [first, last) for centres in [low, high), within [clipLow, clipHigh).
    static void centres(float low, float high, int clipLow, int clipHigh, int& first, int& last);

    std::uint32_t* m_pixels;
    int m_width;
    int m_height;
    int m_pitch;
    bool m_clearPending = false;
    std::uint32_t m_clearColour = 0;
    int m_clipX0 = 0;
    int m_clipY0 = 0;
    int m_clipX1 = 0;
    int m_clipY1 = 0;
    std::vector<int> m_columns;       // scratch: the source column of each target column of a copy
    std::vector<std::uint32_t> m_row; // scratch: the source pixels of one row
};

} // namespace engine::detail
