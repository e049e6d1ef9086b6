#pragma once

#include "render/detail/RenderSurface.h"
#include "render/detail/SdlHandles.h"

#include <memory>

namespace engine::detail {

/// An RGBA surface in memory drawn by SDL's software renderer. Needs no video driver and no SDL_Init.
class SoftwareSurface : public RenderSurface
{
public:
    /// nullptr and one log line when SDL cannot make it.
    static std::unique_ptr<SoftwareSurface> create(int width, int height);
    SoftwareSurface(SurfacePtr surface, SdlRendererPtr renderer);

    SDL_Renderer* getSdlRenderer() const override { return m_renderer.get(); }
    Size getSize() const override;
    bool needsPaddedTextures() const override { return true; }
    void beginFrame() override {}
    void present() override;
    bool readPixels(std::vector<std::uint8_t>& rgba) override;

private:
    SurfacePtr m_surface;
    SdlRendererPtr m_renderer; // declared last: destroyed before the surface it draws on
};

} // namespace engine::detail
