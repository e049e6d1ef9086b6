/*
 * Shows frames in a window through an SDL renderer, by way of an off-screen texture where render
 * targets are supported. A frame runs from beginFrame, which directs drawing into the texture, to
 * present, which copies it to the window. Without the texture both steps fall back to drawing on
 * the window directly.
 */
#include "render/detail/WindowSurface.h"

#include "base/Log.h"

#include <cstring>

namespace engine::detail {

std::unique_ptr<WindowSurface> WindowSurface::create(SDL_Window* window, int width, int height)
{
    if (window == nullptr || width <= 0 || height <= 0)
    {
        log::warn("render", "window surface: no window or bad size");
        return nullptr;
    }
    // Acceleration with target textures is preferred; the second attempt accepts whatever renderer
    // SDL can offer.
    SdlRendererPtr renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (!renderer)
        renderer.reset(SDL_CreateRenderer(window, -1, 0));
    if (!renderer)
    {
        log::warn("render", std::string("window renderer: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<WindowSurface>(std::move(renderer), width, height);
}

WindowSurface::WindowSurface(SdlRendererPtr renderer, int width, int height)
    : m_renderer(std::move(renderer)), m_width(width), m_height(height)
{
    SDL_RendererInfo info{};
    // SDL names its CPU renderer "software"; the result decides whether textures need padding. If
    // the query fails the flag stays false.
    if (SDL_GetRendererInfo(m_renderer.get(), &info) == 0)
        m_software = std::strcmp(info.name, "software") == 0;
    SDL_RenderSetLogicalSize(m_renderer.get(), width, height);
    if (SDL_RenderTargetSupported(m_renderer.get()))
        m_frame.reset(
            SDL_CreateTexture(m_renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height));
}

Size WindowSurface::getSize() const
{
    return Size(static_cast<float>(m_width), static_cast<float>(m_height));
}

void WindowSurface::beginFrame()
{
    if (m_frame)
        SDL_SetRenderTarget(m_renderer.get(), m_frame.get());
}

void WindowSurface::present()
{
    SDL_Renderer* renderer = m_renderer.get();
    if (m_frame)
    {
        // The target must return to the window before the copy. Clearing to black also covers the
        // bars left when the window's proportions differ from the logical size.
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, m_frame.get(), nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
}

bool WindowSurface::readPixels(Bytes& rgba)
{
    SDL_Renderer* renderer = m_renderer.get();
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    // Reads the texture whatever target is current, then restores that target so a read-back in
    // mid-frame doesn't divert later drawing. On failure the buffer has already been resized.
    if (m_frame)
        SDL_SetRenderTarget(renderer, m_frame.get());
    rgba.resize(static_cast<std::size_t>(m_width) * m_height * 4);
    const bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), m_width * 4) == 0;
    SDL_SetRenderTarget(renderer, previous);
    return ok;
}

} // namespace engine::detail
