/*
 * Draws tinted triangles, quads and rectangles into a surface, through the surface's software
 * raster when it has one and through its SDL renderer otherwise. Quads are sorted by shape:
 * upright, evenly coloured ones on whole texels become rectangle copies, while others go out as
 * parallelograms or batched triangles. World coordinates have y up and are flipped against the
 * target height just before they reach either backend. Textures are converted on first use and
 * again when their revision changes, and the copies are kept with the texture, one per renderer.
 * Clip rectangles form a stack in device pixels that beginFrame() empties, so clips have to be
 * pushed after it and before the draws they limit.
 */
#include "render/Renderer.h"

#include "base/Log.h"
#include "render/Image.h"
#include "render/Texture2D.h"
#include "render/detail/SoftwareRaster.h"
#include "render/detail/SoftwareSurface.h"
#include "render/detail/WindowSurface.h"
#include "scene/Scene.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// The destination factor decides first, so the order of the tests matters: a source of
// kBlendDstColor with kBlendOneMinusSrcAlpha is already normal alpha and never reaches the
// multiply test. Pairings that match no test also fall back to normal alpha.
SDL_BlendMode toSdlBlendMode(const BlendFunc& blend)
{
    // Pixels are straight alpha, so SDL's "blend" is premultiplied source-over and its "add" is
    // premultiplied additive.
    if (blend.dst == kBlendOneMinusSrcAlpha)
        return SDL_BLENDMODE_BLEND;
    // The source factor is ignored here: kBlendOne and kBlendSrcAlpha both give SDL's add, which
    // scales the source by its alpha itself.
    if (blend.dst == kBlendOne)
        return SDL_BLENDMODE_ADD;
    // Both spellings describe the same product, source colour times destination colour.
    if ((blend.src == kBlendDstColor && blend.dst == kBlendZero) ||
        (blend.src == kBlendZero && blend.dst == kBlendSrcColor))
        return SDL_BLENDMODE_MOD;
    if (blend.src == kBlendOne && blend.dst == kBlendZero)
        return SDL_BLENDMODE_NONE;
    return SDL_BLENDMODE_BLEND;
}

// Normal alpha over an opaque source is a plain copy, which SDL draws without per-pixel blending.
SDL_BlendMode blendModeFor(const BlendFunc& blend, bool opaqueSource)
{
    const SDL_BlendMode mode = toSdlBlendMode(blend);
    // Only normal alpha may be shortened to a copy. Add and multiply need the destination's colour
    // even when the source is opaque, so they pass through unchanged.
    return mode == SDL_BLENDMODE_BLEND && opaqueSource ? SDL_BLENDMODE_NONE : mode;
}

// Takes the mode after blendModeFor() has chosen it, so the raster follows the same blend rules as
// the SDL path, the opaque shortcut included.
detail::RasterBlend toRasterBlend(SDL_BlendMode mode)
{
    switch (mode)
    {
    case SDL_BLENDMODE_NONE:
        return detail::RasterBlend::Copy;
    case SDL_BLENDMODE_ADD:
        return detail::RasterBlend::Add;
    case SDL_BLENDMODE_MOD:
        return detail::RasterBlend::Multiply;
    default:
        return detail::RasterBlend::Over;
    }
}

SDL_Color toSdlColor(const Color4B& c)
{
    return SDL_Color{c.r, c.g, c.b, c.a};
}

// Two triangles that share the diagonal from bottom-right (1) to top-left (2), for corners in the
// order bottom-left, bottom-right, top-left, top-right.
constexpr int kQuadIndices[6] = {0, 1, 2, 1, 3, 2};
// Corners bottom-left, bottom-right, top-left, top-right, then the centre.
constexpr int kCentreFanIndices[12] = {0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0, 4};

} // namespace

// Returns nullptr when the surface cannot be made, so a Renderer that exists has a surface and the
// other methods use m_surface without testing it.
std::unique_ptr<Renderer> Renderer::createHeadless(int width, int height)
{
    std::unique_ptr<detail::SoftwareSurface> surface = detail::SoftwareSurface::create(width, height);
    if (!surface)
        return nullptr;
    return std::make_unique<Renderer>(Key(), std::move(surface));
}

std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window, int width, int height)
{
    std::unique_ptr<detail::WindowSurface> surface = detail::WindowSurface::create(window, width, height);
    if (!surface)
        return nullptr;
    return std::make_unique<Renderer>(Key(), std::move(surface));
}

// The surface has to be in place before the body runs, because clear() draws into it. A new target
// therefore starts opaque black.
Renderer::Renderer(Key, std::unique_ptr<detail::RenderSurface> surface) : m_surface(std::move(surface))
{
    clear(Color4B(0, 0, 0, 255));
}

// The set is moved into a local first: forgetTexture() erases from m_uploaded, and an erase from
// the set being walked would invalidate the loop's iterator. The surface is a member, so it is
// still alive while the body runs.
Renderer::~Renderer()
{
    // Uploads die before the SDL renderer that owns them.
    const std::unordered_set<const Texture2D*> uploaded = std::move(m_uploaded);
    for (const Texture2D* texture : uploaded)
        texture->dropDeviceCopy(this);
}

// Draws one whole frame. A null scene still clears and presents, which shows a black frame instead
// of leaving the previous one.
void Renderer::drawScene(Scene* scene)
{
    beginFrame();
    clear(Color4B(0, 0, 0, 255));
    if (scene != nullptr)
        scene->visit(*this, AffineTransform::IDENTITY);
    present();
}

// Clip rectangles left over from an unbalanced push are dropped here, and applyClip() passes the
// now empty stack on to the backend, which would otherwise keep its last clip.
void Renderer::beginFrame()
{
    m_surface->beginFrame();
    m_clipStack.clear();
    applyClip();
}

