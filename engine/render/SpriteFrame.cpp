/*
 * Builds sprite frames from an image file or an existing texture, with the shorter overloads
 * filling in the values of an untrimmed, unrotated frame and all of them ending in the longest
 * createWithTexture.
 */
#include "render/SpriteFrame.h"

#include "base/Log.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect)
{
    // Zero offset and an original size equal to the rect's describe a picture with nothing trimmed
    // away.
    return create(filename, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize)
{
    Texture2D* texture = TextureCache::getInstance().addImageQuietly(filename);
    if (texture == nullptr)
    {
        log::warn("render", "SpriteFrame: cannot load \"" + filename + "\"");
        return nullptr;
    }
    return createWithTexture(texture, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize)
{
    if (texture == nullptr)
        return nullptr;
    auto* frame = new SpriteFrame();
    frame->setTexture(texture);
    frame->m_rect = rect;
    frame->m_rotated = rotated;
    frame->m_offset = offset;
    frame->m_originalSize = originalSize;
    // The frame is handed to the autorelease pool, so a caller that keeps it beyond the current
    // pool must retain it.
    frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame() = default;

void SpriteFrame::setTexture(Texture2D* texture)
{
    m_texture.reset(texture);
}

} // namespace engine
