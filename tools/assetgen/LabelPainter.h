#pragma once

#include "ManifestEntries.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace assetgen {

class Canvas;

/// Writes names onto placeholders with one TrueType font, opened once per point size and kept until the
/// painter goes. Needs TTF_Init before construction and TTF_Quit after destruction.
class LabelPainter
{
public:
    explicit LabelPainter(std::string fontPath);

    /// False when the font file cannot be opened.
    bool isValid();

    /// Writes `text` centred in `area`, as large as fits (up to 64 points): on one line, or broken into two or
    /// three at word boundaries, and turned a quarter left when the area is much taller than wide and that
    /// reads larger. Nothing is written when even 6 points do not fit.
    void paint(Canvas& canvas, const SDL_Rect& area, const std::string& text, Rgb ink, std::uint8_t alpha = 255);

private:
    struct FontCloser
    {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };
    struct SurfaceDeleter
    {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
    using Lines = std::vector<std::string>;

    TTF_Font* font(int pointSize);
    bool measure(const Lines& lines, int pointSize, int& width, int& height);
    /// The largest point size at which the lines fit into width × height; 0 when none from 6 up does.
    int fittingSize(const Lines& lines, int width, int height);
    SurfacePtr render(const Lines& lines, int pointSize, Rgb ink);
    static std::vector<Lines> layouts(const std::string& text);
    static SurfacePtr turnedLeft(SDL_Surface* picture);

    std::string m_fontPath;
    std::map<int, std::unique_ptr<TTF_Font, FontCloser>> m_fonts;
};

} // namespace assetgen
