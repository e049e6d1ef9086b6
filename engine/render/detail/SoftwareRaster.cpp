/*
 * Rasterises rectangles and convex shapes into a caller's pixel buffer on the CPU. A clear is only
 * recorded; the next visible drawing, or finish(), writes it. Each drawing call turns its edges
 * into pixel ranges within the clip, settles that clear, then runs a loop compiled for its blend
 * mode. Textured rows are mostly gathered into a scratch row, tinted there and blended in one go;
 * shapes with differing corner colours go pixel by pixel. The scratch buffers and the pending
 * clear belong to the object, so two threads cannot draw through one raster at once.
 */
#include "render/detail/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::detail {

namespace {

// x / 255 rounded, for x up to 255 × 255.
inline std::uint32_t div255(std::uint32_t x)
{
    // Adding x / 256 back in makes up for dividing by 256 instead of 255. For 255 × 255 = 65025:
    // 65153 + 254 = 65407, and 65407 >> 8 = 255. 127 gives 0 and 128 gives 1.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline std::uint32_t pack(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    // Nothing is masked: a channel above 255 would spill into its neighbour.
    return a << 24 | r << 16 | g << 8 | b;
}

inline std::uint32_t pack(Color4B c)
{
    return pack(c.a, c.r, c.g, c.b);
}

/// A colour that multiplies texels; white leaves them as they are.
struct Tint
{
    // Alpha counts too: white at alpha 128 is not `white` here, as it still has to fade the texel.
    explicit Tint(Color4B c) : r(c.r), g(c.g), b(c.b), a(c.a), white(c == Color4B(255, 255, 255, 255)) {}

    std::uint32_t apply(std::uint32_t t) const
    {
        if (white)
            return t;
        return pack(div255((t >> 24) * a), div255((t >> 16 & 0xFF) * r), div255((t >> 8 & 0xFF) * g),
                    div255((t & 0xFF) * b));
    }

    std::uint32_t r, g, b, a;
    bool white;
};

/// Two colours for a texel: the light one where it has colour, the dark one where it lacks it.
struct TwoColourTint
{
    TwoColourTint(Color4B light, Color3B dark)
        : r(light.r), g(light.g), b(light.b), a(light.a), dr(dark.r), dg(dark.g), db(dark.b)
    {
    }

    std::uint32_t apply(std::uint32_t t) const
    {
        const std::uint32_t tr = t >> 16 & 0xFF;
        const std::uint32_t tg = t >> 8 & 0xFF;
        const std::uint32_t tb = t & 0xFF;
        // The two weights add up to 255, so each sum stays within div255's range. A texel channel
        // of 51 with light 200 and dark 50 gives (51 × 200 + 204 × 50) / 255 = 80. The dark colour
        // has no say in the alpha.
        return pack(div255((t >> 24) * a), div255(tr * r + (255 - tr) * dr), div255(tg * g + (255 - tg) * dg),
                    div255(tb * b + (255 - tb) * db));
    }

