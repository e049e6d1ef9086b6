/*
 * Fits a name into a rectangle and draws it there. Painting tries the text on one, two and three
 * lines, finds for each split the largest point size that fits, renders the winner to a
 * transparent block, turns it if needed and hands it to the canvas centred. Sizes are found by
 * measuring with real fonts, which are cached by point size and shared by measuring and rendering.
 */
#include "LabelPainter.h"

#include "Canvas.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace assetgen {

namespace {

// Labels are tried from 64 points down to 6; 32 is only the reference size from which the starting
// guess is scaled.
constexpr int kSmallestSize = 6;
constexpr int kLargestSize = 64;
constexpr int kMeasureSize = 32;

// A line may end after "_", "-" or " ", between a small and a capital letter, and before the extension.
bool canBreakBefore(const std::string& text, std::size_t i)
{
    // Needs i of at least 1, since it looks at the character before the break.
    const char previous = text[i - 1];
    const char next = text[i];
    if (previous == '_' || previous == '-' || previous == ' ')
        return true;
    // The casts keep bytes above 127 from becoming negative, which the character tests do not
    // allow.
    if (std::islower(static_cast<unsigned char>(previous)) && std::isupper(static_cast<unsigned char>(next)))
        return true;
    // Only the last dot counts: "a.b.png" may break before ".png" but not before ".b".
    return next == '.' && text.find('.', i + 1) == std::string::npos;
}

// Counts bytes, not pixels, so it only ranks the splits; real widths are measured later.
std::size_t longest(const std::vector<std::string>& lines)
{
    std::size_t most = 0;
    for (const std::string& line : lines)
        most = std::max(most, line.size());
    return most;
}

// The split of `text` into `count` lines at break points whose longest line is shortest.
std::vector<std::string> balancedSplit(const std::string& text, int count)
{
    std::vector<std::size_t> breaks;
    for (std::size_t i = 1; i < text.size(); ++i)
    {
        if (canBreakBefore(text, i))
            breaks.push_back(i);
    }
    // Stays empty when the text has too few break points, which tells layouts() to drop this line
    // count.
    std::vector<std::string> best;
    if (count == 2)
    {
        for (std::size_t at : breaks)
        {
            std::vector<std::string> lines = {text.substr(0, at), text.substr(at)};
            // "kitchen_view.png" can break at 8 or 12; the longest lines are then 8 and 12 bytes,
            // so "kitchen_" and "view.png" win. On a tie the earlier break stays.
            if (best.empty() || longest(lines) < longest(best))
                best = lines;
        }
        return best;
    }
    // A count other than 2 is treated as three lines, so this tries each pair of break points.
    for (std::size_t i = 0; i < breaks.size(); ++i)
    {
        for (std::size_t j = i + 1; j < breaks.size(); ++j)
        {
            std::vector<std::string> lines = {text.substr(0, breaks[i]), text.substr(breaks[i], breaks[j] - breaks[i]),
                                              text.substr(breaks[j])};
            if (best.empty() || longest(lines) < longest(best))
                best = lines;
        }
    }
    return best;
}

} // namespace

LabelPainter::LabelPainter(std::string fontPath) : m_fontPath(std::move(fontPath)) {}

bool LabelPainter::isValid()
{
    // The font opened here stays cached, and fittingSize() uses it again for its reference
    // measurement.
    return font(kMeasureSize) != nullptr;
}

TTF_Font* LabelPainter::font(int pointSize)
{
    auto found = m_fonts.find(pointSize);
    if (found != m_fonts.end())
        return found->second.get();
    // A failed open is not remembered, so the next request for this size tries the file again.
    TTF_Font* opened = TTF_OpenFont(m_fontPath.c_str(), pointSize);
    if (opened == nullptr)
        return nullptr;
    // The map takes ownership and drops no entry while the painter lives, so callers may keep the
    // raw pointer but must not close it.
    m_fonts.emplace(pointSize, opened);
    return opened;
}

std::vector<LabelPainter::Lines> LabelPainter::layouts(const std::string& text)
{
    // The unbroken text comes first because paint() favours earlier layouts.
    std::vector<Lines> options = {{text}};
    for (int count : {2, 3})
    {
        Lines split = balancedSplit(text, count);
        if (!split.empty())
            options.push_back(std::move(split));
    }
    return options;
}

bool LabelPainter::measure(const Lines& lines, int pointSize, int& width, int& height)
{
    TTF_Font* chosen = font(pointSize);
    if (chosen == nullptr)
        return false;
    width = 0;
    for (const std::string& line : lines)
    {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(chosen, line.c_str(), &w, &h) != 0)
            return false;
        width = std::max(width, w);
    }
    // The block is as wide as its widest line and one line skip high per line, the same spacing
    // that render() uses.
    height = TTF_FontLineSkip(chosen) * static_cast<int>(lines.size());
    return width > 0 && height > 0;
}

