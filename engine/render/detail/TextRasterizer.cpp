/*
 * Lays out a string with SDL_ttf and leaves it as tightly packed RGBA pixels in a box. rasterize
 * first makes sure the fonts match the style, then has renderBlock draw the wrapped text as one
 * surface, and last places that surface in the box by the style's alignment. The open fonts are
 * kept between calls, and renderBlock relies on openFonts having succeeded just before it.
 */
#include "render/detail/TextRasterizer.h"

#include "base/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::detail {

namespace {

// Aligns the lines against each other inside the rendered block; horizontalOffset then places the
// whole block in the box.
int wrappedAlignment(TextHAlignment alignment)
{
    switch (alignment)
    {
    case TextHAlignment::CENTER:
        return TTF_WRAPPED_ALIGN_CENTER;
    case TextHAlignment::RIGHT:
        return TTF_WRAPPED_ALIGN_RIGHT;
    case TextHAlignment::LEFT:
        break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// Negative when the content is wider than the box: a box of 100 and a centred content of 140 give
// -20, which copyInto clips on both sides.
int horizontalOffset(int box, int content, TextHAlignment alignment)
{
    if (alignment == TextHAlignment::CENTER)
        return (box - content) / 2;
    return alignment == TextHAlignment::RIGHT ? box - content : 0;
}

int verticalOffset(int box, int content, TextVAlignment alignment)
{
    if (alignment == TextVAlignment::CENTER)
        return (box - content) / 2;
    return alignment == TextVAlignment::BOTTOM ? box - content : 0;
}

// Copies the surface into a box of RGBA pixels at (x, y), clipping what falls outside.
void copyInto(SDL_Surface* surface, int x, int y, RasterizedText& out)
{
    // Converting first fixes the layout at 4 bytes per pixel in R, G, B, A order, which the
    // offsets below count on.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba)
        return;
    SDL_LockSurface(rgba.get());
    for (int row = 0; row < rgba->h; ++row)
    {
        const int dy = y + row;
        if (dy < 0 || dy >= out.height)
            continue;
        // The visible column range of the source. With x = -20, a surface 140 wide and a box 100
        // wide, first is 20 and last is 120, so 100 pixels land in columns 0 to 99.
        const int first = std::max(0, -x);
        const int last = std::min(rgba->w, out.width - x);
        if (last <= first)
            continue;
        // Source rows step by pitch, since SDL may pad them; the destination has no padding, so
        // its rows step by width.
        const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch + first * 4;
        std::uint8_t* dst = out.pixels.data() + (static_cast<std::size_t>(dy) * out.width + x + first) * 4;
        std::memcpy(dst, src, static_cast<std::size_t>(last - first) * 4);
    }
    SDL_UnlockSurface(rgba.get());
}

} // namespace

bool TextRasterizer::rasterize(const std::string& text, const TextStyle& style, RasterizedText& out)
{
    // Cleared before the fonts are tried, so a failure leaves no pixels from an earlier call.
    out = RasterizedText();
    if (!openFonts(style))
        return false;
    SurfacePtr block = text.empty() ? nullptr : renderBlock(text, style);
    const int blockWidth = block ? block->w : 0;
    const int blockHeight = block ? block->h : 0;
    out.width = style.dimensions.width > 0 ? static_cast<int>(std::ceil(style.dimensions.width)) : blockWidth;
    out.height = style.dimensions.height > 0 ? static_cast<int>(std::ceil(style.dimensions.height)) : blockHeight;
    // Zero bytes are fully transparent pixels, so whatever the text does not cover stays
    // see-through.
    out.pixels.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
    if (!block || out.width == 0 || out.height == 0)
        return true;
    const int x = horizontalOffset(out.width, blockWidth, style.hAlignment);
    const int y = verticalOffset(out.height, blockHeight, style.vAlignment);
    copyInto(block.get(), x, y, out);
    return true;
}

bool TextRasterizer::openFonts(const TextStyle& style)
{
    const int pointSize = std::max(1, static_cast<int>(std::lround(style.fontSize)));
    // Only path, rounded size and outline size decide whether the fonts are reused; colours,
    // alignment and box can change without reopening.
    if (m_font && m_fontPath == style.fontPath && m_pointSize == pointSize && m_outlineSize == style.outlineSize)
        return true;
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
    {
        log::warn("render", std::string("Label: cannot start SDL_ttf: ") + TTF_GetError());
        return false;
    }
    FontPtr font(TTF_OpenFont(style.fontPath.c_str(), pointSize));
    FontPtr outlineFont;
    if (font && style.outlineSize > 0)
    {
        // The outline is a setting of the font handle, so a second handle lets fill and outline
        // keep their own.
        outlineFont.reset(TTF_OpenFont(style.fontPath.c_str(), pointSize));
        if (outlineFont)
            TTF_SetFontOutline(outlineFont.get(), style.outlineSize);
    }
    if (!font || (style.outlineSize > 0 && !outlineFont))
    {
        log::warn("render", "Label: cannot open font \"" + style.fontPath + "\": " + TTF_GetError());
        // The path and sizes still describe the earlier style; without a font the reuse test above
        // cannot match them, so the next call opens again.
        m_font.reset();
        return false;
    }
    m_font = std::move(font);
    m_outlineFont = std::move(outlineFont);
    m_fontPath = style.fontPath;
    m_pointSize = pointSize;
    m_outlineSize = style.outlineSize;
    return true;
}

SurfacePtr TextRasterizer::renderBlock(const std::string& text, const TextStyle& style)
{
    const Color4B& c = style.textColor;
    const SDL_Color fill{c.r, c.g, c.b, c.a};
    const int wrap = style.dimensions.width > 0 ? static_cast<int>(style.dimensions.width) : 0;
    TTF_SetFontWrappedAlign(m_font.get(), wrappedAlignment(style.hAlignment));
    SurfacePtr filled(TTF_RenderUTF8_Blended_Wrapped(m_font.get(), text.c_str(), fill, static_cast<Uint32>(wrap)));
    if (!filled || !m_outlineFont)
        return filled;
    // The outline is the same text drawn with outlined glyphs, under the fill, offset by the outline size.
    const Color4B& o = style.outlineColor;
    const SDL_Color outline{o.r, o.g, o.b, o.a};
    TTF_SetFontWrappedAlign(m_outlineFont.get(), wrappedAlignment(style.hAlignment));
    // Outlined glyphs are wider by the outline on both sides, so the wrap width grows with them:
    // 200 with an outline of 2 becomes 204. Zero stays zero, which breaks lines only at newlines.
    const Uint32 outlineWrap = wrap > 0 ? static_cast<Uint32>(wrap + 2 * style.outlineSize) : 0;
    SurfacePtr under(TTF_RenderUTF8_Blended_Wrapped(m_outlineFont.get(), text.c_str(), outline, outlineWrap));
    if (!under)
        return filled;
    // Blending lets the outline show through wherever the fill is transparent.
    SDL_SetSurfaceBlendMode(filled.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect at{style.outlineSize, style.outlineSize, filled->w, filled->h};
    SDL_BlitSurface(filled.get(), nullptr, under.get(), &at);
    return under;
}

} // namespace engine::detail
