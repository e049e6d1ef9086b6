#pragma once

#include "ManifestEntries.h"

#include <SDL.h>

#include <cstdint>
#include <string>

namespace assetgen {

class Canvas;
class LabelPainter;

/// Paints placeholder pictures: a coloured shape with a darker rim and its name written across it.
/// The painter must outlive the writer.
class ImageWriter
{
public:
    explicit ImageWriter(LabelPainter& labels);

    /// One PNG of the image's size; false when SDL cannot make or save it.
    bool write(const ImageEntry& image, const std::string& path);
    /// Paints one placeholder into `area` of a canvas (also used for atlas pages); `alpha` below 255 makes
    /// shape and label see-through.
    void paint(Canvas& canvas, const SDL_Rect& area, ImageKind kind, Rgb colour, const std::string& label,
               std::uint8_t alpha = 255);

private:
    LabelPainter& m_labels;
};

} // namespace assetgen
