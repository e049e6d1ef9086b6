/*
 * Keeps a malloc'd pixel buffer beside the uploaded texture and converts between its packed format
 * and 8-bit colours. Edits go through writePixel(), which changes memory and sets the dirty flag;
 * nothing shows on screen until apply() sends the buffer up. The buffer has one owner:
 * initWithData() takes it over on success, and the destructor frees it. Loops run over the content
 * size, while indexing uses the width in pixels, and the two may differ.
 */
#include "rooms/colouring/MutableTexture.h"

#include "base/Log.h"
#include "core/GameLog.h"

#include <cstdlib>

namespace game {

namespace {

// Copying the bytes avoids an unaligned or wrongly typed read through a cast pointer. The word is
// in the machine's own byte order, as in storeWord().
std::uint16_t loadWord(const std::uint8_t* p)
{
    std::uint16_t word = 0;
    std::memcpy(&word, p, sizeof word);
    return word;
}

void storeWord(std::uint8_t* p, std::uint16_t word)
{
    std::memcpy(p, &word, sizeof word);
}

// A plain texture the caller owns outright, not autoreleased.
class OwnedTexture : public engine::Texture2D
{
public:
    OwnedTexture() = default;
};

std::uint8_t byte(unsigned v)
{
    return static_cast<std::uint8_t>(v & 0xFFu);
}

} // namespace

MutableTexture::~MutableTexture()
{
    std::free(m_data);
}

// Hands back `unchanged` for a format it does not know. apply() passes 0 to detect such a format,
// while the other callers pass the current count to keep it.
int MutableTexture::bytesPerPixelOf(PixelFormat format, int unchanged)
{
    switch (format)
    {
    case PixelFormat::RGBA8888:
        return 4;
    case PixelFormat::RGBA4444:
    case PixelFormat::RGB5A1:
    case PixelFormat::RGB565:
        return 2;
    case PixelFormat::A8:
        return 1;
    default:
        return unchanged;
    }
}

bool MutableTexture::initWithData(void* data, PixelFormat format, int pixelsWide, int pixelsHigh,
                                  const Size& contentSize)
{
    const int baseBytes = engine::Texture2D::getBytesPerPixel(format);
    // The sign test comes before the cast, since a negative size would turn into a huge unsigned
    // length.
    const std::size_t length =
        pixelsWide > 0 && pixelsHigh > 0 ? static_cast<std::size_t>(pixelsWide) * pixelsHigh * baseBytes : 0;
    // The base goes first, so a refusal leaves the members here untouched and `data` still belongs
    // to the caller, who must free it.
    if (!engine::Texture2D::initWithData(data, length, format, pixelsWide, pixelsHigh, contentSize))
        return false;
    m_bytesPerPixel = bytesPerPixelOf(format, m_bytesPerPixel);
    // Passing the buffer already held is allowed: it is kept, where freeing it would leave
    // `m_data` dangling.
    if (m_data != data)
        std::free(m_data);
    m_data = data;
    m_contentSize = contentSize;
    m_pixelFormat = format;
    return true;
}

// Does no bounds or null check; callers must stay inside the buffer, as pixelAt() does through
// pixelIndex(). In a texture 100 pixels wide, (5, 2) is element 205, which starts at byte 820 in
// RGBA8888 and at byte 410 in a 16-bit format.
MutableTexture::Color4B MutableTexture::readPixel(int x, int y) const
{
    const std::size_t index = static_cast<std::size_t>(y) * getPixelsWide() + x;
    const auto* bytes = static_cast<const std::uint8_t*>(m_data);
    switch (getPixelFormat())
    {
    case PixelFormat::RGBA8888:
    {
        const std::uint8_t* p = bytes + index * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    }
    case PixelFormat::RGBA4444:
    {
        const unsigned w = loadWord(bytes + index * 2);
        // Multiplying by 17 spreads 0–15 over the full range: 15 becomes 255 and 12 becomes 204.
        return Color4B(byte(((w >> 12) & 0xF) * 17), byte(((w >> 8) & 0xF) * 17), byte(((w >> 4) & 0xF) * 17),
                       byte((w & 0xF) * 17));
    }
    case PixelFormat::RGB5A1:
    {
        const unsigned w = loadWord(bytes + index * 2);
        // Shifting leaves the low bits zero, so a full channel of 31 reads as 248, not 255. Code
        // that compares colours must expect a written 255 to come back as 248.
        return Color4B(byte(((w >> 11) & 0x1F) << 3), byte(((w >> 6) & 0x1F) << 3), byte(((w >> 1) & 0x1F) << 3),
                       (w & 1) != 0 ? 255 : 0);
    }
    case PixelFormat::RGB565:
    {
        const unsigned w = loadWord(bytes + index * 2);
        // Green has six bits, so its maximum of 63 reads as 252. The format holds no alpha, and
        // the pixel reads as opaque.
        return Color4B(byte(((w >> 11) & 0x1F) << 3), byte(((w >> 5) & 0x3F) << 2), byte((w & 0x1F) << 3), 255);
    }
    case PixelFormat::A8:
        return Color4B(255, 255, 255, bytes[index]);
    default:
        return Color4B(0, 0, 0, 0);
    }
}

// Has the same preconditions as readPixel(). Packed formats drop the low bits: in RGBA4444 a
// channel of 200 is stored as 12 and reads back as 204.
bool MutableTexture::writePixel(int x, int y, Color4B c)
{
    const std::size_t index = static_cast<std::size_t>(y) * getPixelsWide() + x;
    auto* bytes = static_cast<std::uint8_t*>(m_data);
    m_dirty = true;
    switch (getPixelFormat())
    {
    case PixelFormat::RGBA8888:
    {
        std::uint8_t* p = bytes + index * 4;
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
        return true;
    }
    case PixelFormat::RGBA4444:
        storeWord(bytes + index * 2,
                  static_cast<std::uint16_t>((c.r >> 4) << 12 | (c.g >> 4) << 8 | (c.b >> 4) << 4 | (c.a >> 4)));
        return true;
    case PixelFormat::RGB5A1:
        // Alpha has a single bit, and any value but 0 sets it, so an alpha of 1 reads back as 255.
        storeWord(bytes + index * 2, static_cast<std::uint16_t>((c.r >> 3) << 11 | (c.g >> 3) << 6 | (c.b >> 3) << 1 |
                                                                (c.a != 0 ? 1 : 0)));
        return true;
    case PixelFormat::RGB565:
        storeWord(bytes + index * 2, static_cast<std::uint16_t>((c.r >> 3) << 11 | (c.g >> 2) << 5 | (c.b >> 3)));
        return true;
    case PixelFormat::A8:
        // Only alpha is stored; the other three channels are dropped and read back as 255.
        bytes[index] = c.a;
        return true;
    default:
        m_dirty = false;
        return false;
    }
}

// A fractional content size is covered to its end: a width of 10.5 visits x from 0 to 10.
// Positions beyond the buffer are refused by setPixelAt() and skipped.
void MutableTexture::fill(Color4B colour)
{
    for (int y = 0; static_cast<float>(y) < m_contentSize.height; ++y)
        for (int x = 0; static_cast<float>(x) < m_contentSize.width; ++x)
            setPixelAt(Vec2(static_cast<float>(x), static_cast<float>(y)), colour);
}

void MutableTexture::apply()
{
    if (m_data == nullptr)
        return;
    if (bytesPerPixelOf(getPixelFormat(), 0) == 0)
    {
        engine::log::error(kLogTag, std::string("Assert failed: NYI: unsupported pixel format ") +
                                        getFormatName(getPixelFormat()) + " in MutableTexture::apply");
        return;
    }
    // Rows are packed without padding whatever the width: the base reads width × bytes per pixel a row.
    updateWithData(m_data, 0, 0, getPixelsWide(), getPixelsHigh());
    m_dirty = false;
}

engine::Texture2D* MutableTexture::copyMutable(bool makeMutable)
{
    if (m_data == nullptr)
        return nullptr;
    // The plain texture is made from the buffer in memory, so it includes edits that apply() has
    // not uploaded yet.
    if (!makeMutable)
    {
        auto* plain = new OwnedTexture();
        const std::size_t length = static_cast<std::size_t>(getPixelsWide()) * getPixelsHigh() *
                                   engine::Texture2D::getBytesPerPixel(getPixelFormat());
        if (!plain->initWithData(m_data, length, getPixelFormat(), getPixelsWide(), getPixelsHigh(), m_contentSize))
        {
            // The new object holds one reference, so releasing it here destroys it.
            plain->release();
            return nullptr;
        }
        return plain;
    }
    const std::size_t length = static_cast<std::size_t>(getPixelsWide()) * getPixelsHigh() * m_bytesPerPixel;
    // The copy needs its own pixels, because each MutableTexture frees its buffer in the
    // destructor.
    void* pixels = keepData(m_data, length);
    auto* copy = new MutableTexture();
    if (pixels == nullptr ||
        !copy->initWithData(pixels, getPixelFormat(), getPixelsWide(), getPixelsHigh(), m_contentSize))
    {
        // initWithData() takes the buffer only on success, so after a refusal it must be freed
        // here. If keepData() returned null, the call does nothing.
        std::free(pixels);
        copy->release();
        return nullptr;
    }
    return copy;
}

// The loop covers this texture's size, not the source's. With an offset of (10, 0), source pixel
// (0, 0) lands on (10, 0), columns 0 to 9 stay as they are, and targets past the edge are skipped.
// Where the source has no pixel, or is null, transparent black is written over the target.
void MutableTexture::copy(const MutableTexture* source, const Vec2& offset)
{
    for (int y = 0; static_cast<float>(y) < m_contentSize.height; ++y)
        for (int x = 0; static_cast<float>(x) < m_contentSize.width; ++x)
        {
            const Vec2 from(static_cast<float>(x), static_cast<float>(y));
            const Color4B colour = source != nullptr ? source->pixelAt(from) : Color4B(0, 0, 0, 0);
            setPixelAt(Vec2(from.x + offset.x, from.y + offset.y), colour);
        }
}

void MutableTexture::restore()
{
    engine::log::error(kLogTag, "Assert failed: MutableTexture::restore was disabled");
}

// Uses malloc because the result may become a texture's buffer, which is released with free. Null
// means empty input or a failed allocation.
void* MutableTexture::keepData(const void* data, std::size_t length)
{
    if (data == nullptr || length == 0)
        return nullptr;
    void* copy = std::malloc(length);
    if (copy != nullptr)
        std::memcpy(copy, data, length);
    return copy;
}

// Works from the format kept by the last successful initWithData(). Before that the format is
// NONE, so the count stays as it is.
void MutableTexture::Reset_PixelFormat()
{
    m_bytesPerPixel = bytesPerPixelOf(m_pixelFormat, m_bytesPerPixel);
}

} // namespace game