    std::uint32_t r, g, b, a, dr, dg, db;
};

// Blends source s into target d in place. The mode is a template argument, so no test of it is
// left inside the pixel loops.
template <RasterBlend B> inline void put(std::uint32_t& d, std::uint32_t s)
{
    if constexpr (B == RasterBlend::Copy)
    {
        d = s;
    }
    else if constexpr (B == RasterBlend::Over)
    {
        // Branch-free (a = 255 and a = 0 come out exact): two channels side by side in one word, each
        // lane below 2^16; the source's alpha lane is 255 so that the alpha becomes a + da × (1 − a).
        const std::uint32_t a = s >> 24;
        const std::uint32_t ia = 255 - a;
        // 0x800080 adds div255's 128 to both lanes. With s = 200, a = 128 and d = 100 a lane holds
        // 25600 + 12700 + 128 = 38428 and ends as 150. The largest sum, 65153, does not carry into
        // the lane above.
        std::uint32_t rb = (s & 0xFF00FF) * a + (d & 0xFF00FF) * ia + 0x800080;
        // div255's second step on both lanes; the masks drop the bits that the upper lane shifts
        // down into the lower one.
        rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
        // Over an opaque target the alpha lane is 255 × a + 255 × ia = 65025, which comes out as
        // 255: opaque stays opaque.
        std::uint32_t ag = ((s >> 8 & 0xFF) | 0xFF0000) * a + ((d >> 8) & 0xFF00FF) * ia + 0x800080;
        ag = ((ag + ((ag >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
        d = rb | ag << 8;
    }
    else if constexpr (B == RasterBlend::Add)
    {
        const std::uint32_t a = s >> 24;
        if (a == 0)
            return;
        // The source is scaled by its alpha before the sum, and the sum stops at 255 instead of
        // wrapping: 200 at alpha 128 adds 100, so a target of 200 becomes 255.
        const std::uint32_t r = std::min<std::uint32_t>(255, (d >> 16 & 0xFF) + div255((s >> 16 & 0xFF) * a));
        const std::uint32_t g = std::min<std::uint32_t>(255, (d >> 8 & 0xFF) + div255((s >> 8 & 0xFF) * a));
        const std::uint32_t b = std::min<std::uint32_t>(255, (d & 0xFF) + div255((s & 0xFF) * a));
        d = (d & 0xFF000000) | r << 16 | g << 8 | b;
    }
    else
    {
        // The source's alpha plays no part here: a source of alpha 0 still multiplies.
        const std::uint32_t r = div255((s >> 16 & 0xFF) * (d >> 16 & 0xFF));
        const std::uint32_t g = div255((s >> 8 & 0xFF) * (d >> 8 & 0xFF));
        const std::uint32_t b = div255((s & 0xFF) * (d & 0xFF));
        d = (d & 0xFF000000) | r << 16 | g << 8 | b;
    }
}

/// Calls f with the blend as a compile-time constant.
template <class F> void withBlend(RasterBlend blend, F&& f)
{
    // f is compiled once for each mode and reads it from its argument's type, so the choice is
    // made once per drawing and not per pixel. A value outside the enum draws nothing.
    switch (blend)
    {
    case RasterBlend::Copy:
        f(std::integral_constant<RasterBlend, RasterBlend::Copy>());
        return;
    case RasterBlend::Over:
        f(std::integral_constant<RasterBlend, RasterBlend::Over>());
        return;
    case RasterBlend::Add:
        f(std::integral_constant<RasterBlend, RasterBlend::Add>());
        return;
    case RasterBlend::Multiply:
        f(std::integral_constant<RasterBlend, RasterBlend::Multiply>());
        return;
    }
}

/// n source pixels onto n target pixels.
template <RasterBlend B> void blendRow(std::uint32_t* d, const std::uint32_t* s, int n)
{
    if constexpr (B == RasterBlend::Copy)
    {
        std::memcpy(d, s, static_cast<std::size_t>(n) * 4);
        return;
    }
    // Shared by both loops: the SSE2 loop stops with up to three pixels left, and the plain loop
    // below takes over there. In other modes, or without SSE2, the plain loop starts at 0.
    int i = 0;
#if defined(__SSE2__)
    if constexpr (B == RasterBlend::Over)
    {
        // Four pixels at a time in 16-bit lanes; the same arithmetic as put<Over>.
        const __m128i zero = _mm_setzero_si128();
        const __m128i round = _mm_set1_epi16(128);
        const __m128i full = _mm_set1_epi16(255);
        // Widened to 16 bits, a pixel's lanes run blue, green, red, alpha from the lowest up, so
        // alpha sits in lanes 3 and 7. _mm_set_epi16 lists the highest lane first.
        const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
        const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
        const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        for (; i + 4 <= n; i += 4)
        {
            // Placeholder art and most sprites are opaque inside and clear outside: whole groups of four
            // either replace the target or leave it.
            const __m128i s4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            const __m128i a4 = _mm_and_si128(s4, alphas);
            // 0xFFFF means that all sixteen bytes matched. One pixel of another alpha in the group
            // fails both tests and sends all four through the full arithmetic, which gives the
            // same result for the opaque and clear ones among them.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a4, alphas)) == 0xFFFF)
            {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), s4);
                continue;
            }
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a4, zero)) == 0xFFFF)
                continue;
            const __m128i d4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
            __m128i halves[2];
            for (int half = 0; half < 2; ++half)
            {
                __m128i sw = half == 0 ? _mm_unpacklo_epi8(s4, zero) : _mm_unpackhi_epi8(s4, zero);
                const __m128i dw = half == 0 ? _mm_unpacklo_epi8(d4, zero) : _mm_unpackhi_epi8(d4, zero);
                // Copies each pixel's alpha into its four lanes. This has to happen before the
                // alpha lane of sw is overwritten with 255.
                __m128i a = _mm_shufflelo_epi16(sw, _MM_SHUFFLE(3, 3, 3, 3));
                a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
                const __m128i ia = _mm_sub_epi16(full, a);
                // The source's alpha lane counts as 255: the alpha becomes a + da × (1 − a).
                sw = _mm_or_si128(_mm_and_si128(sw, colourLanes), alphaLane);
                // _mm_mullo_epi16 keeps the low 16 bits, which is the whole product here. The sum
                // peaks at 65153, and at 65407 after the next line's addition, so neither wraps;
                // the shifts must be the logical ones, as such values have the top bit set.
                __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(sw, a), _mm_mullo_epi16(dw, ia)), round);
                halves[half] = _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(halves[0], halves[1]));
        }
    }
