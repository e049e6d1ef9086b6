#pragma once

#include <string>

namespace engine {

class AtlasPage;

/// One picture on an atlas page. Sizes and offsets are pixels in the picture's upright orientation, even when
/// it is stored turned on the page; u/v run 0..1 across the page with v = 0 at the image's top row.
struct AtlasRegion
{
    std::string name;
    const AtlasPage* page = nullptr; // not owned; the atlas (or the builder) keeps it alive
    int x = 0;                       // top-left of the footprint on the page, y down
    int y = 0;
    int width = 0; // packed (trimmed) size
    int height = 0;
    int originalWidth = 0; // size before trimming
    int originalHeight = 0;
    int offsetX = 0; // pixels trimmed from the left
    int offsetY = 0; // pixels trimmed from the bottom
    int index = -1;
    /// Stored turned 90 degrees counter-clockwise on the page.
    bool rotate = false;
    float u = 0.0f;
    float v = 0.0f;
    float u2 = 0.0f;
    float v2 = 0.0f;

    /// Sets u, v, u2, v2 from x, y, the size and rotate on a page of the given pixel size (both > 0).
    void computeUVs(int pageWidth, int pageHeight);
};

} // namespace engine
