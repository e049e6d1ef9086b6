/*
 * Draws textured triangles, quads and filled rectangles through SDL, onto a surface in memory or a
 * window. Quads are turned into indexed triangles for drawTriangles(), except for unscaled upright
 * ones that drawUprightCopy() accepts. Textures are uploaded on first use, kept per renderer and
 * refreshed when their revision changes. Callers give positions with y up, and these are flipped
 * to SDL's y down just before drawing, while the clip stack already holds flipped device
 * rectangles. A frame runs beginFrame(), clear(), the draws and present(), as drawScene() does.
 */
#include "render/Renderer.h"

#include "base/Log.h"
#include "render/Image.h"
#include "render/Texture2D.h"
#include "render/detail/SoftwareSurface.h"
#include "render/detail/WindowSurface.h"
#include "scene/Scene.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// The destination factor is tested first and mostly decides; the source only matters for multiply
// and opaque copy. Both ALPHA constants therefore give the same mode, and an unmatched pair falls
// back to normal blending.
SDL_BlendMode toSdlBlendMode(const BlendFunc& blend)
{
    // Pixels are straight alpha, so SDL's "blend" is premultiplied source-over and its "add" is
    // premultiplied additive.
    if (blend.dst == kBlendOneMinusSrcAlpha)
        return SDL_BLENDMODE_BLEND;
    if (blend.dst == kBlendOne)
        return SDL_BLENDMODE_ADD;
    if ((blend.src == kBlendDstColor && blend.dst == kBlendZero) ||
        (blend.src == kBlendZero && blend.dst == kBlendSrcColor))
        return SDL_BLENDMODE_MOD;
    if (blend.src == kBlendOne && blend.dst == kBlendZero)
        return SDL_BLENDMODE_NONE;
    return SDL_BLENDMODE_BLEND;
}

SDL_Color toSdlColor(const Color4B& c)
{
    return SDL_Color{c.r, c.g, c.b, c.a};
}

// Two triangles over corners ordered bottom-left, bottom-right, top-left, top-right. Each further
// quad adds 4, so the second uses 4, 5, 6, 5, 7, 6.
constexpr int kQuadIndices[6] = {0, 1, 2, 1, 3, 2};
// Corners bottom-left, bottom-right, top-left, top-right, then the centre.
constexpr int kCentreFanIndices[12] = {0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0, 4};

} // namespace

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

Renderer::Renderer(Key, std::unique_ptr<detail::RenderSurface> surface) : m_surface(std::move(surface))
{
    clear(Color4B(0, 0, 0, 255));
}

Renderer::~Renderer()
{
    // Uploads die before the SDL renderer that owns them.
    const std::unordered_set<const Texture2D*> uploaded = std::move(m_uploaded);
    // The set was moved into a local, so a forgetTexture() call during the loop cannot disturb the
    // iteration. m_surface is a member and outlives this body.
    for (const Texture2D* texture : uploaded)
        texture->dropDeviceCopy(this);
}

void Renderer::drawScene(Scene* scene)
{
    beginFrame();
    clear(Color4B(0, 0, 0, 255));
    if (scene != nullptr)
        scene->visit(*this, AffineTransform::IDENTITY);
    present();
}

// Clip rectangles do not carry over between frames: one left pushed is dropped here.
void Renderer::beginFrame()
{
    m_surface->beginFrame();
    m_clipStack.clear();
    applyClip();
}

void Renderer::clear(const Color4B& color)
{
    SDL_Renderer* sdl = m_surface->getSdlRenderer();
    // The clip is lifted so the whole target is filled even between pushClipRect() and
    // popClipRect(); applyClip() puts it back afterwards.
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, color.r, color.g, color.b, color.a);
    SDL_RenderClear(sdl);
    applyClip();
}

void Renderer::present()
{
    m_surface->present();
}

// Without indices, SDL takes the vertices in order, three to a triangle. Batches that cannot show
// are dropped before the texture is looked up, so they cause no upload.
void Renderer::drawTriangles(const Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount, const BlendFunc& blend)
{
    if (vertices == nullptr || vertexCount < 3 || isOutsideTarget(vertices, vertexCount))
        return;
    if (!m_clipStack.empty() && (m_clipStack.back().size.width <= 0 || m_clipStack.back().size.height <= 0))
        return;
    SDL_Renderer* sdl = m_surface->getSdlRenderer();
    SDL_Texture* device = nullptr;
    if (texture != nullptr)
    {
        device = deviceTexture(*texture);
        // A null device texture would make SDL draw plain coloured triangles, so a texture that
        // cannot be uploaded draws nothing instead.
        if (device == nullptr)
            return;
        SDL_SetTextureBlendMode(device, toSdlBlendMode(blend));
    }
    else
    {
        // SDL takes the blend mode from the texture when there is one and from the renderer
        // otherwise, so it is set in a different place for each case.
        SDL_SetRenderDrawBlendMode(sdl, toSdlBlendMode(blend));
    }
    const float height = getSize().height;
    // The buffer is a member, so later draws reuse its capacity.
    m_deviceVertices.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i)
    {
        const Vertex& v = vertices[i];
        // Flips y: on a target 320 high, y = 100 becomes 220. Texture coordinates already have v =
        // 0 at the top row and pass unchanged.
        m_deviceVertices[i] = SDL_Vertex{SDL_FPoint{v.position.x, height - v.position.y}, toSdlColor(v.color),
                                         SDL_FPoint{v.texCoord.x, v.texCoord.y}};
    }
    SDL_RenderGeometry(sdl, device, m_deviceVertices.data(), vertexCount, indices,
                       indices != nullptr ? indexCount : 0);
}

