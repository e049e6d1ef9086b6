#pragma once

#include "base/Bytes.h"
#include "base/Color.h"
#include "base/Geometry.h"
#include "render/RenderTypes.h"
#include "render/Texture2D.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace engine {

class Image;
class Scene;

namespace detail {
class RenderSurface;
class SoftwareRaster;
struct Texels;
enum class RasterBlend;
} // namespace detail

/// Draws frames into an SDL window or into a software surface in memory. Coordinates are points in GL
/// orientation (origin bottom-left, y up) over the target's size. Textures are uploaded lazily, once per
/// renderer, and again after their pixels change. Drawing is immediate; main thread only.
class Renderer
{
public:
    static constexpr int kDesignWidth = static_cast<int>(kDesignSize.width);
    static constexpr int kDesignHeight = static_cast<int>(kDesignSize.height);

    /// A software surface of the given pixel size; initialises no video driver. nullptr and one log line
    /// when SDL cannot make it.
    static std::unique_ptr<Renderer> createHeadless(int width = kDesignWidth, int height = kDesignHeight);
    /// Draws into the window, scaled to fit it; the window must outlive the renderer. nullptr and one log
    /// line when SDL cannot make a renderer for it.
    static std::unique_ptr<Renderer> createForWindow(SDL_Window* window, int width = kDesignWidth,
                                                     int height = kDesignHeight);

    /// Only the create functions can name the key.
    class Key
    {
        friend class Renderer;
        Key() = default;
    };
    Renderer(Key, std::unique_ptr<detail::RenderSurface> surface);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    /// One frame: clears to opaque black, visits the scene with the identity transform, presents. Fits
    /// Director::setDrawFunction.
    void drawScene(Scene* scene);
    void beginFrame();
    /// Straight alpha.
    void clear(const Color4B& color);
    void present();

    /// Triangles given by index triples; a null texture draws the vertex colours alone.
    void drawTriangles(const Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, const BlendFunc& blend);
    /// drawTriangles with a two-colour tint: each texel's colour is texel × vertex colour + (1 − texel) × `dark`,
    /// its alpha texel alpha × vertex alpha. The window draws it in two passes, so its multiply and screen
    /// blends show the vertex colour alone.
    void drawTwoColorTriangles(const Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount, const BlendFunc& blend, Color3B dark);
    /// Corners in the order bottom-left, bottom-right, top-left, top-right.
    void drawQuad(const Texture2D* texture, const std::array<Vertex, 4>& quad, const BlendFunc& blend);
    /// quadCount quads of four corners each, in drawQuad's order.
    void drawQuads(const Texture2D* texture, const Vertex* corners, int quadCount, const BlendFunc& blend);
    /// Fills the rectangle (0, 0, size) under the transform; colour alpha is straight, 0..255.
    void fillRect(const AffineTransform& transform, const Size& size, const Color4B& color);

    /// Clips drawing to the rectangle (world points) within the current clip, until the matching pop.
    void pushClipRect(const Rect& worldRect);
    void popClipRect();

    /// Points.
    Size getSize() const;
    /// RGBA8888, top row first; empty when the target cannot be read.
    Bytes readPixels();
    /// The target's pixels now, top row first. The caller owns the image: release() it. nullptr when the
    /// target cannot be read.
    Image* newImage();

    /// Upright, unmirrored quads on whole texels are always drawn as rectangle copies. With exact copies,
    /// mirrored ones that show their texels one to one on whole pixels are copied texel for texel too (the
    /// software surface's triangle sampling can miss a texel along a seam). Off by default; render targets
    /// switch it on, since the game computes from what they read back.
    void setExactUprightCopies(bool exact) { m_exactUprightCopies = exact; }

private:
    friend class Texture2D;

    /// An upright quad drawn as a rectangle copy (or fill): its target in device pixels, its source in
    /// texels, mirroring and colour.
    struct UprightCopy
    {
        int source[4] = {}; // x, y, width, height
        float target[4] = {};
        int flip = 0;
        Color4B color;
    };

    /// This renderer's upload of `texture`, made or refreshed as needed; nullptr for an empty texture.
    const Texture2D::DeviceCopy* deviceTexture(const Texture2D& texture);
    /// This renderer's upload of the texture, made (or remade at a new size) as needed; nullptr on failure.
    Texture2D::DeviceCopy* deviceCopyFor(const Texture2D& texture);
    bool upload(const Texture2D& texture, Texture2D::DeviceCopy& copy);
    /// The window's colour-inverted upload of `texture`, made or refreshed as needed; nullptr on failure.
    SDL_Texture* invertedTexture(const Texture2D& texture);
    void drawTrianglesTinted(const Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount, const BlendFunc& blend, const Color3B* dark);
    /// Converts the texture's pixels into ARGB8888 rows (XORed with `flip`); returns whether every one is opaque.
    static bool convertPixels(const Texture2D& texture, std::uint8_t* rows, int pitch, bool padded, std::uint32_t flip);
    /// The texture is going away and has destroyed its upload.
    void forgetTexture(const Texture2D* texture);
    bool isOutsideTarget(const Vertex* vertices, int count) const;
    bool isClippedAway() const;
    /// Whether the quad is an upright rectangle with an unturned, unmirrored texture rectangle on whole
    /// texels and one colour (mirrored too, on render targets, when it shows its texels one to one); then
    /// `copy` says how to draw it.
    bool uprightCopyOf(const Texture2D* texture, const Vertex* quad, UprightCopy& copy) const;
    void drawCopy(const Texture2D* texture, const UprightCopy& copy, const BlendFunc& blend);
    static detail::Texels texelsOf(const Texture2D::DeviceCopy& copy);
    static bool isParallelogram(const Vertex* quad);
    /// The four corners in drawQuad's order when they make an upright rectangle (uprightCopyOf checks the
    /// rest); false when they cannot.
    static bool inDrawOrder(const Vertex* quad, Vertex* ordered);
    bool drawnAsParallelogram(detail::SoftwareRaster& raster, const Texture2D* texture, const detail::Texels* texels,
                              const Vertex* vertices, int vertexCount, const int* indices, const BlendFunc& blend,
                              detail::RasterBlend mode, const Color3B* dark);
    void rasterParallelogram(detail::SoftwareRaster& raster, const Texture2D* texture, const Vertex* quad,
                             const BlendFunc& blend);
    void rasterTriangles(detail::SoftwareRaster& raster, const Texture2D* texture, const Vertex* vertices,
                         int vertexCount, const int* indices, int indexCount, const BlendFunc& blend,
                         bool opaqueColours, const Color3B* dark);
    /// Draws the quads batched as triangles so far.
    void flushQuads(const Texture2D* texture, const BlendFunc& blend);
    void applyClip();

    std::unique_ptr<detail::RenderSurface> m_surface;
    std::unordered_set<const Texture2D*> m_uploaded; // textures holding an upload for this renderer
    std::vector<Rect> m_clipStack;                   // device pixels, y down
    std::vector<SDL_Vertex> m_deviceVertices;        // scratch for drawing
    std::vector<Vertex> m_fanVertices;               // scratch for quads drawn as fans
    std::vector<int> m_quadIndices;                  // scratch for quads
    bool m_exactUprightCopies = false;
};

} // namespace engine
