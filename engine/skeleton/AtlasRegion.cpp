#include "skeleton/AtlasRegion.h"

#include <cassert>

namespace engine {

void AtlasRegion::computeUVs(int pageWidth, int pageHeight)
{
    assert(pageWidth > 0 && pageHeight > 0);
    const float pw = static_cast<float>(pageWidth);
    const float ph = static_cast<float>(pageHeight);
    // A turned picture's footprint is height wide and width tall.
    const int footprintWidth = rotate ? height : width;
    const int footprintHeight = rotate ? width : height;
    u = static_cast<float>(x) / pw;
    v = static_cast<float>(y) / ph;
    u2 = static_cast<float>(x + footprintWidth) / pw;
    v2 = static_cast<float>(y + footprintHeight) / ph;
}

} // namespace engine