void Renderer::drawQuad(const Texture2D* texture, const std::array<Vertex, 4>& quad, const BlendFunc& blend)
{
    drawQuads(texture, quad.data(), 1, blend);
}

// Corners come in groups of four. Untextured quads and surfaces without padding take the plain
// two-triangle path; the rest try an exact copy when that is enabled, then a four-triangle fan.
void Renderer::drawQuads(const Texture2D* texture, const Vertex* corners, int quadCount, const BlendFunc& blend)
{
    if (corners == nullptr || quadCount <= 0)
        return;
    m_quadIndices.clear();
    if (texture == nullptr || !m_surface->needsPaddedTextures())
    {
        for (int q = 0; q < quadCount; ++q)
            for (int index : kQuadIndices)
                m_quadIndices.push_back(q * 4 + index);
        drawTriangles(texture, corners, quadCount * 4, m_quadIndices.data(), static_cast<int>(m_quadIndices.size()),
                      blend);
        return;
    }
    // True means the quad is dealt with, even if nothing was visible; false sends it on to the fan
    // below.
    if (m_exactUprightCopies && quadCount == 1 && drawUprightCopy(*texture, corners, blend))
        return;
    // SDL's software renderer redraws two triangles that make an upright rectangle as a scaled copy, which
    // mistakes turned and padded textures; four triangles around the centre keep its triangle sampling.
    m_fanVertices.clear();
    for (int q = 0; q < quadCount; ++q)
    {
        const Vertex* quad = corners + q * 4;
        Vertex centre = quad[0];
        // In a parallelogram the average of the corners is where the diagonals cross, so averaging
        // position and texture coordinate alike leaves the mapping unchanged.
        centre.position = (quad[0].position + quad[1].position + quad[2].position + quad[3].position) * 0.25f;
        centre.texCoord = (quad[0].texCoord + quad[1].texCoord + quad[2].texCoord + quad[3].texCoord) * 0.25f;
        m_fanVertices.insert(m_fanVertices.end(), {quad[0], quad[1], quad[2], quad[3], centre});
        // Each quad now has five vertices, so the second quad's indices start at 5.
        for (int index : kCentreFanIndices)
            m_quadIndices.push_back(q * 5 + index);
    }
    drawTriangles(texture, m_fanVertices.data(), static_cast<int>(m_fanVertices.size()), m_quadIndices.data(),
                  static_cast<int>(m_quadIndices.size()), blend);
}