#endif
    for (; i < n; ++i)
        put<B>(d[i], s[i]);
}

// One texel coordinate (texel units) to a texel index within [0, size).
inline int texelIndex(float t, int size)
{
    // Written as a negation so that NaN lands here as well. Both range tests come before the cast,
    // because converting NaN or a float too large for int is undefined. `size` must be at least 1.
    if (!(t > 0.0f))
        return 0;
    if (t >= static_cast<float>(size))
        return size - 1;
    return static_cast<int>(t);
}

/// A triangle's edge between two corners, written the same way whichever triangle it belongs to, so
/// that two triangles sharing it cut each row at the same x.
struct Edge
{
    Edge(const RasterVertex& p, const RasterVertex& q, const RasterVertex& opposite)
    {
        // Orders the ends by y, then x. Two triangles that walk a shared edge in opposite
        // directions then do the same float arithmetic and get the same crossing, leaving neither
        // gap nor overlap.
        const bool swap = p.y > q.y || (p.y == q.y && p.x > q.x);
        const RasterVertex& top = swap ? q : p;
        const RasterVertex& bottom = swap ? p : q;
        x0 = top.x;
        y0 = top.y;
        horizontal = top.y == bottom.y;
        // A level edge has no single x for a row and would divide by zero below. It instead
        // decides whole rows, by the side on which the opposite corner lies.
        if (horizontal)
        {
            insideBelow = opposite.y > y0;
            return;
        }
        slope = (bottom.x - top.x) / (bottom.y - top.y);
        // An opposite corner to the left makes this edge the right end of a row. For an edge from
        // (4, 0) to (4, 10) and a corner at (0, 5), 0 < 4 gives Upper.
        bounds = opposite.x < xAt(opposite.y) ? Bound::Upper : Bound::Lower;
    }

    float xAt(float y) const { return x0 + (y - y0) * slope; }

    enum class Bound
    {
        Lower,
        Upper,
    };
    float x0 = 0;
    float y0 = 0;
    float slope = 0;
    bool horizontal = false;
    bool insideBelow = false;
    Bound bounds = Bound::Lower;
};

