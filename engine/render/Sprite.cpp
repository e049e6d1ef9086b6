/*
 * Keeps a texture, a rectangle of it and a trimming offset, and turns them into one textured quad
 * for the renderer. The init functions end in the three-argument initWithTexture, and later
 * changes of picture go through setTexture and setTextureRect. On drawing, getLocalQuad builds the
 * corners, the node transform moves them, and getTextureToDraw picks the plain or the recoloured
 * texture. Recolouring is lazy: setters only raise m_recolorDirty, and the next request for the
 * texture rebuilds the copy.
 */
#include "render/Sprite.h"

#include "base/Log.h"
#include "render/Renderer.h"
#include "render/SpriteFrame.h"
#include "render/SpriteFrameCache.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"

#include <algorithm>

namespace engine {

namespace {

// Dereferences the texture, so callers check for null first.
Rect wholeTexture(const Texture2D* texture)
{
    return Rect(Vec2::ZERO, texture->getContentSize());
}

} // namespace

Sprite::Sprite()
{
    m_anchorPoint = Vec2(0.5f, 0.5f);
}

Sprite::~Sprite() = default;

Sprite* Sprite::create()
{
    return autoreleasedIfInitialised(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& filename)
{
    return autoreleasedIfInitialised(new Sprite(), [&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect)
{
    return autoreleasedIfInitialised(new Sprite(), [&](Sprite* s) { return s->initWithFile(filename, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return autoreleasedIfInitialised(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    return autoreleasedIfInitialised(new Sprite(),
                                     [&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return autoreleasedIfInitialised(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    return autoreleasedIfInitialised(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

bool Sprite::init()
{
    // A null texture is accepted here, unlike in the one-argument initWithTexture, which refuses
    // it.
    return initWithTexture(nullptr, Rect::ZERO, false);
}

bool Sprite::initWithFile(const std::string& filename)
{
    Texture2D* texture = TextureCache::getInstance().addImageQuietly(filename);
    if (texture == nullptr)
    {
        log::warn("render", "Invalid filename for sprite: \"" + filename + "\"");
        return false;
    }
    return initWithTexture(texture, wholeTexture(texture));
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect)
{
    Texture2D* texture = TextureCache::getInstance().addImageQuietly(filename);
    if (texture == nullptr)
    {
        log::warn("render", "Invalid filename for sprite: \"" + filename + "\"");
        return false;
    }
    return initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    if (texture == nullptr)
    {
        log::warn("render", "Invalid texture for sprite");
        return false;
    }
    return initWithTexture(texture, wholeTexture(texture));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect)
{
    return initWithTexture(texture, rect, false);
}

// Resets flips and frame offset, so a sprite initialised again starts unmirrored and centred;
// blend function and colour matrix are kept. The content size becomes the rect's size until a
// frame supplies an untrimmed one.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    m_texture.reset(texture);
    m_flippedX = false;
    m_flippedY = false;
    m_frameOffset = Vec2::ZERO;
    setTextureRect(rect, rotated, rect.size);
    m_recolorDirty = true;
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (frame == nullptr || frame->getTexture() == nullptr)
    {
        log::warn("render", "Invalid spriteFrame for sprite");
        return false;
    }
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated()))
        return false;
    // The init above has set texture and rect but left a zero offset and the trimmed size; this
    // adds the frame's trimming offset and original size.
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (frame == nullptr)
    {
        log::warn("render", "Invalid spriteFrameName: " + name);
        return false;
    }
    return initWithSpriteFrame(frame);
}

void Sprite::setTexture(Texture2D* texture)
{
    // Setting the same texture again leaves the rect and the recoloured copy untouched.
    if (texture == m_texture)
        return;
    m_texture.reset(texture);
    m_recolorDirty = true;
    // Only a rect empty in both directions is replaced. An existing rect survives a change of
    // texture, and also a change to null, after which the sprite draws that rect as plain colour.
    if (texture != nullptr && m_rect.size.width <= 0 && m_rect.size.height <= 0)
        setTextureRect(wholeTexture(texture));
}

void Sprite::setTexture(const std::string& filename)
{
    Texture2D* texture = TextureCache::getInstance().addImageQuietly(filename);
    if (texture == nullptr)
    {
        log::warn("render", "Invalid filename for sprite: \"" + filename + "\"");
        return;
    }
    setTexture(texture);
}

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    m_rect = rect;
    m_rectRotated = rotated;
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (frame == nullptr)
        return;
    // The texture goes first: on a sprite with an empty rect, setTexture takes the whole texture
    // as its rect, which would overwrite the frame's rect if it ran last.
    setTexture(frame->getTexture());
    m_frameOffset = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (frame == nullptr)
    {
        log::warn("render", "Invalid spriteFrameName: " + name);
        return;
    }
    setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const
{
    // The content size serves as the frame's original size. A sprite without a texture gives
    // nullptr, as createWithTexture does for a null texture.
    return SpriteFrame::createWithTexture(m_texture.get(), m_rect, m_rectRotated, m_frameOffset, m_contentSize);
}

// The original size is not compared, so two frames that differ only in it both count as displayed.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const
{
    return frame != nullptr && frame->getTexture() == m_texture && frame->getRect().equals(m_rect) &&
           frame->isRotated() == m_rectRotated && frame->getOffset() == m_frameOffset;
}

void Sprite::setColorMatrix(const std::array<float, 9>& matrix, float alphaFactor)
{
    // Repeating the current values, for example once per frame, keeps the cached pixels instead of
    // recolouring again.
    if (m_hasColorMatrix && matrix == m_colorMatrix && alphaFactor == m_alphaFactor)
        return;
    m_hasColorMatrix = true;
    m_colorMatrix = matrix;
    m_alphaFactor = alphaFactor;
    m_recolorDirty = true;
}

void Sprite::clearColorMatrix()
{
    // The matrix values stay readable, but with the flag down the next setColorMatrix takes effect
    // even when given the same values.
    m_hasColorMatrix = false;
    m_recolored.reset();
    m_recoloredFrom = nullptr;
    m_recolorDirty = true;
}

std::array<Vertex, 4> Sprite::getLocalQuad() const
{
    // The trimmed rectangle sits at the frame offset from the centre of the untrimmed content.
    Vec2 offset = m_frameOffset;
    // The offset is mirrored too, so trimmed content flips about the centre of the untrimmed
    // picture and not about its own.
    if (m_flippedX)
        offset.x = -offset.x;
    if (m_flippedY)
        offset.y = -offset.y;
    // Content 100 wide, rect 60 wide and offset 5 give x1 = 5 + 20 = 25 and x2 = 85. Flipped, the
    // offset is -5 and the quad spans 15 to 75, the mirror image within 0 to 100.
    const float x1 = offset.x + (m_contentSize.width - m_rect.size.width) * 0.5f;
    const float y1 = offset.y + (m_contentSize.height - m_rect.size.height) * 0.5f;
    const float x2 = x1 + m_rect.size.width;
    const float y2 = y1 + m_rect.size.height;

    // Texture coordinate of a point of the picture, u from its left, v from its top.
    const float texWidth = m_texture != nullptr ? static_cast<float>(m_texture->getPixelsWide()) : 1.0f;
    const float texHeight = m_texture != nullptr ? static_cast<float>(m_texture->getPixelsHigh()) : 1.0f;
    auto uvAt = [&](float u, float v) {
        if (m_flippedX)
            u = 1.0f - u;
        if (m_flippedY)
            v = 1.0f - v;
        // The rect's size is that of the upright picture, so a rotated one covers height × width
        // texels. With origin (10, 20) and size 30 × 40, the picture's top-left is read at texel
        // (50, 20), the top-right corner of the stored area.
        if (m_rectRotated)
            return Vec2((m_rect.origin.x + m_rect.size.height * (1.0f - v)) / texWidth,
                        (m_rect.origin.y + m_rect.size.width * u) / texHeight);
        return Vec2((m_rect.origin.x + m_rect.size.width * u) / texWidth,
                    (m_rect.origin.y + m_rect.size.height * v) / texHeight);
    };
    const Color4B white(255, 255, 255, 255);
    // Positions run upwards while v runs downwards, so the bottom corners take v = 1.
    return {Vertex{Vec2(x1, y1), uvAt(0, 1), white}, Vertex{Vec2(x2, y1), uvAt(1, 1), white},
            Vertex{Vec2(x1, y2), uvAt(0, 0), white}, Vertex{Vec2(x2, y2), uvAt(1, 0), white}};
}

const Texture2D* Sprite::getTextureToDraw()
{
    // Without a matrix, a texture or readable pixels there is nothing to recolour, and the plain
    // texture (possibly null) is used.
    if (!m_hasColorMatrix || m_texture == nullptr || m_texture->getPixels().empty())
        return m_texture.get();
    // The revision check catches pixels changed inside the same texture object, which no setter of
    // the sprite sees.
    if (m_recolorDirty || m_recolored == nullptr || m_recoloredFrom != m_texture ||
        m_recoloredRevision != m_texture->getRevision())
        recolor();
    return m_recolored.get();
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform)
{
    if (m_rect.size.width <= 0 || m_rect.size.height <= 0)
        return;
    std::array<Vertex, 4> quad = getLocalQuad();
    Color4B color(255, 255, 255, 255);
    // With a matrix set the vertices stay white, so the recoloured texels are not tinted a second
    // time.
    if (!m_hasColorMatrix)
    {
        const Color3B tint = getDisplayedColor();
        color = Color4B(tint.r, tint.g, tint.b, getDisplayedOpacity());
    }
    for (Vertex& v : quad)
    {
        v.position = transform.apply(v.position);
        v.color = color;
    }
    renderer.drawQuad(getTextureToDraw(), quad, m_blend);
}

// Works on the whole texture, not just the rect, so changing the rect needs no new pass. Reads
// four bytes per texel, alpha last, and needs a non-null m_texture, which getTextureToDraw
// ensures.
void Sprite::recolor()
{
    const Bytes& source = m_texture->getPixels();
    Bytes out(source.size());
    const std::array<float, 9>& m = m_colorMatrix;
    for (std::size_t i = 0; i + 3 < source.size(); i += 4)
    {
        const float a = source[i + 3] / 255.0f;
        const float r = source[i] / 255.0f * a;
        const float g = source[i + 1] / 255.0f * a;
        const float b = source[i + 2] / 255.0f * a;
        const float alpha = std::clamp(a * m_alphaFactor, 0.0f, 1.0f);
        const float premultiplied[3] = {std::clamp(m[0] * r + m[1] * g + m[2] * b, 0.0f, 1.0f),
                                        std::clamp(m[3] * r + m[4] * g + m[5] * b, 0.0f, 1.0f),
                                        std::clamp(m[6] * r + m[7] * g + m[8] * b, 0.0f, 1.0f)};
        // Back to straight alpha, which is what the renderer composites.
        for (int c = 0; c < 3; ++c)
        {
            // Zero alpha would divide by zero, so such texels become black. The cap matters when
            // alpha shrinks more than colour: red 200 at alpha 128 with the identity matrix and
            // factor 0.5 gives 0.394 / 0.251 = 1.57, stored as 255.
            const float straight = alpha > 0.0f ? std::min(1.0f, premultiplied[c] / alpha) : 0.0f;
            out[i + c] = static_cast<std::uint8_t>(straight * 255.0f + 0.5f);
        }
        out[i + 3] = static_cast<std::uint8_t>(alpha * 255.0f + 0.5f);
    }
    // A new texture is made only for the first pass or a new size; otherwise the existing copy is
    // overwritten in place.
    if (m_recolored == nullptr || m_recolored->getPixelsWide() != m_texture->getPixelsWide() ||
        m_recolored->getPixelsHigh() != m_texture->getPixelsHigh())
    {
        m_recolored.reset(Texture2D::create());
        m_recolored->initWithData(out.data(), out.size(), Texture2D::PixelFormat::RGBA8888, m_texture->getPixelsWide(),
                                  m_texture->getPixelsHigh(), m_texture->getContentSize());
    }
    else
    {
        m_recolored->updateWithData(out.data(), 0, 0, m_texture->getPixelsWide(), m_texture->getPixelsHigh());
    }
    // Kept for comparison only; this pointer does not retain the texture.
    m_recoloredFrom = m_texture.get();
    m_recoloredRevision = m_texture->getRevision();
    m_recolorDirty = false;
}

} // namespace engine
