/*
 * Keeps a picture on the CPU as RGBA8888 and converts other supported layouts to it on the way in.
 * initWithImage goes through initWithData, which copies RGBA8888 directly and leaves other formats
 * to updateWithData and its per-pixel convertPixel; initWithRgba takes over a finished buffer
 * instead. Each successful change raises m_revision, by which holders of derived pixels notice
 * that theirs are stale. Copies uploaded to renderers sit in m_deviceCopies and are destroyed
 * either with the texture or, through dropDeviceCopy, ahead of their renderer.
 */
#include "render/Texture2D.h"

#include "base/Log.h"
#include "render/Image.h"
#include "render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Repeats the bits to fill the byte, so both ends of the range are exact: 0xF becomes 0xFF and 0xA
// becomes 0xAA. A plain shift would leave full white at 0xF0.
std::uint8_t expand4(unsigned v)
{
    return static_cast<std::uint8_t>((v << 4) | v);
}
std::uint8_t expand5(unsigned v)
{
    // The top three bits fill the gap: 31 gives 248 | 7 = 255, and 16 gives 128 | 4 = 132.
    return static_cast<std::uint8_t>((v << 3) | (v >> 2));
}
std::uint8_t expand6(unsigned v)
{
    // Six bits need only two more: 63 gives 252 | 3 = 255, and 32 gives 128 | 2 = 130.
    return static_cast<std::uint8_t>((v << 2) | (v >> 4));
}

// One pixel of `format` at `src` to RGBA8888 at `dst`.
void convertPixel(Texture2D::PixelFormat format, const std::uint8_t* src, std::uint8_t* dst)
{
    using Format = Texture2D::PixelFormat;
    std::uint16_t word = 0;
    // The source may start at an odd address, so the 16-bit word is copied out with memcpy rather
    // than read through a cast pointer. It is in the machine's own byte order.
    if (Texture2D::getBytesPerPixel(format) == 2)
        std::memcpy(&word, src, sizeof word);
    switch (format)
    {
    case Format::RGBA8888:
        std::memcpy(dst, src, 4);
        return;
    case Format::RGB888:
        dst[0] = src[0];
        dst[1] = src[1];
        dst[2] = src[2];
        dst[3] = 255;
        return;
    case Format::RGBA4444:
        dst[0] = expand4((word >> 12) & 0xF);
        dst[1] = expand4((word >> 8) & 0xF);
        dst[2] = expand4((word >> 4) & 0xF);
        dst[3] = expand4(word & 0xF);
        return;
    case Format::RGB5A1:
        dst[0] = expand5((word >> 11) & 0x1F);
        dst[1] = expand5((word >> 6) & 0x1F);
        dst[2] = expand5((word >> 1) & 0x1F);
        // A single alpha bit means fully opaque or fully transparent, with nothing between.
        dst[3] = (word & 1) != 0 ? 255 : 0;
        return;
    case Format::RGB565:
        dst[0] = expand5((word >> 11) & 0x1F);
        dst[1] = expand6((word >> 5) & 0x3F);
        dst[2] = expand5(word & 0x1F);
        dst[3] = 255;
        return;
    case Format::A8:
        // The colour is white so that only the coverage in the alpha channel shapes what is drawn.
        dst[0] = dst[1] = dst[2] = 255;
        dst[3] = src[0];
        return;
    default:
        return;
    }
}

} // namespace

Texture2D* Texture2D::create()
{
    auto* texture = new Texture2D();
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D()
{
    // Each renderer is told to forget the texture before its SDL textures go. This calls through
    // copy.renderer, so a renderer that ends first must have removed its entry with
    // dropDeviceCopy.
    for (const DeviceCopy& copy : m_deviceCopies)
    {
        copy.renderer->forgetTexture(this);
        if (copy.texture != nullptr)
            SDL_DestroyTexture(copy.texture);
        if (copy.inverted != nullptr)
            SDL_DestroyTexture(copy.inverted);
    }
}

bool Texture2D::initWithImage(const Image* image)
{
    if (image == nullptr || image->getWidth() <= 0 || image->getHeight() <= 0)
    {
        log::warn("render", "Texture2D: no image to initialise from");
        return false;
    }
    // For images the content size in points equals the pixel size.
    const Size size(static_cast<float>(image->getWidth()), static_cast<float>(image->getHeight()));
    return initWithData(image->getData(), image->getDataLen(), PixelFormat::RGBA8888, image->getWidth(),
                        image->getHeight(), size);
}

bool Texture2D::initWithData(const void* data, std::size_t dataLength, PixelFormat format, int pixelsWide,
                             int pixelsHigh, const Size& contentSize)
{
    const int bytesPerPixel = getBytesPerPixel(format);
    if (bytesPerPixel == 0)
    {
        log::warn("render", std::string("Texture2D: unsupported pixel format ") + getFormatName(format));
        return false;
    }
    if (data == nullptr || pixelsWide <= 0 || pixelsHigh <= 0)
    {
        log::warn("render", "Texture2D: no pixels or bad size");
        return false;
    }
    // The cast on the first factor makes the whole product size_t instead of int. A 100 × 50
    // RGB565 picture needs 100 * 50 * 2 = 10000 bytes; surplus input is ignored.
    const std::size_t needed = static_cast<std::size_t>(pixelsWide) * pixelsHigh * bytesPerPixel;
    if (dataLength < needed)
    {
        log::warn("render", "Texture2D: " + std::to_string(dataLength) + " bytes for " + std::to_string(needed));
        return false;
    }
    // All checks lie above, so a refused call leaves the old picture intact. These fields must be
    // set before updateWithData runs, since it takes its bounds, row length and source format from
    // them.
    m_width = pixelsWide;
    m_height = pixelsHigh;
    m_contentSize = contentSize;
    m_format = format;
    if (format == PixelFormat::RGBA8888)
    {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        m_pixels.assign(bytes, bytes + needed);
        ++m_revision;
        return true;
    }
    // Every pixel is converted into place below.
    m_pixels.clear();
    // Four bytes per pixel whatever the source format: the 10000 bytes of a 100 × 50 RGB565
    // picture become 20000 here. updateWithData writes into this buffer and does not grow it, and
    // it also raises the revision.
    m_pixels.resize(static_cast<std::size_t>(pixelsWide) * pixelsHigh * 4);
    return updateWithData(data, 0, 0, pixelsWide, pixelsHigh);
}

bool Texture2D::initWithRgba(Bytes pixels, int pixelsWide, int pixelsHigh)
{
    if (pixelsWide <= 0 || pixelsHigh <= 0 || pixels.size() < static_cast<std::size_t>(pixelsWide) * pixelsHigh * 4)
    {
        log::warn("render", "Texture2D: no pixels or bad size");
        return false;
    }
    // Cuts off surplus bytes, so that m_pixels holds exactly width × height × 4 bytes as it does
    // after initWithData.
    pixels.resize(static_cast<std::size_t>(pixelsWide) * pixelsHigh * 4);
    m_pixels = std::move(pixels);
    m_width = pixelsWide;
    m_height = pixelsHigh;
    m_contentSize = Size(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh));
    m_format = PixelFormat::RGBA8888;
    ++m_revision;
    return true;
}