/// An attribute over the triangle's plane: value = at + dx × (x − ax) + dy × (y − ay).
struct Plane
{
    float at = 0;
    float dx = 0;
    float dy = 0;
};

} // namespace

// The pixels are borrowed, so they must outlive the raster. `pitch` may exceed `width`; the words
// past the width are not written.
SoftwareRaster::SoftwareRaster(std::uint32_t* pixels, int width, int height, int pitch)
    : m_pixels(pixels), m_width(width), m_height(height), m_pitch(pitch), m_clipX1(width), m_clipY1(height)
{
}

void SoftwareRaster::setClip(bool clip, int x, int y, int width, int height)
{
    if (!clip)
    {
        m_clipX0 = m_clipY0 = 0;
        m_clipX1 = m_width;
        m_clipY1 = m_height;
        return;
    }
    // The left and top go first, since they are the lower limits for the right and bottom. The far
    // edges start from the unclamped x and y: x = -10 with width 30 leaves columns 0 to 19, not 0
    // to 29.
    m_clipX0 = std::clamp(x, 0, m_width);
    m_clipY0 = std::clamp(y, 0, m_height);
    m_clipX1 = std::clamp(x + std::max(0, width), m_clipX0, m_width);
    m_clipY1 = std::clamp(y + std::max(0, height), m_clipY0, m_height);
}

void SoftwareRaster::clear(std::uint32_t argb)
{
    // Ignores the clip: the whole target gets the colour. A second clear before any drawing just
    // replaces the first one's colour.
    m_clearPending = true;
    m_clearColour = argb;
}

void SoftwareRaster::finish()
{
    if (!m_clearPending)
        return;
    // Reset before filling, so later calls return at once until the next clear().
    m_clearPending = false;
    fillRows(0, m_height, m_clearColour);
}

void SoftwareRaster::fillRows(int first, int last, std::uint32_t argb)
{
    for (int y = first; y < last; ++y)
    {
        std::uint32_t* row = m_pixels + static_cast<std::size_t>(y) * m_pitch;
        int x = 0;
#if defined(__SSE2__)
        // Streamed past the caches: most of a clear is drawn over, and the textures drawn next stay cached.
        const __m128i colour = _mm_set1_epi32(static_cast<int>(argb));
        // Streaming stores need addresses that are multiples of 16, so the first pixels of a row
        // are written singly until one is reached. The std::fill below writes the last pixels that
        // do not make up a group of four.
        for (; x < m_width && (reinterpret_cast<std::uintptr_t>(row + x) & 15) != 0; ++x)
            row[x] = argb;
        for (; x + 4 <= m_width; x += 4)
            _mm_stream_si128(reinterpret_cast<__m128i*>(row + x), colour);
#endif
        std::fill(row + x, row + m_width, argb);
    }
#if defined(__SSE2__)
    // Streamed stores are weakly ordered. The fence puts them ahead of later stores, which matters
    // when another thread is then told that the pixels are ready.
    _mm_sfence();
#endif
}

void SoftwareRaster::beforeDrawing(int x0, int y0, int x1, int y1, bool replaces)
{
    // A frame's background usually replaces whole rows, often all of them: the clear is left to the rows
    // it does not cover.
    if (m_clearPending && replaces && x0 == 0 && x1 == m_width)
    {
        // For 100 rows and a drawing that replaces rows 10 to 89, this clears rows 0 to 9 and 90
        // to 99. The caller must then write every pixel between, or old content shows through. A
        // clip that narrows the columns fails the test above and gets the full clear.
        m_clearPending = false;
        fillRows(0, y0, m_clearColour);
        fillRows(y1, m_height, m_clearColour);
        return;
    }
    finish();
}

