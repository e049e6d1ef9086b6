#pragma once

#include "base/Bytes.h"
#include "base/Geometry.h"

#include <cstdint>
#include <vector>

struct SDL_Renderer;

namespace engine::detail {

class SoftwareRaster;

/// Where an SDL renderer draws: a window or a software surface. The Renderer does the drawing; a
/// surface only owns the SDL renderer, presents and reads back.
class RenderSurface
{
public:
    virtual ~RenderSurface() = default;

    /// nullptr when the surface draws with its own raster instead.
    virtual SDL_Renderer* getSdlRenderer() const = 0;
    /// Our own rasteriser over the surface's pixels, for surfaces in memory; nullptr for SDL renderers.
    virtual SoftwareRaster* getRaster() { return nullptr; }
    /// Size in points; drawing coordinates run from (0, 0) to this.
    virtual Size getSize() const = 0;
    /// SDL's software triangle code samples textures over one texel less than their width and height,
    /// so textures uploaded to it carry one repeated column and row.
    virtual bool needsPaddedTextures() const = 0;
    /// Called before a frame is drawn.
    virtual void beginFrame() = 0;
    virtual void present() = 0;
    /// RGBA8888, top row first; false when the pixels cannot be read.
    virtual bool readPixels(Bytes& rgba) = 0;
};

} // namespace engine::detail