bool Texture2D::updateWithData(const void* data, int offsetX, int offsetY, int width, int height)
{
    const int bytesPerPixel = getBytesPerPixel(m_format);
    // The rectangle must lie wholly inside the texture; nothing is clipped. A texture that was
    // never initialised has format NONE, thus 0 bytes per pixel, and is refused here too.
    if (data == nullptr || bytesPerPixel == 0 || width <= 0 || height <= 0 || offsetX < 0 || offsetY < 0 ||
        offsetX + width > m_width || offsetY + height > m_height)
    {
        log::warn("render", "Texture2D: update outside the texture or without pixels");
        return false;
    }
    const auto* src = static_cast<const std::uint8_t*>(data);
    for (int y = 0; y < height; ++y)
    {
        // Rows of the target are m_width pixels apart, while the source is packed without padding.
        // In a texture 100 wide, offset (10, 5) and y = 2 give (7 * 100 + 10) * 4 = byte 2840.
        std::uint8_t* dst = m_pixels.data() + (static_cast<std::size_t>(offsetY + y) * m_width + offsetX) * 4;
        if (m_format == PixelFormat::RGBA8888)
        {
            // Whole canvases are uploaded every stroke; a row copy keeps that cheap.
            std::memcpy(dst, src, static_cast<std::size_t>(width) * 4);
            src += static_cast<std::size_t>(width) * 4;
            continue;
        }
        for (int x = 0; x < width; ++x, src += bytesPerPixel, dst += 4)
            convertPixel(m_format, src, dst);
    }
    // Raised once per call, after the last row, so one update counts as one change.
    ++m_revision;
    return true;
}

Size Texture2D::getContentSizeInPixels() const
{
    return Size(static_cast<float>(m_width), static_cast<float>(m_height));
}

int Texture2D::getBytesPerPixel(PixelFormat format)
{
    switch (format)
    {
    case PixelFormat::RGBA8888:
        return 4;
    case PixelFormat::RGB888:
        return 3;
    case PixelFormat::RGBA4444:
    case PixelFormat::RGB5A1:
    case PixelFormat::RGB565:
        return 2;
    case PixelFormat::A8:
        return 1;
    // 0 marks a format that cannot be converted; initWithData and updateWithData test for it. A
    // newly supported format needs a case here and in convertPixel.
    default:
        return 0;
    }
}

const char* Texture2D::getFormatName(PixelFormat format)
{
    switch (format)
    {
    case PixelFormat::AUTO:
        return "AUTO";
    case PixelFormat::RGBA8888:
        return "RGBA8888";
    case PixelFormat::RGB888:
        return "RGB888";
    case PixelFormat::RGBA4444:
        return "RGBA4444";
    case PixelFormat::RGB5A1:
        return "RGB5A1";
    case PixelFormat::RGB565:
        return "RGB565";
    case PixelFormat::A8:
        return "A8";
    case PixelFormat::I8:
        return "I8";
    case PixelFormat::AI88:
        return "AI88";
    case PixelFormat::NONE:
        return "NONE";
    }
    // Reached only by a value outside the enumeration, as each enumerator has its case above.
    return "?";
}

std::string Texture2D::getDescription() const
{
    return "Texture2D " + std::to_string(m_width) + "x" + std::to_string(m_height) + " " + getFormatName(m_format);
}

// Does not call back into the renderer, unlike the destructor. Once the entry is gone, the
// destructor no longer touches that renderer. SDL_DestroyRenderer frees a renderer's textures
// itself, so this belongs before it. It can be const because m_deviceCopies is mutable.
void Texture2D::dropDeviceCopy(const Renderer* renderer) const
{
    auto it = std::find_if(m_deviceCopies.begin(), m_deviceCopies.end(),
                           [renderer](const DeviceCopy& copy) { return copy.renderer == renderer; });
    if (it == m_deviceCopies.end())
        return;
    if (it->texture != nullptr)
        SDL_DestroyTexture(it->texture);
    if (it->inverted != nullptr)
        SDL_DestroyTexture(it->inverted);
    m_deviceCopies.erase(it);
}

} // namespace engine