// Draws the quad as an unscaled SDL copy if it is upright, on whole pixels, of one colour and maps
// texels to pixels one to one. False means it does not qualify and nothing was drawn; true means
// no other path should draw it.
bool Renderer::drawUprightCopy(const Texture2D& texture, const Vertex* q, const BlendFunc& blend)
{
    // Corners: bottom-left, bottom-right, top-left, top-right.
    const auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
    if (q[0].position.y != q[1].position.y || q[2].position.y != q[3].position.y ||
        q[0].position.x != q[2].position.x || q[1].position.x != q[3].position.x)
        return false;
    const float x1 = q[0].position.x;
    const float x2 = q[1].position.x;
    const float y1 = q[0].position.y;
    const float y2 = q[2].position.y;
    // A quad mirrored by its positions is refused here; only mirroring through texture coordinates
    // is handled below. Written as a negated test, it also refuses NaN.
    if (!(x2 > x1 && y2 > y1) || !whole(x1) || !whole(x2) || !whole(y1) || !whole(y2))
        return false;
    // The copy has a single colour modulation for the whole texture, so a gradient across the
    // corners cannot use it.
    for (int i = 1; i < 4; ++i)
        if (q[i].color != q[0].color)
            return false;
    const float w = static_cast<float>(texture.getPixelsWide());
    const float h = static_cast<float>(texture.getPixelsHigh());
    // Converts to texels: on a texture 64 wide, u from 0.25 to 0.75 gives 16 and 48, so the quad
    // must be 32 wide to match.
    const float uLeft = q[2].texCoord.x * w, uRight = q[3].texCoord.x * w;
    const float vTop = q[2].texCoord.y * h, vBottom = q[0].texCoord.y * h;
    // The texture must not be turned: u runs along x only, v along y only.
    if (q[0].texCoord.x != q[2].texCoord.x || q[1].texCoord.x != q[3].texCoord.x ||
        q[0].texCoord.y != q[1].texCoord.y || q[2].texCoord.y != q[3].texCoord.y)
        return false;
    // The inner fabs lets u or v run backwards, which becomes a flip, while the sizes still have
    // to agree.
    if (!whole(uLeft) || !whole(uRight) || !whole(vTop) || !whole(vBottom) ||
        std::fabs(std::fabs(uRight - uLeft) - (x2 - x1)) > 1e-3f || std::fabs(std::fabs(vBottom - vTop) - (y2 - y1)) > 1e-3f)
        return false;
    // From here on the quad qualifies, so returning false for an invisible one would only make the
    // fan path repeat these checks.
    if (isOutsideTarget(q, 4))
        return true;
    if (!m_clipStack.empty() && (m_clipStack.back().size.width <= 0 || m_clipStack.back().size.height <= 0))
        return true;
    SDL_Texture* device = deviceTexture(texture);
    if (device == nullptr)
        return true;
    // The source rectangle starts at the smaller coordinate because a mirrored quad has its edges
    // swapped; the flip flags restore the direction.
    const SDL_Rect source{static_cast<int>(std::round(std::min(uLeft, uRight))),
                          static_cast<int>(std::round(std::min(vTop, vBottom))),
                          static_cast<int>(std::round(x2 - x1)), static_cast<int>(std::round(y2 - y1))};
    // SDL places a rectangle by its top edge, which is y2 with y up: on a target 320 high, y2 =
    // 100 gives 220.
    const SDL_Rect target{static_cast<int>(std::round(x1)), static_cast<int>(std::round(getSize().height - y2)),
                          source.w, source.h};
    int flip = SDL_FLIP_NONE;
    if (uRight < uLeft)
        flip |= SDL_FLIP_HORIZONTAL;
    if (vBottom < vTop)
        flip |= SDL_FLIP_VERTICAL;
    const Color4B c = q[0].color;
    SDL_SetTextureBlendMode(device, toSdlBlendMode(blend));
    SDL_SetTextureColorMod(device, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(device, c.a);
    SDL_RenderCopyEx(m_surface->getSdlRenderer(), device, &source, &target, 0.0, nullptr,
                     static_cast<SDL_RendererFlip>(flip));
    // Modulation is state of the device texture, which is kept for later draws, so it goes back to
    // neutral.
    SDL_SetTextureColorMod(device, 255, 255, 255);
    SDL_SetTextureAlphaMod(device, 255);
    return true;
}

// The corners are transformed one by one, so a rotated or skewed rectangle fills correctly.
// Texture coordinates are unused without a texture.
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

// Stores the clip in device pixels, cut to the enclosing one, so a nested clip can only narrow.
// Each push needs a matching popClipRect() to bring the outer clip back.
void Renderer::pushClipRect(const Rect& worldRect)
{
    const float height = getSize().height;
    // Whole device pixels whose centres lie inside the rectangle.
    const float left = std::round(worldRect.getMinX());
    // Rounding an edge follows pixel centres: a left edge at 10.4 gives 10 and keeps the pixel
    // centred at 10.5, while 10.6 gives 11 and leaves it out.
    const float right = std::round(worldRect.getMaxX());
    // The flip swaps the edges: on a target 100 high, world y 20 to 50 becomes device y 50 to 80.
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
        // Rectangles that do not overlap give a zero size and not a negative one; the draw calls
        // test for that and skip.
        device = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    m_clipStack.push_back(device);
    applyClip();
}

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

// An empty result signals failure, so whatever a failed read left in the buffer is cleared.
std::vector<std::uint8_t> Renderer::readPixels()
{
    std::vector<std::uint8_t> rgba;
    if (!m_surface->readPixels(rgba))
    {
        log::warn("render", std::string("cannot read the target's pixels: ") + SDL_GetError());
        rgba.clear();
    }
    return rgba;
}

Image* Renderer::newImage()
{
    const std::vector<std::uint8_t> rgba = readPixels();
    if (rgba.empty())
        return nullptr;
    const Size size = getSize();
    auto* image = Image::create();
    image->initWithRawData(rgba.data(), rgba.size(), static_cast<int>(size.width), static_cast<int>(size.height));
    // This reference belongs to the caller, who has to release it.
    image->retain();
    return image;
}

// Gives this renderer's up-to-date copy of the texture, or null if it has no pixels or no copy can
// be made.
SDL_Texture* Renderer::deviceTexture(const Texture2D& texture)
{
    if (texture.getPixelsWide() <= 0 || texture.getPixelsHigh() <= 0)
        return nullptr;
    Texture2D::DeviceCopy* copy = deviceCopyFor(texture);
    if (copy == nullptr)
        return nullptr;
    // The copy remembers the revision it was filled from, so an unchanged texture is not sent
    // again.
    if (copy->revision != texture.getRevision())
    {
        upload(texture, copy->texture);
        copy->revision = texture.getRevision();
    }
    return copy->texture;
}

// SDL textures belong to one renderer, so each renderer has its own entry in the texture's list.
// The returned pointer points into that vector and is only good until the list changes.
Texture2D::DeviceCopy* Renderer::deviceCopyFor(const Texture2D& texture)
{
    const bool padded = m_surface->needsPaddedTextures();
    // A padded copy is one texel larger each way, so 64x32 is stored as 65x33; the size check
    // below compares against that.
    const int width = texture.getPixelsWide() + (padded ? 1 : 0);
    const int height = texture.getPixelsHigh() + (padded ? 1 : 0);
    std::vector<Texture2D::DeviceCopy>& copies = texture.m_deviceCopies;
    auto it = std::find_if(copies.begin(), copies.end(),
                           [this](const Texture2D::DeviceCopy& copy) { return copy.renderer == this; });
    if (it != copies.end())
    {
        int w = 0;
        int h = 0;
        SDL_QueryTexture(it->texture, nullptr, nullptr, &w, &h);
        if (w == width && h == height)
            return &*it;
        // Re-initialised at another size.
        SDL_DestroyTexture(it->texture);
        copies.erase(it);
    }
    SDL_Texture* created = SDL_CreateTexture(m_surface->getSdlRenderer(), SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STREAMING, width, height);
    if (created == nullptr)
    {
        log::warn("render", std::string("cannot upload a texture: ") + SDL_GetError());
        // A copy of the old size may just have been erased, so the texture must leave the set too,
        // or the destructor would still visit it.
        m_uploaded.erase(&texture);
        return nullptr;
    }
    SDL_SetTextureScaleMode(created, padded ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    copies.push_back(Texture2D::DeviceCopy{this, created, 0});
    m_uploaded.insert(&texture);
    return &copies.back();
}

// Expects a device texture of the size deviceCopyFor() chose and four bytes per pixel in the
// source.
void Renderer::upload(const Texture2D& texture, SDL_Texture* device)
{
    const int width = texture.getPixelsWide();
    const int height = texture.getPixelsHigh();
    const std::vector<std::uint8_t>& pixels = texture.getPixels();
    if (!m_surface->needsPaddedTextures())
    {
        SDL_UpdateTexture(device, nullptr, pixels.data(), width * 4);
        return;
    }
    // The extra column and row repeat the last ones, so SDL's sampling lands on the right texel.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const std::size_t paddedRow = rowBytes + 4;
    // For a 3x2 texture a source row is 12 bytes and a padded row 16, so three rows need 48.
    m_padded.resize(paddedRow * (height + 1));
    for (int y = 0; y <= height; ++y)
    {
        // The loop runs one row past the end, and min() makes that row read the last real one
        // again.
        const std::uint8_t* src = pixels.data() + static_cast<std::size_t>(std::min(y, height - 1)) * rowBytes;
        std::uint8_t* dst = m_padded.data() + static_cast<std::size_t>(y) * paddedRow;
        std::memcpy(dst, src, rowBytes);
        std::memcpy(dst + rowBytes, src + rowBytes - 4, 4);
    }
    SDL_UpdateTexture(device, nullptr, m_padded.data(), static_cast<int>(paddedRow));
}

// Only the address is used, never the texture itself. Afterwards the destructor no longer calls
// into it.
void Renderer::forgetTexture(const Texture2D* texture)
{
    m_uploaded.erase(texture);
}

// Compares the bounding box of the vertices with the target, so it may keep triangles that miss
// the target but does not reject one that reaches it. Needs at least one vertex.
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

// Hands the top of the stack to SDL, so it must run after every change to the stack.
void Renderer::applyClip()
{
    SDL_Renderer* sdl = m_surface->getSdlRenderer();
    if (m_clipStack.empty())
    {
        SDL_RenderSetClipRect(sdl, nullptr);
        return;
    }
    const Rect& clip = m_clipStack.back();
    // The stored edges were rounded in pushClipRect(), so the casts lose nothing.
    const SDL_Rect rect{static_cast<int>(clip.origin.x), static_cast<int>(clip.origin.y),
                        static_cast<int>(clip.size.width), static_cast<int>(clip.size.height)};
    SDL_RenderSetClipRect(sdl, &rect);
}

} // namespace engine
