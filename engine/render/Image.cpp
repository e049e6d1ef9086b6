/*
 * Turns encoded or raw bytes into one tightly packed RGBA buffer, and writes that buffer back out
 * as PNG. A file load passes through the in-memory loader, which hands PNG data to the PNG codec
 * and anything else to SDL_image followed by a surface conversion. The loaders assign the members
 * only after their last check has passed, so a failed load leaves the earlier pixels, size and
 * flags in place.
 */
#include "render/Image.h"

#include "base/Log.h"
#include "render/detail/PngCodec.h"
#include "render/detail/ResourceFiles.h"
#include "render/detail/SdlHandles.h"

#include <SDL_image.h>

#include <cstring>

namespace engine {

namespace {

// Alpha can come from the pixel format, from a colour key, or from a palette entry whose alpha is
// below 255.
bool hasAlphaChannel(SDL_Surface& surface)
{
    if (SDL_ISPIXELFORMAT_ALPHA(surface.format->format) || SDL_HasColorKey(&surface) == SDL_TRUE)
        return true;
    const SDL_Palette* palette = surface.format->palette;
    if (palette == nullptr)
        return false;
    for (int i = 0; i < palette->ncolors; ++i)
        if (palette->colors[i].a != 255)
            return true;
    return false;
}

} // namespace

Image* Image::create()
{
    auto* image = new Image();
    image->autorelease();
    return image;
}

bool Image::initWithImageFile(const std::string& path)
{
    const std::string fullPath = detail::findFile(path);
    if (fullPath.empty())
    {
        log::warn("render", "Image: cannot find \"" + path + "\"");
        return false;
    }
    const Bytes bytes = detail::readFile(fullPath);
    if (bytes.empty() || !initWithImageData(bytes.data(), bytes.size()))
    {
        log::warn("render", "Image: cannot read \"" + path + "\"");
        return false;
    }
    return true;
}

bool Image::initWithImageData(const unsigned char* data, std::size_t length)
{
    if (data == nullptr || length == 0)
        return false;
    if (detail::PngCodec::isPng(data, length))
    {
        // Decoded straight into RGBA: no intermediate surface to convert and copy.
        detail::PngCodec::Decoded decoded;
        if (!detail::PngCodec::decode(data, length, decoded))
            return false;
        m_pixels = std::move(decoded.rgba);
        m_width = decoded.width;
        m_height = decoded.height;
        m_hasAlpha = decoded.hasAlpha;
        m_premultiplied = false;
        return true;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(length));
    // The 1 makes SDL_image close the stream, on failure too, so it must not be closed again here.
    detail::SurfacePtr loaded(IMG_Load_RW(stream, 1));
    if (!loaded)
        return false;
    // RGBA32 means the bytes lie in memory as R, G, B, A on either endianness, the order getPixel
    // reads.
    detail::SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba)
        return false;
    const int width = rgba->w;
    const int height = rgba->h;
    Bytes pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height * 4);
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < height; ++y)
    {
        // Copied row by row because pitch may exceed width × 4, and that padding must not reach
        // the packed buffer.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        pixels.insert(pixels.end(), row, row + static_cast<std::size_t>(width) * 4);
    }
    SDL_UnlockSurface(rgba.get());
    m_pixels = std::move(pixels);
    m_width = width;
    m_height = height;
    // Asks the surface as loaded, since the converted one has an alpha channel whatever the source
    // had.
    m_hasAlpha = hasAlphaChannel(*loaded);
    m_premultiplied = false;
    return true;
}

bool Image::initWithRawData(const unsigned char* data, std::size_t length, int width, int height, int bitsPerComponent,
                            bool preMultiplied)
{
    // A negative size counts as 0 here, so the cast cannot wrap it into a huge number. A 16 × 16
    // image needs 1024 bytes; input beyond that is ignored.
    const std::size_t needed = static_cast<std::size_t>(width > 0 ? width : 0) * (height > 0 ? height : 0) * 4;
    if (data == nullptr || width <= 0 || height <= 0 || bitsPerComponent != 8 || length < needed)
    {
        log::warn("render", "Image: raw data needs width × height RGBA8888 pixels");
        return false;
    }
    m_pixels.assign(data, data + needed);
    m_width = width;
    m_height = height;
    m_hasAlpha = true;
    m_premultiplied = preMultiplied;
    return true;
}

Bytes Image::releasePixels()
{
    m_width = 0;
    m_height = 0;
    return std::move(m_pixels);
}

Color4B Image::getPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return Color4B(0, 0, 0, 0);
    // In an image 10 pixels wide, (3, 2) is pixel 23, at byte 92.
    const std::uint8_t* p = m_pixels.data() + (static_cast<std::size_t>(y) * m_width + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

bool Image::saveToFile(const std::string& path, bool isToRGB) const
{
    if (m_pixels.empty())
    {
        log::warn("render", "Image: nothing to save to \"" + path + "\"");
        return false;
    }
    std::string error;
    if (!detail::PngCodec::write(path, m_pixels.data(), m_width, m_height, isToRGB, error))
    {
        log::warn("render", "Image: cannot write \"" + path + "\": " + error);
        return false;
    }
    return true;
}

} // namespace engine