// Fills the whole target with the colour, without blending. On the SDL path the clip is lifted for
// the clear and put back by applyClip(), so a clear between pushClipRect() and popClipRect()
// leaves the clip as it was.
void Renderer::clear(const Color4B& color)
{
    if (detail::SoftwareRaster* raster = m_surface->getRaster())
    {
        // The raster takes one ARGB word, the layout convertPixels() also writes: opaque black is
        // 0xFF000000 and opaque red 0xFFFF0000.
        raster->clear(std::uint32_t(color.a) << 24 | std::uint32_t(color.r) << 16 | std::uint32_t(color.g) << 8 |
                      color.b);
        return;
    }
    SDL_Renderer* sdl = m_surface->getSdlRenderer();
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, color.r, color.g, color.b, color.a);
    SDL_RenderClear(sdl);
    applyClip();
}

void Renderer::present()
{
    m_surface->present();
}

void Renderer::drawTriangles(const Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount, const BlendFunc& blend)
{
    drawTrianglesTinted(texture, vertices, vertexCount, indices, indexCount, blend, nullptr);
}

void Renderer::drawTwoColorTriangles(const Texture2D* texture, const Vertex* vertices, int vertexCount,
                                     const int* indices, int indexCount, const BlendFunc& blend, Color3B dark)
{
    // Without a texture every texel counts as white: the dark colour shows nowhere.
    drawTrianglesTinted(texture, vertices, vertexCount, indices, indexCount, blend,
                        texture != nullptr ? &dark : nullptr);
}

// Common path of the one-colour and two-colour triangle calls. `indices` may be null, in which
// case the vertices are taken three at a time in their order. `dark` is null for plain tinting and
// is only set together with a texture, which the second pass below relies on.
void Renderer::drawTrianglesTinted(const Texture2D* texture, const Vertex* vertices, int vertexCount,
                                   const int* indices, int indexCount, const BlendFunc& blend, const Color3B* dark)
{
    // These tests come before any texture work, so geometry off the target or under an empty clip
    // does not cause an upload.
    if (vertices == nullptr || vertexCount < 3 || isOutsideTarget(vertices, vertexCount) || isClippedAway())
        return;
    // One translucent vertex is enough to need blending, so the loop stops at the first alpha
    // below 255.
    bool opaque = true;
    for (int i = 0; i < vertexCount && opaque; ++i)
        opaque = vertices[i].color.a == 255;
    if (detail::SoftwareRaster* raster = m_surface->getRaster())
    {
        rasterTriangles(*raster, texture, vertices, vertexCount, indices, indexCount, blend, opaque, dark);
        return;
    }
    SDL_Renderer* sdl = m_surface->getSdlRenderer();
    SDL_Texture* device = nullptr;
    if (texture != nullptr)
    {
        const Texture2D::DeviceCopy* copy = deviceTexture(*texture);
        // A texture that is empty or could not be uploaded draws nothing; going on with a null
        // device texture would fill the triangles with plain vertex colour.
        if (copy == nullptr)
            return;
        device = copy->texture;
        SDL_SetTextureBlendMode(device, blendModeFor(blend, opaque && copy->opaque));
    }
    else
    {
        // Without a texture SDL_RenderGeometry takes its blend mode from the renderer's draw
        // state, so that is what has to be set.
        SDL_SetRenderDrawBlendMode(sdl, blendModeFor(blend, opaque));
    }
    const float height = getSize().height;
    // The buffer is a member so that its memory is reused between calls, and the dark pass below
    // draws the same positions again with other colours.
    m_deviceVertices.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i)
    {
        const Vertex& v = vertices[i];
        // SDL counts y downwards from the top: on a target 480 high, a vertex at y = 100 lands at
        // 380. Texture coordinates need no flip, as v = 0 is the top row in both.
        m_deviceVertices[i] = SDL_Vertex{SDL_FPoint{v.position.x, height - v.position.y}, toSdlColor(v.color),
                                         SDL_FPoint{v.texCoord.x, v.texCoord.y}};
    }
    SDL_RenderGeometry(sdl, device, m_deviceVertices.data(), vertexCount, indices, indices != nullptr ? indexCount : 0);
    // Asked without the opaque shortcut on purpose: an opaque draw was sent as a plain copy above,
    // but it is still normal alpha and still needs its dark part.
    const SDL_BlendMode mode = toSdlBlendMode(blend);
    if (dark == nullptr || (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_ADD))
        return;
    // The dark part, texel alpha × alpha × (1 − texel) × dark, added over the light part drawn above.
    SDL_Texture* inverted = invertedTexture(*texture);
    if (inverted == nullptr)
        return;
    // The vertex alpha is kept so that the dark part fades with the light part. For an opaque
    // texel with red 100, light red 200 and dark red 50, the first pass gives about 78, this one
    // adds (255 - 100) × 50 / 255, about 30, and the sum is about 108.
    for (SDL_Vertex& v : m_deviceVertices)
        v.color = SDL_Color{dark->r, dark->g, dark->b, v.color.a};
    SDL_SetTextureBlendMode(inverted, SDL_BLENDMODE_ADD);
    SDL_RenderGeometry(sdl, inverted, m_deviceVertices.data(), vertexCount, indices,
                       indices != nullptr ? indexCount : 0);
}

