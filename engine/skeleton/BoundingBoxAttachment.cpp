/*
 * Creates autoreleased hit-test polygons and tests points against them by counting edge crossings.
 */
#include "skeleton/BoundingBoxAttachment.h"

namespace engine {

BoundingBoxAttachment* BoundingBoxAttachment::create(const std::string& name)
{
    BoundingBoxAttachment* box = new BoundingBoxAttachment(name);
    box->autorelease();
    return box;
}

bool BoundingBoxAttachment::containsPoint(const std::vector<float>& v, float x, float y)
{
    bool inside = false;
    const std::size_t n = v.size() / 2;
    // j trails i and starts at the last vertex, so the closing edge is included; an empty polygon
    // contains nothing.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++)
    {
        const float xi = v[i * 2], yi = v[i * 2 + 1], xj = v[j * 2], yj = v[j * 2 + 1];
        // Horizontal edges fail the first test, so the division never sees a zero divisor.
        if ((yi < y) != (yj < y) && x < xi + (y - yi) / (yj - yi) * (xj - xi))
            inside = !inside;
    }
    return inside;
}

} // namespace engine
