#pragma once

#include "base/Color.h"
#include "base/Geometry.h"
#include "render/TextAlignment.h"
#include "render/detail/SdlHandles.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::detail {

/// How a label's text is drawn into pixels.
struct TextStyle
{
    std::string fontPath;
    float fontSize = 12.0f; ///< pixels
    Color4B textColor = Color4B::WHITE;
    Color4B outlineColor = Color4B::BLACK;
    int outlineSize = 0; ///< pixels; 0 draws no outline
    Size dimensions;     ///< box the text is wrapped and aligned in; 0 × 0 fits the text
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
};

/// RGBA8888 pixels of laid-out text, top row first.
struct RasterizedText
{
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
};

/// Renders text through SDL_ttf, keeping the fonts of the last style open.
class TextRasterizer
{
public:
    /// Empty text gives an empty result (or a transparent box of the style's dimensions). False with one log
    /// line when the font cannot be opened.
    bool rasterize(const std::string& text, const TextStyle& style, RasterizedText& out);

private:
    bool openFonts(const TextStyle& style);
    SurfacePtr renderBlock(const std::string& text, const TextStyle& style);

    FontPtr m_font;
    FontPtr m_outlineFont;
    std::string m_fontPath;
    int m_pointSize = 0;
    int m_outlineSize = 0;
};

} // namespace engine::detail