// Raster side of drawTrianglesTinted(), which has already turned away geometry outside the target
// or the clip. The dark colour goes straight to the raster, so no second pass or inverted texture
// is needed here.
void Renderer::rasterTriangles(detail::SoftwareRaster& raster, const Texture2D* texture, const Vertex* vertices,
                               int vertexCount, const int* indices, int indexCount, const BlendFunc& blend,
                               bool opaqueColours, const Color3B* dark)
{
    const detail::Texels* texels = nullptr;
    // Declared outside the block because `texels` points at it until the last triangle is drawn.
    detail::Texels uploaded;
    if (texture != nullptr)
    {
        const Texture2D::DeviceCopy* copy = deviceTexture(*texture);
        if (copy == nullptr)
            return;
        uploaded = texelsOf(*copy);
        texels = &uploaded;
    }
    // The plain copy needs both sides opaque: each vertex alpha at 255 and a texture whose upload
    // found no alpha below 255. No texture counts as opaque.
    const detail::RasterBlend mode =
        toRasterBlend(blendModeFor(blend, opaqueColours && (texels == nullptr || texels->opaque)));
    const float height = getSize().height;
    const auto corner = [&](int i) {
        const Vertex& v = vertices[i];
        return detail::RasterVertex{v.position.x, height - v.position.y, v.texCoord.x, v.texCoord.y, v.color};
    };
    const int count = indices != nullptr ? indexCount : vertexCount;
    // Six corners may be two halves of one quad, which is tried first; a false return means
    // nothing was drawn and the loop below has to do it.
    if (count == 6 && drawnAsParallelogram(raster, texture, texels, vertices, vertexCount, indices, blend, mode, dark))
        return;
    // An incomplete triangle at the end is ignored: a count of 7 draws the triangles at 0 and 3
    // and drops the last corner.
    for (int t = 0; t + 2 < count; t += 3)
    {
        int k[3] = {t, t + 1, t + 2};
        if (indices != nullptr)
            for (int& index : k)
                index = indices[index];
        // A triangle that names a vertex outside the array is skipped by itself, before corner()
        // would read past the end; the others are still drawn.
        if (k[0] < 0 || k[1] < 0 || k[2] < 0 || k[0] >= vertexCount || k[1] >= vertexCount || k[2] >= vertexCount)
            continue;
        raster.drawTriangle(texels, corner(k[0]), corner(k[1]), corner(k[2]), mode, dark);
    }
}

// Returns true when the six corners were drawn as one quad, false when nothing was drawn and the
// caller must draw the triangles. Sharing is judged by index and not by position, so six vertices
// without an index list never qualify.
bool Renderer::drawnAsParallelogram(detail::SoftwareRaster& raster, const Texture2D* texture,
                                    const detail::Texels* texels, const Vertex* vertices, int vertexCount,
                                    const int* indices, const BlendFunc& blend, detail::RasterBlend mode,
                                    const Color3B* dark)
{
    // Two triangles that share an edge and make a parallelogram (a skeleton's region attachment) are one
    // quad: its corners around it are the first triangle's own corner, a shared one, the second's own, the
    // other shared one.
    int k[6] = {0, 1, 2, 3, 4, 5};
    if (indices != nullptr)
        for (int i = 0; i < 6; ++i)
            k[i] = indices[i];
    for (int index : k)
        if (index < 0 || index >= vertexCount)
            return false;
    int shared[2] = {-1, -1};
    int sharedCount = 0;
    int own1 = -1;
    // Traced for the indices 0, 1, 2, 2, 3, 0: corners 0 and 2 are shared, own1 is 1 and own2 is
    // 3, so the quad becomes the vertices 1, 0, 2, 3 with the shared edge 0-2 as one diagonal.
    for (int i = 0; i < 3; ++i)
    {
        const bool inSecond = k[i] == k[3] || k[i] == k[4] || k[i] == k[5];
        if (inSecond && sharedCount < 2)
            shared[sharedCount++] = k[i];
        else if (!inSecond)
            own1 = k[i];
    }
    int own2 = -1;
    for (int i = 3; i < 6; ++i)
        if (k[i] != shared[0] && k[i] != shared[1])
            own2 = k[i];
    // Turns away triangles that share one corner or none, the same triangle given twice (own1
    // stays -1), and triangles that repeat an index, where both shared entries can be the same.
    if (sharedCount != 2 || own1 < 0 || own2 < 0 || shared[0] == shared[1] || own1 == own2)
        return false;
    // In drawQuad's corner order the diagonals are 0-3 and 1-2.
    const Vertex quad[4] = {vertices[own1], vertices[shared[0]], vertices[shared[1]], vertices[own2]};
    if (!isParallelogram(quad))
        return false;
    // An upright one (a skeleton's unturned region) is a rectangle copy, as an upright sprite is; a copy has
    // no second colour.
    Vertex upright[4];
    // The triangles may start at any corner, so they are sorted into drawQuad's order before the
    // upright test, which expects it.
    if (dark == nullptr && inDrawOrder(quad, upright))
    {
        UprightCopy copy;
        if (uprightCopyOf(texture, upright, copy))
        {
            drawCopy(texture, copy, blend);
            return true;
        }
    }
    const float height = getSize().height;
    const auto corner = [&](const Vertex& v) {
        return detail::RasterVertex{v.position.x, height - v.position.y, v.texCoord.x, v.texCoord.y, v.color};
    };
    // The raster wants the corners in order around the outline, while `quad` is stored row by row;
    // hence 3 before 2. Passing them as stored would cross the sides.
    const detail::RasterVertex corners[4] = {corner(quad[0]), corner(quad[1]), corner(quad[3]), corner(quad[2])};
    raster.drawParallelogram(texels, corners, mode, dark);
    return true;
}

// Gives each corner a slot from its exact position and fails when two corners claim the same one.
// A diamond (1,0), (0,1), (2,1), (1,2) gets slots 1, 2, 3 and 3 again, so it is refused. On false
// `ordered` is only partly filled. True alone does not prove a rectangle; uprightCopyOf() compares
// the sides afterwards.
bool Renderer::inDrawOrder(const Vertex* q, Vertex* ordered)
{
    // The corners of an upright rectangle, whichever way round they come, as bottom-left, bottom-right,
    // top-left, top-right.
    float minX = q[0].position.x;
    float minY = q[0].position.y;
    for (int i = 1; i < 4; ++i)
    {
        minX = std::min(minX, q[i].position.x);
        minY = std::min(minY, q[i].position.y);
    }
    bool taken[4] = {false, false, false, false};
    for (int i = 0; i < 4; ++i)
    {
        const int slot = (q[i].position.y == minY ? 0 : 2) + (q[i].position.x == minX ? 0 : 1);
        if (taken[slot])
            return false;
        taken[slot] = true;
        ordered[slot] = q[i];
    }
    return true;
}

