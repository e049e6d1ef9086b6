#pragma once

#include "render/detail/RenderSurface.h"
#include "render/detail/SdlHandles.h"

#include <memory>

namespace engine::detail {

/// A window's SDL renderer (GPU when available). Frames are drawn into a texture of the design size, so
/// that they can be read back, then scaled to fit the window.
class WindowSurface : public RenderSurface
{
public:
    /// The window must outlive the surface. nullptr and one log line when SDL cannot make a renderer.
    static std::unique_ptr<WindowSurface> create(SDL_Window* window, int width, int height);
    WindowSurface(SdlRendererPtr renderer, int width, int height);

    SDL_Renderer* getSdlRenderer() const override { return m_renderer.get(); }
    Size getSize() const override;
    bool needsPaddedTextures() const override { return m_software; }
    void beginFrame() override;
    void present() override;
    bool readPixels(Bytes& rgba) override;

private:
    SdlRendererPtr m_renderer;
    SdlTexturePtr m_frame; // the frame being drawn; null when the renderer has no render targets
    int m_width = 0;
    int m_height = 0;
    bool m_software = false;
};

} // namespace engine::detail
