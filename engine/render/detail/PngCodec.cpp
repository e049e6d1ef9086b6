/*
 * Reads PNG from memory and writes it to disk through libpng's simplified png_image calls.
 * Decoding fills a local buffer and moves it out after the last step that can fail, so the
 * caller's result stays untouched on failure.
 */
#include "render/detail/PngCodec.h"

#include <png.h>

#include <cstring>

namespace engine::detail {

bool PngCodec::isPng(const unsigned char* data, std::size_t length)
{
    // png_sig_cmp reads eight bytes, so the null and length tests have to come first.
    return data != nullptr && length >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

bool PngCodec::decode(const unsigned char* data, std::size_t length, Decoded& out)
{
    if (!isPng(data, length))
        return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, data, length) == 0)
        return false;
    // Taken before the next line asks for RGBA: from then on format describes the output and no
    // longer the file.
    const bool hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    const std::size_t size = PNG_IMAGE_SIZE(image);
    // Checked before the buffer is allocated: the largest accepted image takes 16384 × 16384 × 4
    // bytes, 1 GiB.
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384)
    {
        png_image_free(&image);
        return false;
    }
    Bytes rgba(size);
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0)
    {
        png_image_free(&image);
        return false;
    }
    out.rgba = std::move(rgba);
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.hasAlpha = hasAlpha;
    return true;
}

bool PngCodec::write(const std::string& path, const std::uint8_t* rgba, int width, int height, bool dropAlpha,
                     std::string& error)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    std::vector<std::uint8_t> rgb;
    const void* pixels = rgba;
    if (dropAlpha)
    {
        rgb.reserve(static_cast<std::size_t>(width) * height * 3);
        // Takes three of each four bytes: pixel 2 comes from bytes 8 to 10, and its alpha at byte
        // 11 is skipped.
        for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i)
            rgb.insert(rgb.end(), rgba + i * 4, rgba + i * 4 + 3);
        image.format = PNG_FORMAT_RGB;
        pixels = rgb.data();
    }
    if (png_image_write_to_file(&image, path.c_str(), 0, pixels, 0, nullptr) == 0)
    {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

} // namespace engine::detail