bool Renderer::isParallelogram(const Vertex* q)
{
    // Corners bottom-left, bottom-right, top-left, top-right: opposite corners share their midpoint, in
    // position and texture alike, and the colour is one.
    const auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-3f * std::max(1.0f, std::fabs(a)); };
    return near(q[0].position.x + q[3].position.x, q[1].position.x + q[2].position.x) &&
           near(q[0].position.y + q[3].position.y, q[1].position.y + q[2].position.y) &&
           near(q[0].texCoord.x + q[3].texCoord.x, q[1].texCoord.x + q[2].texCoord.x) &&
           near(q[0].texCoord.y + q[3].texCoord.y, q[1].texCoord.y + q[2].texCoord.y) && q[0].color == q[1].color &&
           q[0].color == q[2].color && q[0].color == q[3].color;
}

// Draws one quad that isParallelogram() accepted; its colour is the same at each corner, so the
// first corner's alpha stands for all four. The visibility tests are repeated here because
// drawQuads() calls this directly, without passing through drawTrianglesTinted().
void Renderer::rasterParallelogram(detail::SoftwareRaster& raster, const Texture2D* texture, const Vertex* q,
                                   const BlendFunc& blend)
{
    if (isOutsideTarget(q, 4) || isClippedAway())
        return;
    const detail::Texels* texels = nullptr;
    detail::Texels uploaded;
    if (texture != nullptr)
    {
        const Texture2D::DeviceCopy* copy = deviceTexture(*texture);
        if (copy == nullptr)
            return;
        uploaded = texelsOf(*copy);
        texels = &uploaded;
    }
    const detail::RasterBlend mode =
        toRasterBlend(blendModeFor(blend, q[0].color.a == 255 && (texels == nullptr || texels->opaque)));
    const float height = getSize().height;
    const auto corner = [&](const Vertex& v) {
        return detail::RasterVertex{v.position.x, height - v.position.y, v.texCoord.x, v.texCoord.y, v.color};
    };
    // Around the quad: bottom-left, bottom-right, top-right, top-left.
    const detail::RasterVertex corners[4] = {corner(q[0]), corner(q[1]), corner(q[3]), corner(q[2])};
    raster.drawParallelogram(texels, corners, mode);
}

// Borrows the pixel array without owning it: the result is valid only while the copy keeps that
// array, which upload() replaces when the texture changes size.
detail::Texels Renderer::texelsOf(const Texture2D::DeviceCopy& copy)
{
    return detail::Texels{copy.texels.get(), copy.width, copy.height, copy.opaque};
}

void Renderer::drawQuad(const Texture2D* texture, const std::array<Vertex, 4>& quad, const BlendFunc& blend)
{
    drawQuads(texture, quad.data(), 1, blend);
}

// Expects four vertices per quad, in the order bottom-left, bottom-right, top-left, top-right, all
// with one texture and one blend function. Each quad is tried as an upright copy first, since that
// test decides whether triangles are needed.
void Renderer::drawQuads(const Texture2D* texture, const Vertex* corners, int quadCount, const BlendFunc& blend)
{
    if (corners == nullptr || quadCount <= 0)
        return;
    m_fanVertices.clear();
    m_quadIndices.clear();
    // Upright quads are rectangle copies (SDL's fast paths); the others are batched as triangles, drawn
    // before the next copy so that the quads keep their order.
    for (int q = 0; q < quadCount; ++q)
    {
        const Vertex* quad = corners + q * 4;
        UprightCopy copy;
        if (uprightCopyOf(texture, quad, copy))
        {
            flushQuads(texture, blend);
            drawCopy(texture, copy, blend);
            continue;
        }
        if (detail::SoftwareRaster* raster = m_surface->getRaster(); raster != nullptr && isParallelogram(quad))
        {
            rasterParallelogram(*raster, texture, quad, blend);
            continue;
        }
        // Two triangles do for untextured quads, for the raster and for SDL renderers that take
        // textures unpadded; only the remaining case needs the fan around the centre.
        if (texture == nullptr || !m_surface->needsPaddedTextures() || m_surface->getRaster() != nullptr)
        {
            // Indices are relative to the whole batch: if four vertices are already waiting, this
            // quad adds 4, 5, 6, 5, 7, 6.
            const int base = static_cast<int>(m_fanVertices.size());
            m_fanVertices.insert(m_fanVertices.end(), quad, quad + 4);
            for (int index : kQuadIndices)
                m_quadIndices.push_back(base + index);
            continue;
        }
        // SDL's software renderer redraws two triangles that make an upright rectangle as a scaled copy,
        // which mistakes turned and padded textures; four triangles around the centre keep its triangle
        // sampling.
        Vertex centre = quad[0];
        centre.position = (quad[0].position + quad[1].position + quad[2].position + quad[3].position) * 0.25f;
        centre.texCoord = (quad[0].texCoord + quad[1].texCoord + quad[2].texCoord + quad[3].texCoord) * 0.25f;
        const int base = static_cast<int>(m_fanVertices.size());
        m_fanVertices.insert(m_fanVertices.end(), {quad[0], quad[1], quad[2], quad[3], centre});
        for (int index : kCentreFanIndices)
            m_quadIndices.push_back(base + index);
    }
    flushQuads(texture, blend);
}

