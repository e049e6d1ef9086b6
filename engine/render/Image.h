#pragma once

#include "base/Bytes.h"
#include "base/Color.h"
#include "base/Ref.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Pixels in memory: RGBA8888, straight alpha, top row first. Loads and saves PNG files.
class Image : public Ref
{
public:
    /// Autoreleased and empty.
    static Image* create();

    /// Reads the file through the file resolver. False with one log line, the image unchanged, when it is
    /// missing or not an image.
    bool initWithImageFile(const std::string& path);
    /// Encoded bytes of a PNG (or any format SDL_image reads).
    bool initWithImageData(const unsigned char* data, std::size_t length);
    /// width × height RGBA8888 pixels, top row first. Only 8 bits per component are accepted.
    bool initWithRawData(const unsigned char* data, std::size_t length, int width, int height, int bitsPerComponent = 8,
                         bool preMultiplied = false);

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    const unsigned char* getData() const { return m_pixels.data(); }
    std::size_t getDataLen() const { return m_pixels.size(); }
    const Bytes& getPixels() const { return m_pixels; }
    /// Whether the source had an alpha channel (raw data always has one).
    bool hasAlpha() const { return m_hasAlpha; }
    bool isPremultipliedAlpha() const { return m_premultiplied; }
    /// Hands the pixels over; the image is empty (0 × 0) afterwards.
    Bytes releasePixels();
    /// Column x from the left, row y from the top; transparent black outside the image.
    Color4B getPixel(int x, int y) const;

    /// Writes a PNG; `isToRGB` drops the alpha channel. False with one log line when it cannot be written.
    bool saveToFile(const std::string& path, bool isToRGB = true) const;

protected:
    Image() = default;

private:
    Bytes m_pixels;
    int m_width = 0;
    int m_height = 0;
    bool m_hasAlpha = false;
    bool m_premultiplied = false;
};

} // namespace engine
