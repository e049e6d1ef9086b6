#pragma once

#include "AssetSpecs.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

namespace assetgen
{

/// A software picture to paint placeholders on. Opaque canvases have no alpha channel; the others start fully
/// transparent. Owns its SDL surface.
class Canvas
{
public:
    Canvas(int width, int height, bool opaque);

    /// False when SDL could not make the surface (then every painting call does nothing).
    bool isValid() const { return m_surface != nullptr; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    /// Alpha of everything filled from now on (ignored on opaque canvases).
    void setFillAlpha(std::uint8_t alpha) { m_fillAlpha = alpha; }

    void fillRect(const SDL_Rect& area, Rgb colour);
    void fillRounded(const SDL_Rect& area, int radius, Rgb colour);
    void fillEllipse(const SDL_Rect& area, Rgb colour);
    /// Blends `picture` (with alpha) onto the canvas with its top-left corner at (x, y), clipped to the canvas.
    void draw(SDL_Surface* picture, int x, int y);

    /// The pixels, for encoders that read them (RGB24 when opaque, else RGBA32); null when invalid.
    const SDL_Surface* surface() const { return m_surface.get(); }

    /// PNG through SDL2_image; the same pixels always give the same bytes.
    bool savePng(const std::string& path) const;

private:
    struct SurfaceDeleter
    {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };

    void fillSpan(int y, int left, int right, Rgb colour);

    std::uint8_t m_fillAlpha = 255;
    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> m_surface;
};

} // namespace assetgen