void SoftwareRaster::centres(float low, float high, int clipLow, int clipHigh, int& first, int& last)
{
    // Pixel i is covered when low <= i + 0.5 < high; nothing is when either is not a number.
    if (!(low <= high))
    {
        first = last = clipLow;
        return;
    }
    // low = 1.2 and high = 4.5 give 1 and 4, so pixels 1, 2 and 3. Pixel 4, centred exactly on
    // 4.5, goes to the shape that starts there.
    const float a = std::ceil(low - 0.5f);
    const float b = std::ceil(high - 0.5f);
    // The limits are compared as floats before the cast, so infinities and huge coordinates never
    // reach an int. `last` is held at or above `first`, which makes an empty range first == last.
    first =
        a < static_cast<float>(clipLow) ? clipLow : (a > static_cast<float>(clipHigh) ? clipHigh : static_cast<int>(a));
    last = b > static_cast<float>(clipHigh) ? clipHigh : (b < static_cast<float>(first) ? first : static_cast<int>(b));
}

void SoftwareRaster::fillRect(float x1, float y1, float x2, float y2, Color4B color, RasterBlend blend)
{
    int cx0 = 0, cx1 = 0, cy0 = 0, cy1 = 0;
    centres(x1, x2, m_clipX0, m_clipX1, cx0, cx1);
    centres(y1, y2, m_clipY0, m_clipY1, cy0, cy1);
    // Returning here leaves a pending clear pending, so a shape that is clipped away costs no
    // fill.
    if (cx0 >= cx1 || cy0 >= cy1)
        return;
    // Copy alone counts as replacing. The other modes read the target, so the clear must be in
    // place under them, even when the colour is opaque.
    beforeDrawing(cx0, cy0, cx1, cy1, blend == RasterBlend::Copy);
    const std::uint32_t s = pack(color);
    withBlend(blend, [&](auto mode) {
        for (int y = cy0; y < cy1; ++y)
        {
            std::uint32_t* d = m_pixels + static_cast<std::size_t>(y) * m_pitch;
            for (int x = cx0; x < cx1; ++x)
                put<decltype(mode)::value>(d[x], s);
        }
    });
}

void SoftwareRaster::copyRect(const Texels& texels, int sx, int sy, int sw, int sh, float x1, float y1, float x2,
                              float y2, Color4B color, RasterBlend blend)
{
    // The negated comparisons also turn away NaN, and they keep the scale divisions below from
    // dividing by zero. The source rectangle is not checked against the texture: the caller must
    // keep it inside.
    if (texels.pixels == nullptr || sw <= 0 || sh <= 0 || !(x2 > x1) || !(y2 > y1))
        return;
    int cx0 = 0, cx1 = 0, cy0 = 0, cy1 = 0;
    centres(x1, x2, m_clipX0, m_clipX1, cx0, cx1);
    centres(y1, y2, m_clipY0, m_clipY1, cy0, cy1);
    if (cx0 >= cx1 || cy0 >= cy1)
        return;
    beforeDrawing(cx0, cy0, cx1, cy1, blend == RasterBlend::Copy);
    // Each target pixel shows the texel under its centre.
    const double scaleX = static_cast<double>(sw) / (static_cast<double>(x2) - x1);
    const double scaleY = static_cast<double>(sh) / (static_cast<double>(y2) - y1);
    const int n = cx1 - cx0;
    // The source columns are the same for every row, so they are worked out once per copy.
    m_columns.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
    {
        // Two texels over x 0 to 4 have a scale of 0.5: the centres 0.5, 1.5, 2.5 and 3.5 map to
        // 0.25, 0.75, 1.25 and 1.75, so columns 0, 0, 1, 1. Measuring from x1 and not from the
        // clipped start keeps the image in place when its left part is cut off.
        const int c = static_cast<int>(std::floor((cx0 + i + 0.5 - x1) * scaleX));
        // The clamp keeps rounding at the ends from picking a texel just outside the source
        // rectangle, such as a neighbouring image in the same texture.
        m_columns[i] = sx + std::clamp(c, 0, sw - 1);
    }
    // With one constant scale the columns either step by 0 or 1, or by at least 1. A total of n -
    // 1 over n - 1 steps therefore means 1 each time, as in 5, 6, 7, 8, and the source pixels lie
    // side by side.
    const bool contiguous = m_columns.back() - m_columns.front() == n - 1;
    const Tint tint(color);
    const int* columns = m_columns.data();
    m_row.resize(static_cast<std::size_t>(n));
    std::uint32_t* gathered = m_row.data();
    withBlend(blend, [&](auto mode) {
        constexpr RasterBlend B = decltype(mode)::value;
        for (int y = cy0; y < cy1; ++y)
        {
            const int row = sy + std::clamp(static_cast<int>(std::floor((y + 0.5 - y1) * scaleY)), 0, sh - 1);
            const std::uint32_t* src = texels.pixels + static_cast<std::size_t>(row) * texels.width;
            std::uint32_t* d = m_pixels + static_cast<std::size_t>(y) * m_pitch + cx0;
            // Unscaled and untinted rows are blended straight from the texture, without the
            // scratch row.
            if (contiguous && tint.white)
            {
                blendRow<B>(d, src + columns[0], n);
                continue;
            }
            for (int i = 0; i < n; ++i)
                gathered[i] = tint.apply(src[columns[i]]);
            blendRow<B>(d, gathered, n);
        }
    });
}

