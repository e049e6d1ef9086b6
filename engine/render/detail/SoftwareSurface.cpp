/*
 * Creates an in-memory surface with a software renderer drawing into it, and reads the result
 * back. The renderer does not own the surface, so this class holds both and the surface must
 * outlive the renderer.
 */
#include "render/detail/SoftwareSurface.h"

#include "base/Log.h"

namespace engine::detail {

std::unique_ptr<SoftwareSurface> SoftwareSurface::create(int width, int height)
{
    if (width <= 0 || height <= 0)
    {
        log::warn("render", "software surface: bad size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    // RGBA32 means bytes in the order r, g, b, a on any endianness, the layout readPixels returns.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface)
    {
        log::warn("render", std::string("software surface: ") + SDL_GetError());
        return nullptr;
    }
    SdlRendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer)
    {
        log::warn("render", std::string("software renderer: ") + SDL_GetError());
        // The surface is freed by its owner on this return.
        return nullptr;
    }
    return std::make_unique<SoftwareSurface>(std::move(surface), std::move(renderer));
}

SoftwareSurface::SoftwareSurface(SurfacePtr surface, SdlRendererPtr renderer)
    : m_surface(std::move(surface)), m_renderer(std::move(renderer))
{
}

Size SoftwareSurface::getSize() const
{
    return Size(static_cast<float>(m_surface->w), static_cast<float>(m_surface->h));
}

void SoftwareSurface::present()
{
    // SDL queues drawing commands; flushing makes them reach the surface's pixels.
    SDL_RenderFlush(m_renderer.get());
}

bool SoftwareSurface::readPixels(std::vector<std::uint8_t>& rgba)
{
    const int w = m_surface->w;
    const int h = m_surface->h;
    rgba.resize(static_cast<std::size_t>(w) * h * 4);
    // A null rectangle reads the whole area, with rows of w × 4 bytes and no padding. On failure
    // `rgba` has already been resized.
    return SDL_RenderReadPixels(m_renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
}

} // namespace engine::detail
