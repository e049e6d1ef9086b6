/*
 * Gives the renderer a drawing target in plain memory, with pixels that can be read back as RGBA
 * bytes. The factory validates the size and allocates the SDL surface, then the constructor points
 * the raster at that surface's own pixels, so drawing goes straight into it. Raster work may still
 * be pending until it is finished, which is why a read-back finishes it first.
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
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface)
    {
        log::warn("render", std::string("software surface: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SoftwareSurface>(std::move(surface));
}

// The surface must not be null. The raster is set up from the member, since the parameter has been
// moved from by then, and its stride is counted in pixels, hence the pitch in bytes divided by 4.
SoftwareSurface::SoftwareSurface(SurfacePtr surface)
    : m_surface(std::move(surface)),
      m_raster(static_cast<std::uint32_t*>(m_surface->pixels), m_surface->w, m_surface->h, m_surface->pitch / 4)
{
}

Size SoftwareSurface::getSize() const
{
    return Size(static_cast<float>(m_surface->w), static_cast<float>(m_surface->h));
}

bool SoftwareSurface::readPixels(Bytes& rgba)
{
    m_raster.finish();
    const int w = m_surface->w;
    const int h = m_surface->h;
    rgba.clear();
    rgba.resize(static_cast<std::size_t>(w) * h * 4);
    std::uint8_t* out = rgba.data();
    for (int y = 0; y < h; ++y)
    {
        // Rows are stepped by pitch, which may be larger than w * 4.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(m_surface->pixels) +
                                                                 static_cast<std::size_t>(y) * m_surface->pitch);
        for (int x = 0; x < w; ++x, out += 4)
        {
            // Shifts work on the value, not on byte order: 0xFF102030 is written as 10, 20, 30,
            // FF.
            const std::uint32_t p = row[x];
            out[0] = static_cast<std::uint8_t>(p >> 16);
            out[1] = static_cast<std::uint8_t>(p >> 8);
            out[2] = static_cast<std::uint8_t>(p);
            out[3] = static_cast<std::uint8_t>(p >> 24);
        }
    }
    return true;
}

} // namespace engine::detail
