#include "Canvas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace assetgen {

Canvas::Canvas(int width, int height, bool opaque)
    : m_width(width), m_height(height),
      m_surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, opaque ? 24 : 32,
                                               opaque ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32))
{
    if (m_surface)
        SDL_FillRect(m_surface.get(), nullptr, SDL_MapRGBA(m_surface->format, 0, 0, 0, 0));
}

void Canvas::fillRect(const SDL_Rect& area, Rgb colour)
{
    if (!m_surface)
        return;
    SDL_FillRect(m_surface.get(), &area, SDL_MapRGBA(m_surface->format, colour.r, colour.g, colour.b, m_fillAlpha));
}

void Canvas::fillSpan(int y, int left, int right, Rgb colour)
{
    // `right` is exclusive, and an empty or reversed span draws nothing.
    if (right <= left)
        return;
    const SDL_Rect span{left, y, right - left, 1};
    fillRect(span, colour);
}

void Canvas::fillRounded(const SDL_Rect& area, int radius, Rgb colour)
{
    radius = std::clamp(radius, 0, std::min(area.w, area.h) / 2);
    for (int row = 0; row < area.h; ++row)
    {
        // Distance of this row's centre from the nearer corner circle's centre line.
        const double fromEdge = std::min(row, area.h - 1 - row) + 0.5;
        int inset = 0;
        if (fromEdge < radius)
        {
            // With radius 10, row 0 has fromEdge 0.5 and dy 9.5, so the inset is 10 - sqrt(9.75),
            // rounded to 7.
            const double dy = radius - fromEdge;
            inset = static_cast<int>(std::lround(radius - std::sqrt(static_cast<double>(radius) * radius - dy * dy)));
        }
        fillSpan(area.y + row, area.x + inset, area.x + area.w - inset, colour);
    }
}

void Canvas::fillEllipse(const SDL_Rect& area, Rgb colour)
{
    const double halfWidth = area.w / 2.0;
    const double halfHeight = area.h / 2.0;
    for (int row = 0; row < area.h; ++row)
    {
        // Sampling at row centres keeps the shape symmetric. In a 10 x 10 area, row 0 gives dy
        // -0.9 and reach 2.18, so the span runs from 3 to 7.
        const double dy = (row + 0.5 - halfHeight) / halfHeight;
        const double reach = halfWidth * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        const int left = static_cast<int>(std::lround(halfWidth - reach));
        const int right = static_cast<int>(std::lround(halfWidth + reach));
        fillSpan(area.y + row, area.x + left, area.x + right, colour);
    }
}

void Canvas::draw(SDL_Surface* picture, int x, int y)
{
    if (!m_surface || picture == nullptr)
        return;
    // SDL writes the clipped rectangle back into the one it is given, so it gets a local.
    SDL_Rect target{x, y, picture->w, picture->h};
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(picture, nullptr, m_surface.get(), &target);
}

bool Canvas::savePng(const std::string& path) const
{
    return m_surface && IMG_SavePNG(m_surface.get(), path.c_str()) == 0;
}

} // namespace assetgen
