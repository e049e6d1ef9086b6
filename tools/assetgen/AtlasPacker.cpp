#include "AtlasPacker.h"

#include <algorithm>

namespace assetgen {

void AtlasPacker::pack(std::vector<PackedRegion>& regions, int preferredWidth, int& pageWidth, int& pageHeight)
{
    pageWidth = preferredWidth;
    for (const PackedRegion& region : regions)
        pageWidth = std::max(pageWidth, region.width + 2 * kGap);

    std::vector<PackedRegion*> order;
    for (PackedRegion& region : regions)
        order.push_back(&region);
    std::stable_sort(order.begin(), order.end(), [](const PackedRegion* a, const PackedRegion* b) {
        return a->height != b->height ? a->height > b->height : a->name < b->name;
    });

    int x = kGap;
    int shelfTop = kGap;
    int shelfHeight = 0;
    for (PackedRegion* region : order)
    {
        if (x + region->width + kGap > pageWidth)
        {
            shelfTop += shelfHeight + kGap;
            x = kGap;
            shelfHeight = 0;
        }
        region->x = x;
        region->y = shelfTop;
        x += region->width + kGap;
        shelfHeight = std::max(shelfHeight, region->height);
    }
    pageHeight = shelfTop + shelfHeight + kGap;
}

} // namespace assetgen