int LabelPainter::fittingSize(const Lines& lines, int width, int height)
{
    int measuredW = 0, measuredH = 0;
    if (!measure(lines, kMeasureSize, measuredW, measuredH))
        return 0;
    // Glyph sizes grow almost linearly with the point size; hinting can add a pixel, so check and step down.
    const double scale = std::min(static_cast<double>(width) / measuredW, static_cast<double>(height) / measuredH);
    // If the text measures 160 × 40 at 32 points and the area is 100 × 50, the scale is 0.625,
    // giving 20, and the search starts at 21. The extra point makes up for rounding down, and the
    // first size that fits is the answer.
    for (int size = std::min(kLargestSize, static_cast<int>(kMeasureSize * scale) + 1); size >= kSmallestSize; --size)
    {
        int w = 0, h = 0;
        if (measure(lines, size, w, h) && w <= width && h <= height)
            return size;
    }
    return 0;
}

LabelPainter::SurfacePtr LabelPainter::render(const Lines& lines, int pointSize, Rgb ink)
{
    int width = 0, height = 0;
    TTF_Font* chosen = font(pointSize);
    if (chosen == nullptr || !measure(lines, pointSize, width, height))
        return nullptr;
    SurfacePtr block(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!block)
        return nullptr;
    // Pixels no glyph covers must stay transparent so that the placeholder shows through.
    SDL_FillRect(block.get(), nullptr, SDL_MapRGBA(block->format, 0, 0, 0, 0));
    const int skip = TTF_FontLineSkip(chosen);
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        SurfacePtr line(TTF_RenderUTF8_Blended(chosen, lines[i].c_str(), SDL_Color{ink.r, ink.g, ink.b, 255}));
        if (!line)
            return nullptr;
        // Copies the glyph pixels with their alpha. Blending them onto the clear block would mix
        // the soft edges with black, and they would look dark once drawn on the canvas.
        SDL_SetSurfaceBlendMode(line.get(), SDL_BLENDMODE_NONE);
        SDL_Rect target{(width - line->w) / 2, static_cast<int>(i) * skip, line->w, line->h};
        SDL_BlitSurface(line.get(), nullptr, block.get(), &target);
    }
    return block;
}

LabelPainter::SurfacePtr LabelPainter::turnedLeft(SDL_Surface* picture)
{
    // Width and height swap. The copy below moves whole 32-bit pixels, so the picture must have
    // that depth, as the blocks from render() do.
    SurfacePtr turned(SDL_CreateRGBSurfaceWithFormat(0, picture->h, picture->w, 32, SDL_PIXELFORMAT_RGBA32));
    if (!turned)
        return nullptr;
    for (int y = 0; y < picture->h; ++y)
    {
        const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(picture->pixels) +
                                                                  y * picture->pitch);
        for (int x = 0; x < picture->w; ++x)
        {
            // A quarter turn counter-clockwise: the text then reads from bottom to top.
            auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(turned->pixels) +
                                                        (picture->w - 1 - x) * turned->pitch);
            // Source column x becomes row w - 1 - x and source row y becomes column y: in a
            // picture 4 wide, the top left pixel lands in row 3 and the top right one in row 0.
            to[y] = from[x];
        }
    }
    return turned;
}

void LabelPainter::paint(Canvas& canvas, const SDL_Rect& area, const std::string& text, Rgb ink, std::uint8_t alpha)
{
    if (text.empty() || area.w <= 0 || area.h <= 0)
        return;
    Lines bestLines;
    int bestSize = 0;
    bool turn = false;
    // Integer arithmetic: an area 100 wide counts as tall from a height of 151.
    const bool tall = area.h > area.w * 3 / 2;
    for (const Lines& lines : layouts(text))
    {
        // Fewer lines win ties, so short names stay on one line.
        const int flat = fittingSize(lines, area.w, area.h);
        // Swapping the sides measures the text as it will lie before the turn.
        const int upright = tall ? fittingSize(lines, area.h, area.w) : 0;
        // A layout with more lines must be over a quarter larger: after 20 points on one line, two
        // lines need at least 26. With nothing chosen yet, any size that fits is taken.
        if (std::max(flat, upright) > bestSize * 5 / 4)
        {
            bestSize = std::max(flat, upright);
            bestLines = lines;
            // Equal sizes stay unturned.
            turn = upright > flat;
        }
    }
    if (bestSize == 0)
        return;
    SurfacePtr block = render(bestLines, bestSize, ink);
    // The flat block is freed only when the turned one replaces it, after the copy is done.
    if (block && turn)
        block = turnedLeft(block.get());
    if (!block)
        return;
    // The ink is rendered opaque; this factor fades the whole label, soft edges included, when it
    // is blended.
    SDL_SetSurfaceAlphaMod(block.get(), alpha);
    canvas.draw(block.get(), area.x + (area.w - block->w) / 2, area.y + (area.h - block->h) / 2);
}

} // namespace assetgen
