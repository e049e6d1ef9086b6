#pragma once

#include "ManifestEntries.h"

#include <string>
#include <vector>

namespace assetgen {

/// One picture to place on an atlas page; pack() fills in x and y (top-left, y down).
struct PackedRegion
{
    std::string name;
    int width = 0;
    int height = 0;
    Rgb colour;
    int x = 0;
    int y = 0;
};

/// Shelf packing: regions go left to right on rows, tallest first (ties by name), with a gap between them.
class AtlasPacker
{
public:
    static constexpr int kGap = 2;

    /// Places every region and gives the page size. The page is `preferredWidth` wide unless a region is wider.
    static void pack(std::vector<PackedRegion>& regions, int preferredWidth, int& pageWidth, int& pageHeight);
};

} // namespace assetgen
