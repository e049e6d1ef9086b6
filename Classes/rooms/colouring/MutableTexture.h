#pragma once

#include "base/Color.h"
#include "base/Geometry.h"
#include "render/Texture2D.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace game {

/// A texture that keeps its pixels in memory in their own packed format: single pixels are read and
/// written as colours, and apply() uploads the whole buffer again. Pixel (x, y) is element
/// y × width-in-pixels + x; row 0 is the first row in memory.
class MutableTexture : public engine::Texture2D
{
public:
    using Color4B = engine::Color4B;
    using Vec2 = engine::Vec2;
    using Size = engine::Size;

    /// Empty: every pixel operation fails quietly until initWithData. The caller holds one reference.
    MutableTexture() = default;
    ~MutableTexture() override;

    /// Takes `data` (from malloc) as its pixel buffer without copying it, once the base texture has
    /// uploaded it. False, and nothing kept, when the base refuses it.
    bool initWithData(void* data, PixelFormat format, int pixelsWide, int pixelsHigh, const Size& contentSize);

    /// (0, 0, 0, 0) outside the content size or the buffer, for NaN, without data or in an unsupported format.
    Color4B pixelAt(const Vec2& point) const
    {
        int x = 0;
        int y = 0;
        if (!pixelIndex(point, x, y))
            return Color4B(0, 0, 0, 0);
        return readPixel(x, y);
    }
    /// False, nothing written, where pixelAt reads (0, 0, 0, 0) for want of a pixel.
    bool setPixelAt(const Vec2& point, Color4B colour)
    {
        int x = 0;
        int y = 0;
        if (!pixelIndex(point, x, y))
            return false;
        return writePixel(x, y, colour);
    }
    /// Every pixel of the content size; not uploaded.
    void fill(Color4B colour);
    /// Uploads the whole buffer; the dirty flag has no say.
    void apply();

    /// A new texture with one reference for the caller, or null: mutable on a private copy of the pixels,
    /// or a plain texture made from them.
    engine::Texture2D* copyMutable(bool makeMutable);
    engine::Texture2D* copy() { return copyMutable(true); }
    /// The source's pixels at (x, y) written at (x, y) + offset, for every pixel of this content size.
    void copy(const MutableTexture* source, const Vec2& offset);

    /// Restoring lost pixels is not supported; says so in the log.
    void restore();
    /// A malloc'd copy of `length` bytes that the caller owns.
    static void* keepData(const void* data, std::size_t length);
    void Reset_PixelFormat();
    void releaseData(void*) {}
    void Reset_Size() {}

    virtual void* getTexData() { return m_data; }
    /// The old buffer is not released.
    virtual void setTexData(void* data) { m_data = data; }

    bool isDirty() const { return m_dirty; }
    /// For writers that change the buffer through getTexData().
    void markDirty() { m_dirty = true; }
    int getBytesPerPixelCount() const { return m_bytesPerPixel; }

    /// Whole-pixel access without the float tests, for loops that keep to the buffer themselves.
    Color4B readPixel(int x, int y) const;
    bool writePixel(int x, int y, Color4B colour);

private:
    bool pixelIndex(const Vec2& point, int& x, int& y) const
    {
        if (m_data == nullptr)
            return false;
        // Written so that NaN fails every test; the buffer bounds guard a content size larger than it.
        if (!(point.x >= 0.0f && point.y >= 0.0f && point.x < m_contentSize.width && point.y < m_contentSize.height &&
              point.x < static_cast<float>(getPixelsWide()) && point.y < static_cast<float>(getPixelsHigh())))
            return false;
        x = static_cast<int>(point.x);
        y = static_cast<int>(point.y);
        return true;
    }
    static int bytesPerPixelOf(PixelFormat format, int unchanged);

    void* m_data = nullptr;
    Size m_contentSize;
    PixelFormat m_pixelFormat = PixelFormat::NONE;
    int m_bytesPerPixel = 0;
    bool m_dirty = false;
};

} // namespace game