// Draws the waiting triangles in one call and empties the batch, so nothing is drawn twice. With
// an empty batch it does nothing and may be called freely.
void Renderer::flushQuads(const Texture2D* texture, const BlendFunc& blend)
{
    if (m_fanVertices.empty())
        return;
    drawTriangles(texture, m_fanVertices.data(), static_cast<int>(m_fanVertices.size()), m_quadIndices.data(),
                  static_cast<int>(m_quadIndices.size()), blend);
    m_fanVertices.clear();
    m_quadIndices.clear();
}

// Decides whether a quad is a plain rectangle copy and fills `copy` with the target, source, flip
// and colour. `copy` may be partly written when the answer is false and must not be used then. The
// side tests are exact on purpose: a slightly turned quad has to go the triangle way.
bool Renderer::uprightCopyOf(const Texture2D* texture, const Vertex* q, UprightCopy& copy) const
{
    // Corners: bottom-left, bottom-right, top-left, top-right.
    if (q[0].position.y != q[1].position.y || q[2].position.y != q[3].position.y ||
        q[0].position.x != q[2].position.x || q[1].position.x != q[3].position.x)
        return false;
    const float x1 = q[0].position.x;
    const float x2 = q[1].position.x;
    const float y1 = q[0].position.y;
    const float y2 = q[2].position.y;
    // Written as a negated "greater" so that non-number positions are refused along with empty and
    // reversed rectangles.
    if (!(x2 > x1 && y2 > y1))
        return false;
    // A copy has a single tint, so corners of different colours need triangles to blend between
    // them.
    for (int i = 1; i < 4; ++i)
        if (q[i].color != q[0].color)
            return false;
    copy.color = q[0].color;
    copy.flip = 0;
    const float height = getSize().height;
    if (m_surface->getRaster() == nullptr && m_surface->needsPaddedTextures())
    {
        // The whole pixels whose centres lie inside, as the triangles would cover.
        const float left = std::floor(x1 + 0.5f);
        const float right = std::floor(x2 + 0.5f);
        const float top = std::floor(height - y2 + 0.5f);
        const float bottom = std::floor(height - y1 + 0.5f);
        copy.target[0] = left;
        copy.target[1] = top;
        copy.target[2] = right - left;
        copy.target[3] = bottom - top;
    }
    else
    {
        copy.target[0] = x1;
        copy.target[1] = height - y2;
        copy.target[2] = x2 - x1;
        copy.target[3] = y2 - y1;
    }
    if (texture == nullptr)
        return true;
    // The texture must not be turned: u runs along x only, v along y only.
    if (q[0].texCoord.x != q[2].texCoord.x || q[1].texCoord.x != q[3].texCoord.x ||
        q[0].texCoord.y != q[1].texCoord.y || q[2].texCoord.y != q[3].texCoord.y)
        return false;
    const float w = static_cast<float>(texture->getPixelsWide());
    const float h = static_cast<float>(texture->getPixelsHigh());
    // Texture coordinates become texel positions: u = 0.25 on a texture 64 wide is 16. The top
    // edge is read from corner 2 and the bottom edge from corner 0, because v grows downwards.
    const float uLeft = q[2].texCoord.x * w;
    const float uRight = q[3].texCoord.x * w;
    const float vTop = q[2].texCoord.y * h;
    const float vBottom = q[0].texCoord.y * h;
    // Far-off or non-number coordinates go the triangle way; only texels inside the texture become ints.
    const auto inside = [](float v, float size) { return v >= -0.5f && v <= size + 0.5f; };
    if (!inside(uLeft, w) || !inside(uRight, w) || !inside(vTop, h) || !inside(vBottom, h))
        return false;
    // The source rectangle is stored in whole texels, so a quad that starts inside a texel cannot
    // be a copy. The small tolerance accepts what division by the texture size leaves over, such
    // as 15.9996 for 16.
    const auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
    if (!whole(uLeft) || !whole(uRight) || !whole(vTop) || !whole(vBottom))
        return false;
    const int u0 = static_cast<int>(std::round(std::min(uLeft, uRight)));
    const int u1 = static_cast<int>(std::round(std::max(uLeft, uRight)));
    const int v0 = static_cast<int>(std::round(std::min(vTop, vBottom)));
    const int v1 = static_cast<int>(std::round(std::max(vTop, vBottom)));
    // Also refuses a quad whose u or v does not change across it: its source rectangle would be
    // empty, while triangles still sample the texel there.
    if (u0 < 0 || v0 < 0 || u1 > texture->getPixelsWide() || v1 > texture->getPixelsHigh() || u1 <= u0 || v1 <= v0)
        return false;
    copy.source[0] = u0;
    copy.source[1] = v0;
    copy.source[2] = u1 - u0;
    copy.source[3] = v1 - v0;
    // The source rectangle is kept in ascending order and the mirroring goes into the flip: uLeft
    // = 48 and uRight = 16 give a source at 16, 32 wide, flipped horizontally.
    if (uRight < uLeft)
        copy.flip |= SDL_FLIP_HORIZONTAL;
    if (vBottom < vTop)
        copy.flip |= SDL_FLIP_VERTICAL;
    if (copy.flip == 0)
        return true;
    // Render targets copy mirrored texels one to one on whole pixels too (the game reads them back); a
    // mirrored copy is slow in SDL's software renderer, so frames draw them as triangles.
    const auto same = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
    // The raster's copyRect() is given no flip, so with a raster a mirrored quad is always refused
    // here and drawn as a parallelogram or triangles instead.
    return m_exactUprightCopies && m_surface->getRaster() == nullptr && whole(x1) && whole(x2) && whole(y1) &&
           whole(y2) && same(static_cast<float>(copy.source[2]), x2 - x1) &&
           same(static_cast<float>(copy.source[3]), y2 - y1);
}

