#pragma once

#include "render/detail/RenderSurface.h"
#include "render/detail/SdlHandles.h"
#include "render/detail/SoftwareRaster.h"

#include <memory>

namespace engine::detail {

/// A surface in memory in its native ARGB8888, drawn by our own raster (textures are converted to it on
/// upload; read-backs convert to RGBA). Needs no video driver and no SDL_Init.
class SoftwareSurface : public RenderSurface
{
public:
    /// nullptr and one log line when SDL cannot make it.
    static std::unique_ptr<SoftwareSurface> create(int width, int height);
    explicit SoftwareSurface(SurfacePtr surface);

    SDL_Renderer* getSdlRenderer() const override { return nullptr; }
    SoftwareRaster* getRaster() override { return &m_raster; }
    Size getSize() const override;
    bool needsPaddedTextures() const override { return false; }
    void beginFrame() override {}
    void present() override { m_raster.finish(); }
    bool readPixels(Bytes& rgba) override;

private:
    SurfacePtr m_surface;
    SoftwareRaster m_raster;
};

} // namespace engine::detail