void SoftwareRaster::drawTriangle(const Texels* texels, const RasterVertex& a, const RasterVertex& b,
                                  const RasterVertex& c, RasterBlend blend, const Color3B* dark)
{
    const RasterVertex corners[3] = {a, b, c};
    drawConvex(texels, corners, 3, blend, dark);
}

void SoftwareRaster::drawParallelogram(const Texels* texels, const RasterVertex corners[4], RasterBlend blend,
                                       const Color3B* dark)
{
    drawConvex(texels, corners, 4, blend, dark);
}

void SoftwareRaster::drawConvex(const Texels* texels, const RasterVertex* corners, int count, RasterBlend blend,
                                const Color3B* dark)
{
    // Attributes follow the plane of the first three corners; a fourth lies in it.
    const RasterVertex& a = corners[0];
    const RasterVertex& b = corners[1];
    const RasterVertex& c = corners[2];
    // Twice the signed area. Either winding works, since the sign cancels out in the planes below.
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // Flat shapes would divide by almost zero in the planes; the negated test catches NaN too. A
    // null `texels` is a plain colour fill, while a texture without pixels draws nothing.
    if (!(std::fabs(area) > 1e-6f) || (texels != nullptr && texels->pixels == nullptr))
        return;
    float top = a.y;
    float bottom = a.y;
    for (int i = 1; i < count; ++i)
    {
        top = std::min(top, corners[i].y);
        bottom = std::max(bottom, corners[i].y);
    }
    int cy0 = 0, cy1 = 0;
    centres(top, bottom, m_clipY0, m_clipY1, cy0, cy1);
    if (cy0 >= cy1)
        return;
    // The whole clear is settled, since the edges may slant and leave parts of a row uncovered.
    finish();
    // Each edge with a corner off it, to tell its inside.
    Edge edges[4] = {Edge(a, b, c), Edge(b, c, a), Edge(c, a, b), Edge(c, a, b)};
    // For a triangle the fourth entry is a filler, as Edge has no default constructor, and the
    // count keeps it out of the loop. For four corners the diagonal c–a gives way to c–d and d–a,
    // so no inner edge cuts the shape.
    int edgeCount = 3;
    if (count == 4)
    {
        const RasterVertex& d = corners[3];
        edges[0] = Edge(a, b, c);
        edges[1] = Edge(b, c, a);
        edges[2] = Edge(c, d, a);
        edges[3] = Edge(d, a, b);
        edgeCount = 4;
    }
    // Solves for the slopes that pass through all three corner values. With a = (0, 0), b = (10,
    // 0), c = (0, 10) and values 0, 20, 0 the area is 100, dx = 20 × 10 / 100 = 2 and dy = 0.
    const auto plane = [&](float fa, float fb, float fc) {
        return Plane{fa, ((fb - fa) * (c.y - a.y) - (fc - fa) * (b.y - a.y)) / area,
                     ((fc - fa) * (b.x - a.x) - (fb - fa) * (c.x - a.x)) / area};
    };
    const float tw = texels != nullptr ? static_cast<float>(texels->width) : 0.0f;
    const float th = texels != nullptr ? static_cast<float>(texels->height) : 0.0f;
    const Plane u = plane(a.u * tw, b.u * tw, c.u * tw);
    const Plane v = plane(a.v * th, b.v * th, c.v * th);
    // Equal colours at all corners allow the faster path, where a row is gathered first and tinted
    // with a single colour.
    bool oneColour = true;
    for (int i = 1; i < count; ++i)
        oneColour = oneColour && corners[i].color == a.color;
    Plane channels[4];
    if (!oneColour)
    {
        channels[0] = plane(a.color.a, b.color.a, c.color.a);
        channels[1] = plane(a.color.r, b.color.r, c.color.r);
        channels[2] = plane(a.color.g, b.color.g, c.color.g);
        channels[3] = plane(a.color.b, b.color.b, c.color.b);
    }
    const Tint tint(a.color);
    const std::uint32_t fill = pack(a.color);
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    withBlend(blend, [&](auto mode) {
        constexpr RasterBlend B = decltype(mode)::value;
        for (int y = cy0; y < cy1; ++y)
        {
            const float yc = static_cast<float>(y) + 0.5f;
            // The row starts unbounded and each edge trims one end. A convex shape crosses a row
            // in one piece, so a single pair of limits is enough.
            float low = -kInfinity;
            float high = kInfinity;
            bool inside = true;
            for (int k = 0; k < edgeCount; ++k)
            {
                const Edge& e = edges[k];
                if (e.horizontal)
                    inside = inside && (e.insideBelow ? yc >= e.y0 : yc < e.y0);
                else if (e.bounds == Edge::Bound::Upper)
                    high = std::min(high, e.xAt(yc));
                else
                    low = std::max(low, e.xAt(yc));
            }
            if (!inside)
                continue;
            int first = 0, last = 0;
            centres(low, high, m_clipX0, m_clipX1, first, last);
            if (first >= last)
                continue;
            std::uint32_t* d = m_pixels + static_cast<std::size_t>(y) * m_pitch;
            // Distance from corner a to the centre of the first drawn pixel, so a span cut by the
            // clip starts with the values that belong there.
            const float dx = static_cast<float>(first) + 0.5f - a.x;
            const float dy = yc - a.y;
            if (!oneColour)
            {
                // Shaded: every channel follows its own plane.
                float ch[4];
                for (int k = 0; k < 4; ++k)
                    ch[k] = channels[k].at + channels[k].dx * dx + channels[k].dy * dy;
                float tu = u.at + u.dx * dx + u.dy * dy;
                float tv = v.at + v.dx * dx + v.dy * dy;
                for (int x = first; x < last; ++x)
                {
                    // Rounding can carry a channel slightly past its limits, and a cast to eight
                    // bits would wrap 256 to 0, hence the clamp. The channels are stored alpha
                    // first, while Color4B takes alpha last.
                    const auto channel = [&](int k) {
                        return static_cast<std::uint32_t>(std::clamp(std::lround(ch[k]), 0L, 255L));
                    };
                    const Color4B shade(static_cast<std::uint8_t>(channel(1)), static_cast<std::uint8_t>(channel(2)),
                                        static_cast<std::uint8_t>(channel(3)), static_cast<std::uint8_t>(channel(0)));
                    std::uint32_t s = pack(shade);
                    if (texels != nullptr)
                    {
                        const std::uint32_t t =
                            texels->pixels[static_cast<std::size_t>(texelIndex(tv, texels->height)) * texels->width +
                                           texelIndex(tu, texels->width)];
                        s = dark != nullptr ? TwoColourTint(shade, *dark).apply(t) : Tint(shade).apply(t);
                    }
                    put<B>(d[x], s);
                    // Along a row each value changes by a constant amount, so it is stepped
                    // instead of being worked out from the plane again.
                    for (int k = 0; k < 4; ++k)
                        ch[k] += channels[k].dx;
                    tu += u.dx;
                    tv += v.dx;
                }
                continue;
            }
            if (texels == nullptr)
            {
                for (int x = first; x < last; ++x)
                    put<B>(d[x], fill);
                continue;
            }
            float tu = u.at + u.dx * dx + u.dy * dy;
            float tv = v.at + v.dx * dx + v.dy * dy;
            const std::uint32_t* px = texels->pixels;
            const int w = texels->width;
            const int h = texels->height;
            const int n = last - first;
            if (m_row.size() < static_cast<std::size_t>(n))
                m_row.resize(static_cast<std::size_t>(n));
            std::uint32_t* gathered = m_row.data();
            // Fixed point (16.16) where the whole span stays inside the texture with room for its rounding.
            const float uEnd = tu + u.dx * static_cast<float>(n - 1);
            // Both coordinates change linearly along the row, so checking the first and last pixel
            // covers those between. The size limit of 32767 keeps a coordinate within the 16
            // whole-number bits of a signed 16.16 value.
            const float vEnd = tv + v.dx * static_cast<float>(n - 1);
            constexpr float kMargin = 0.02f; // above n / 65536 for any row of the target
            if (std::min(tu, uEnd) >= kMargin && std::min(tv, vEnd) >= kMargin &&
                std::max(tu, uEnd) <= static_cast<float>(w) - kMargin &&
                std::max(tv, vEnd) <= static_cast<float>(h) - kMargin && w <= 32767 && h <= 32767)
            {
                // 3.25 becomes 212992, and >> 16 gives texel 3. A step of 0.5 adds 32768, so the
                // next pixels are at 3.75 and 4.25: texels 3 and 4.
                std::int32_t fu = static_cast<std::int32_t>(tu * 65536.0f);
                std::int32_t fv = static_cast<std::int32_t>(tv * 65536.0f);
                const std::int32_t du = static_cast<std::int32_t>(u.dx * 65536.0f);
                const std::int32_t dv = static_cast<std::int32_t>(v.dx * 65536.0f);
                for (int i = 0; i < n; ++i, fu += du, fv += dv)
                    gathered[i] = px[static_cast<std::size_t>(fv >> 16) * w + (fu >> 16)];
            }
            else
            {
                // Clamps every pixel, so coordinates outside the texture repeat its border texels.
                for (int i = 0; i < n; ++i, tu += u.dx, tv += v.dx)
                    gathered[i] = px[static_cast<std::size_t>(texelIndex(tv, h)) * w + texelIndex(tu, w)];
            }
            // Tested before `white`, since a dark colour changes texels even under a white light
            // colour. The two-colour tint already includes the vertex colour, so the plain tint
            // must not follow it.
            if (dark != nullptr)
            {
                const TwoColourTint twoColours(a.color, *dark);
                for (int i = 0; i < n; ++i)
                    gathered[i] = twoColours.apply(gathered[i]);
            }
            else if (!tint.white)
            {
                for (int i = 0; i < n; ++i)
                    gathered[i] = tint.apply(gathered[i]);
            }
            // The scratch row starts at index 0 for the pixel at `first`, so only the target is
            // offset.
            blendRow<B>(d + first, gathered, n);
        }
    });
}

} // namespace engine::detail