// Draws what uprightCopyOf() accepted. The target rectangle is already in device coordinates with
// y down, so no flip by the height happens here.
void Renderer::drawCopy(const Texture2D* texture, const UprightCopy& copy, const BlendFunc& blend)
{
    const SDL_FRect target{copy.target[0], copy.target[1], copy.target[2], copy.target[3]};
    if (target.w <= 0 || target.h <= 0 || isClippedAway())
        return;
    const Size size = getSize();
    // Tested before deviceTexture(), so that a sprite off the target does not have its texture
    // uploaded.
    if (target.x >= size.width || target.y >= size.height || target.x + target.w <= 0 || target.y + target.h <= 0)
        return;
    const Color4B c = copy.color;
    if (detail::SoftwareRaster* raster = m_surface->getRaster())
    {
        if (texture == nullptr)
        {
            raster->fillRect(target.x, target.y, target.x + target.w, target.y + target.h, c,
                             toRasterBlend(blendModeFor(blend, c.a == 255)));
            return;
        }
        const Texture2D::DeviceCopy* device = deviceTexture(*texture);
        if (device == nullptr)
            return;
        // The raster takes opposite corners of the target where SDL takes a position and a size;
        // the source stays position and size in both.
        raster->copyRect(texelsOf(*device), copy.source[0], copy.source[1], copy.source[2], copy.source[3], target.x,
                         target.y, target.x + target.w, target.y + target.h, c,
                         toRasterBlend(blendModeFor(blend, c.a == 255 && device->opaque)));
        return;
    }
    SDL_Renderer* sdl = m_surface->getSdlRenderer();
    if (texture == nullptr)
    {
        SDL_SetRenderDrawBlendMode(sdl, blendModeFor(blend, c.a == 255));
        SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(sdl, &target);
        return;
    }
    const Texture2D::DeviceCopy* device = deviceTexture(*texture);
    if (device == nullptr)
        return;
    const SDL_Rect source{copy.source[0], copy.source[1], copy.source[2], copy.source[3]};
    SDL_SetTextureBlendMode(device->texture, blendModeFor(blend, c.a == 255 && device->opaque));
    SDL_SetTextureColorMod(device->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(device->texture, c.a);
    if (copy.flip == 0)
        SDL_RenderCopyF(sdl, device->texture, &source, &target);
    else
        SDL_RenderCopyExF(sdl, device->texture, &source, &target, 0.0, nullptr,
                          static_cast<SDL_RendererFlip>(copy.flip));
    // SDL stores the tint on the texture, which later draws share, so it is set back to white. The
    // blend mode needs no such reset because each draw sets it before use.
    SDL_SetTextureColorMod(device->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(device->texture, 255);
}

// The four corners are transformed one by one, so the rectangle may be turned or skewed; it
// becomes a fast copy only if it ends up upright. The corners follow drawQuad's order, and the
// texture coordinates are unused without a texture.
void Renderer::fillRect(const AffineTransform& transform, const Size& size, const Color4B& color)
{
    const std::array<Vertex, 4> quad = {
        Vertex{transform.apply(Vec2(0, 0)), Vec2(0, 0), color},
        Vertex{transform.apply(Vec2(size.width, 0)), Vec2(0, 0), color},
        Vertex{transform.apply(Vec2(0, size.height)), Vec2(0, 0), color},
        Vertex{transform.apply(Vec2(size.width, size.height)), Vec2(0, 0), color},
    };
    drawQuad(nullptr, quad, BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

// Narrows drawing to a world rectangle until the matching popClipRect(). Each entry is stored
// already intersected with the one below it, so the top entry alone is the clip in force and a pop
// needs no recalculation.
void Renderer::pushClipRect(const Rect& worldRect)
{
    const float height = getSize().height;
    // Whole device pixels whose centres lie inside the rectangle.
    const float left = std::round(worldRect.getMinX());
    const float right = std::round(worldRect.getMaxX());
    // The top edge comes from the rectangle's largest y: on a target 480 high, y from 100 to 200
    // becomes rows 280 to 380.
    const float top = std::round(height - worldRect.getMaxY());
    const float bottom = std::round(height - worldRect.getMinY());
    Rect device(left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top));
    if (!m_clipStack.empty())
    {
        const Rect& outer = m_clipStack.back();
        const float x0 = std::max(device.getMinX(), outer.getMinX());
        const float y0 = std::max(device.getMinY(), outer.getMinY());
        const float x1 = std::min(device.getMaxX(), outer.getMaxX());
        const float y1 = std::min(device.getMaxY(), outer.getMaxY());
        // Clips that do not overlap would give a negative size; zero is stored instead, which
        // isClippedAway() recognises so that draws are skipped.
        device = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    m_clipStack.push_back(device);
    applyClip();
}

// A pop without a matching push is ignored.
void Renderer::popClipRect()
{
    if (m_clipStack.empty())
        return;
    m_clipStack.pop_back();
    applyClip();
}

Size Renderer::getSize() const
{
    return m_surface->getSize();
}

// An empty result means the read failed, which has been logged; newImage() tells failure by that.
Bytes Renderer::readPixels()
{
    Bytes rgba;
    if (!m_surface->readPixels(rgba))
    {
        log::warn("render", std::string("cannot read the target's pixels: ") + SDL_GetError());
        rgba.clear();
    }
    return rgba;
}

Image* Renderer::newImage()
{
    const Bytes rgba = readPixels();
    if (rgba.empty())
        return nullptr;
    const Size size = getSize();
    auto* image = Image::create();
    image->initWithRawData(rgba.data(), rgba.size(), static_cast<int>(size.width), static_cast<int>(size.height));
    // This is the reference handed to the caller, who gives it up with release().
    image->retain();
    return image;
}

// Returns this renderer's copy of the texture with current pixels, or nullptr if the texture is
// empty or the upload failed. The pointer leads into the texture's vector of copies, so it must
// not be kept past a call that adds or removes a copy there.
const Texture2D::DeviceCopy* Renderer::deviceTexture(const Texture2D& texture)
{
    if (texture.getPixelsWide() <= 0 || texture.getPixelsHigh() <= 0)
        return nullptr;
    Texture2D::DeviceCopy* copy = deviceCopyFor(texture);
    if (copy == nullptr)
        return nullptr;
    if (copy->revision != texture.getRevision())
    {
        // The revision is recorded only after a successful upload, so a failed one is tried again
        // at the next draw.
        if (!upload(texture, *copy))
            return nullptr;
        copy->revision = texture.getRevision();
    }
    return copy;
}

// Finds or makes the copy that belongs to this renderer, without filling it: deviceTexture()
// compares the revision and uploads. Every texture given a copy is entered in m_uploaded, so that
// the destructor can drop the copy.
Texture2D::DeviceCopy* Renderer::deviceCopyFor(const Texture2D& texture)
{
    std::vector<Texture2D::DeviceCopy>& copies = texture.m_deviceCopies;
    auto it = std::find_if(copies.begin(), copies.end(),
                           [this](const Texture2D::DeviceCopy& copy) { return copy.renderer == this; });
    if (m_surface->getRaster() != nullptr)
    {
        // The raster reads the converted texels in memory; upload() sizes them.
        if (it != copies.end())
            return &*it;
        copies.push_back(Texture2D::DeviceCopy{this, nullptr, nullptr, 0, 0, 0, false, nullptr, 0});
        m_uploaded.insert(&texture);
        return &copies.back();
    }
    // A padded copy is one texel larger each way, 65 × 33 for a 64 × 32 texture, and the size
    // comparison below has to include that or it would recreate the texture at every draw.
    const bool padded = m_surface->needsPaddedTextures();
    const int width = texture.getPixelsWide() + (padded ? 1 : 0);
    const int height = texture.getPixelsHigh() + (padded ? 1 : 0);
    if (it != copies.end())
    {
        int w = 0;
        int h = 0;
        SDL_QueryTexture(it->texture, nullptr, nullptr, &w, &h);
        if (w == width && h == height)
            return &*it;
        // Re-initialised at another size.
        SDL_DestroyTexture(it->texture);
        // The inverted texture was made at the old size too, so it goes with the main one; erasing
        // the entry afterwards would lose both handles.
        if (it->inverted != nullptr)
            SDL_DestroyTexture(it->inverted);
        copies.erase(it);
    }
    SDL_Texture* created = SDL_CreateTexture(m_surface->getSdlRenderer(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, width, height);
    if (created == nullptr)
    {
        log::warn("render", std::string("cannot upload a texture: ") + SDL_GetError());
        // An old copy of another size may just have been destroyed, so the texture no longer holds
        // one for this renderer and leaves the set.
        m_uploaded.erase(&texture);
        return nullptr;
    }
    SDL_SetTextureScaleMode(created, padded ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    copies.push_back(Texture2D::DeviceCopy{this, created, nullptr, 0, 0, 0, false, nullptr, 0});
    m_uploaded.insert(&texture);
    return &copies.back();
}

// Picks where the converted pixels go, the raster's own array or the locked SDL texture, and lets
// convertPixels() fill either. On false the copy's opaque flag is untouched.
bool Renderer::upload(const Texture2D& texture, Texture2D::DeviceCopy& copy)
{
    const int width = texture.getPixelsWide();
    const int height = texture.getPixelsHigh();
    const bool padded = m_surface->needsPaddedTextures();
    void* locked = nullptr;
    int pitch = 0;
    if (m_surface->getRaster() != nullptr)
    {
        // The array is reused while the size stays the same, so a texture whose pixels change
        // often does not allocate each time.
        if (copy.width != width || copy.height != height || !copy.texels)
        {
            copy.texels.reset(new std::uint32_t[static_cast<std::size_t>(width) * height]);
            copy.width = width;
            copy.height = height;
        }
        locked = copy.texels.get();
        pitch = width * 4;
    }
    else if (SDL_LockTexture(copy.texture, nullptr, &locked, &pitch) != 0)
    {
        log::warn("render", std::string("cannot upload a texture: ") + SDL_GetError());
        return false;
    }
    // The pitch is in bytes and comes from SDL for a locked texture, where a row can be longer
    // than width × 4; rows are therefore stepped by pitch and not by width.
    const bool opaque = convertPixels(texture, static_cast<std::uint8_t*>(locked), pitch, padded, 0);
    if (copy.texture != nullptr)
        SDL_UnlockTexture(copy.texture);
    // Remembered so that later draws can replace blending by a plain copy without looking at the
    // pixels again.
    copy.opaque = opaque;
    return true;
}

// Writes the texture's RGBA bytes as ARGB words and returns whether each alpha is 255. `flip` is
// XORed into each word: 0 keeps the colours, 0x00FFFFFF turns each channel c into 255 - c and
// leaves alpha alone. The size must be at least 1 × 1, since padding reads the last column and
// row; deviceTexture() turns empty textures away first.
bool Renderer::convertPixels(const Texture2D& texture, std::uint8_t* rows, int pitch, bool padded, std::uint32_t flip)
{
    const int width = texture.getPixelsWide();
    const int height = texture.getPixelsHigh();
    // Converted straight into the device's own format; the extra column and row of a padded upload repeat
    // the last ones, so SDL's triangle sampling lands on the right texel.
    const std::uint8_t* src = texture.getPixels().data();
    // All alphas are ANDed together, so a single cleared bit in one texel's alpha shows at the
    // end. The colour bits that come along are masked off in the return.
    std::uint32_t alphas = 0xFF000000u;
    for (int y = 0; y < height; ++y)
    {
        auto* row = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::size_t>(y) * pitch);
        if constexpr (std::endian::native == std::endian::little)
        {
            // Bytes r, g, b, a read as one word are a << 24 | b << 16 | g << 8 | r: swap red and blue.
            for (int x = 0; x < width; ++x, src += 4)
            {
                std::uint32_t p;
                std::memcpy(&p, src, 4);
                // The bytes 11, 22, 33, FF read as 0xFF332211 and leave as 0xFF112233; with the
                // flip 0x00FFFFFF they leave as 0xFFEEDDCC.
                row[x] = ((p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16) ^ flip;
                alphas &= p;
            }
        }
        else
        {
            for (int x = 0; x < width; ++x, src += 4)
            {
                row[x] =
                    (std::uint32_t(src[3]) << 24 | std::uint32_t(src[0]) << 16 | std::uint32_t(src[1]) << 8 | src[2]) ^
                    flip;
                alphas &= std::uint32_t(src[3]) << 24;
            }
        }
        if (padded)
            row[width] = row[width - 1];
    }
    // Runs after the rows are done, so that the copied last row already has its extra column;
    // width + 1 words fill the bottom right corner too.
    if (padded)
        std::memcpy(rows + static_cast<std::size_t>(height) * pitch,
                    rows + static_cast<std::size_t>(height - 1) * pitch, static_cast<std::size_t>(width + 1) * 4);
    return (alphas & 0xFF000000u) == 0xFF000000u;
}

// Gives the texture with its colours inverted and its alpha kept, for the dark pass of
// drawTrianglesTinted(). It is made on the first two-colour draw only, so other textures do not
// pay for a second upload. Returns nullptr when there is no SDL texture to pair it with or when
// creating or locking fails.
SDL_Texture* Renderer::invertedTexture(const Texture2D& texture)
{
    Texture2D::DeviceCopy* copy = deviceCopyFor(texture);
    if (copy == nullptr || copy->texture == nullptr)
        return nullptr;
    if (copy->inverted == nullptr)
    {
        int w = 0;
        int h = 0;
        // The size is taken from the normal copy, padding included, so the same texture
        // coordinates hit the same texels in both.
        SDL_QueryTexture(copy->texture, nullptr, nullptr, &w, &h);
        copy->inverted =
            SDL_CreateTexture(m_surface->getSdlRenderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (copy->inverted == nullptr)
        {
            log::warn("render", std::string("cannot upload a texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureScaleMode(copy->inverted,
                                m_surface->needsPaddedTextures() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        // Any value other than the current revision would do: it forces the fill below for a
        // texture that has no pixels yet.
        copy->invertedRevision = texture.getRevision() + 1;
    }
    if (copy->invertedRevision != texture.getRevision())
    {
        void* locked = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(copy->inverted, nullptr, &locked, &pitch) != 0)
        {
            log::warn("render", std::string("cannot upload a texture: ") + SDL_GetError());
            return nullptr;
        }
        convertPixels(texture, static_cast<std::uint8_t*>(locked), pitch, m_surface->needsPaddedTextures(),
                      0x00FFFFFFu);
        SDL_UnlockTexture(copy->inverted);
        // Set only after the fill, so a failed lock above leaves the revisions different and the
        // next draw tries again.
        copy->invertedRevision = texture.getRevision();
    }
    return copy->inverted;
}

// Only removes the entry from the set and destroys no device texture. A texture that goes away
// before the renderer has to be taken out, or the destructor would call it through a dangling
// pointer.
void Renderer::forgetTexture(const Texture2D* texture)
{
    m_uploaded.erase(texture);
}

// Compares the bounding box with the target and needs at least one vertex. The answer is cautious:
// a box that touches an edge, or a slanted triangle that passes just beside a corner, counts as
// visible and is left to the backend.
bool Renderer::isOutsideTarget(const Vertex* vertices, int count) const
{
    const Size size = getSize();
    float minX = vertices[0].position.x, maxX = minX;
    float minY = vertices[0].position.y, maxY = minY;
    for (int i = 1; i < count; ++i)
    {
        minX = std::min(minX, vertices[i].position.x);
        maxX = std::max(maxX, vertices[i].position.x);
        minY = std::min(minY, vertices[i].position.y);
        maxY = std::max(maxY, vertices[i].position.y);
    }
    return maxX < 0 || maxY < 0 || minX > size.width || minY > size.height;
}

// An empty stack means no clip at all, not an empty one. The top entry is enough to look at, as it
// already includes the outer clips.
bool Renderer::isClippedAway() const
{
    return !m_clipStack.empty() && (m_clipStack.back().size.width <= 0 || m_clipStack.back().size.height <= 0);
}

// Passes the top of the stack to the backend and has to follow each change of the stack. The casts
// to int lose nothing, because pushClipRect() stores whole pixels.
void Renderer::applyClip()
{
    if (detail::SoftwareRaster* raster = m_surface->getRaster())
    {
        if (m_clipStack.empty())
            raster->setClip(false);
        else
        {
            const Rect& clip = m_clipStack.back();
            raster->setClip(true, static_cast<int>(clip.origin.x), static_cast<int>(clip.origin.y),
                            static_cast<int>(clip.size.width), static_cast<int>(clip.size.height));
        }
        return;
    }
    SDL_Renderer* sdl = m_surface->getSdlRenderer();
    if (m_clipStack.empty())
    {
        SDL_RenderSetClipRect(sdl, nullptr);
        return;
    }
    const Rect& clip = m_clipStack.back();
    const SDL_Rect rect{static_cast<int>(clip.origin.x), static_cast<int>(clip.origin.y),
                        static_cast<int>(clip.size.width), static_cast<int>(clip.size.height)};
    SDL_RenderSetClipRect(sdl, &rect);
}

} // namespace engine
