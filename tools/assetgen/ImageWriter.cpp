/*
 * Builds a placeholder from up to two fills of the same shape, a darker one over the full area and
 * the plain colour inset by the rim, then lets LabelPainter write on top. write does this on a
 * canvas of its own and saves it, while paint alone works on a canvas that the caller may share
 * between pictures.
 */
#include "ImageWriter.h"

#include "Canvas.h"
#include "LabelPainter.h"
#include "Palette.h"

#include <algorithm>

namespace assetgen {

namespace {

Rgb darker(Rgb colour)
{
    // The products are computed as int, so 255 * 3 does not wrap; 200 becomes 120.
    return {static_cast<std::uint8_t>(colour.r * 3 / 5), static_cast<std::uint8_t>(colour.g * 3 / 5),
            static_cast<std::uint8_t>(colour.b * 3 / 5)};
}

SDL_Rect inset(const SDL_Rect& area, int by)
{
    return {area.x + by, area.y + by, std::max(0, area.w - 2 * by), std::max(0, area.h - 2 * by)};
}

} // namespace

ImageWriter::ImageWriter(LabelPainter& labels) : m_labels(labels) {}

void ImageWriter::paint(Canvas& canvas, const SDL_Rect& area, ImageKind kind, Rgb colour, const std::string& label,
                        std::uint8_t alpha)
{
    canvas.setFillAlpha(alpha);
    // A 240 x 120 picture gets a rim of 5; from 144 pixels on the shorter side it stays at 6.
    const int rim = std::clamp(std::min(area.w, area.h) / 24, 1, 6);
    // Leave the rim out on tiny pictures, where it would be all there is.
    const bool withRim = std::min(area.w, area.h) >= 8;
    SDL_Rect textArea = inset(area, rim * 2);
    switch (kind)
    {
    case ImageKind::Background:
        canvas.fillRect(area, withRim ? darker(colour) : colour);
        canvas.fillRect(withRim ? inset(area, rim) : area, colour);
        break;
    case ImageKind::Rounded:
    {
        // For 240 x 120 the radius is 20, the inner radius 15 and the text inset 5 + 6 = 11.
        const int radius = std::min(area.w, area.h) / 6;
        canvas.fillRounded(area, radius, withRim ? darker(colour) : colour);
        // The inner fill replaces the rim's pixels instead of blending, so a see-through shape
        // shows no darker colour in its middle.
        if (withRim)
            canvas.fillRounded(inset(area, rim), std::max(0, radius - rim), colour);
        textArea = inset(area, rim + radius / 3);
        break;
    }
    case ImageKind::Circle:
        canvas.fillEllipse(area, withRim ? darker(colour) : colour);
        if (withRim)
            canvas.fillEllipse(inset(area, rim), colour);
        // The largest rectangle inside an ellipse spans 1/sqrt(2) of each axis.
        textArea = {area.x + area.w * 15 / 100, area.y + area.h * 15 / 100, area.w * 70 / 100, area.h * 70 / 100};
        break;
    }
    m_labels.paint(canvas, textArea, label, Palette::inkFor(colour), alpha);
}

bool ImageWriter::write(const ImageEntry& image, const std::string& path)
{
    Canvas canvas(image.width, image.height, image.kind == ImageKind::Background);
    if (!canvas.isValid())
        return false;
    paint(canvas, SDL_Rect{0, 0, image.width, image.height}, image.kind, image.colour, image.name, image.alpha);
    return canvas.savePng(path);
}

} // namespace assetgen
