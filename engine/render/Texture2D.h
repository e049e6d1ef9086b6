#pragma once

#include "base/Bytes.h"
#include "base/Geometry.h"
#include "base/Ref.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Texture;

namespace engine {

class Image;
class Renderer;

/// A picture in memory, drawn by any Renderer: its pixels live on the CPU as RGBA8888 (straight alpha, top
/// row first) and each renderer uploads them when it first draws the texture and again after they change.
class Texture2D : public Ref
{
public:
    /// Layouts a caller may hand over; everything is converted to RGBA8888 on upload.
    enum class PixelFormat
    {
        AUTO,
        RGBA8888, ///< bytes r, g, b, a
        RGB888,   ///< bytes r, g, b
        RGBA4444, ///< one native 16-bit word: r bits 12-15, g 8-11, b 4-7, a 0-3
        RGB5A1,   ///< one native 16-bit word: r bits 11-15, g 6-10, b 1-5, a bit 0
        RGB565,   ///< one native 16-bit word: r bits 11-15, g 5-10, b 0-4
        A8,       ///< one byte of alpha; drawn white
        I8,       ///< not supported
        AI88,     ///< not supported
        NONE,
    };

    /// Autoreleased, empty (0 × 0) until initialised.
    static Texture2D* create();
    ~Texture2D() override;

    /// Copies the image's pixels. False (texture unchanged) for a null or empty image.
    bool initWithImage(const Image* image);
    /// Copies width × height pixels laid out in `format`, row by row. False with one log line, and the
    /// texture unchanged, for an unsupported format, a bad size or too little data.
    bool initWithData(const void* data, std::size_t dataLength, PixelFormat format, int pixelsWide, int pixelsHigh,
                      const Size& contentSize);
    /// Takes over width × height RGBA8888 pixels (top row first); false (one log line, texture unchanged)
    /// when there are too few.
    bool initWithRgba(Bytes pixels, int pixelsWide, int pixelsHigh);
    /// Replaces a rectangle of pixels (top row first) from data in the texture's own format.
    bool updateWithData(const void* data, int offsetX, int offsetY, int width, int height);

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    /// Points; equal to the pixel size unless given otherwise at initialisation.
    const Size& getContentSize() const { return m_contentSize; }
    Size getContentSizeInPixels() const;
    /// The format given at initialisation (RGBA8888 for images).
    PixelFormat getPixelFormat() const { return m_format; }
    /// Pixels are kept with straight alpha; the renderer composites them as premultiplied drawing would.
    bool hasPremultipliedAlpha() const { return false; }
    /// RGBA8888, straight alpha, top row first.
    const Bytes& getPixels() const { return m_pixels; }
    /// Grows whenever the pixels change; caches of derived pixels compare it.
    std::uint64_t getRevision() const { return m_revision; }
    /// The image file the texture cache read it from, as the caller first named it; "" when made in memory.
    const std::string& getFileName() const { return m_fileName; }
    void setFileName(const std::string& fileName) { m_fileName = fileName; }

    /// Bytes per pixel of a supported format, 0 for the others.
    static int getBytesPerPixel(PixelFormat format);
    static const char* getFormatName(PixelFormat format);
    std::string getDescription() const;

protected:
    Texture2D() = default;

private:
    friend class Renderer;

    // An upload of the pixels to one renderer.
    struct DeviceCopy
    {
        Renderer* renderer = nullptr;
        SDL_Texture* texture = nullptr;          // owned; null for a renderer that draws with its own raster
        std::unique_ptr<std::uint32_t[]> texels; // the raster's upload: ARGB8888, width × height
        int width = 0;
        int height = 0;
        std::uint64_t revision = 0;
        bool opaque = false; // every texel of the upload has alpha 255
        // owned; the colours inverted (alpha kept), made for the window's first two-colour draw
        SDL_Texture* inverted = nullptr;
        std::uint64_t invertedRevision = 0;
    };

    /// Destroys the copy that `renderer` holds; the renderer is going away.
    void dropDeviceCopy(const Renderer* renderer) const;

    Bytes m_pixels;
    int m_width = 0;
    int m_height = 0;
    Size m_contentSize;
    PixelFormat m_format = PixelFormat::NONE;
    std::uint64_t m_revision = 0;
    std::string m_fileName;
    mutable std::vector<DeviceCopy> m_deviceCopies;
};

} // namespace engine
