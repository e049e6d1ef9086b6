/*
 * Saves small images as PNG, loads them back, and feeds the loader missing, malformed and
 * undersized input. Pixels are compared with no tolerance, so a lossy step or a swapped channel
 * would fail.
 */
#include "RenderTestSupport.h"

#include <fstream>

using namespace engine;
using rendertest::sameColor;

namespace {
using ImageTest = rendertest::RenderTest;
} // namespace

TEST_F(ImageTest, PngRoundTripsWithAndWithoutAlpha)
{
    // Four RGBA pixels with alpha 255, 128, 0 and 255. The transparent blue one shows that colour
    // survives even where nothing would be visible.
    const engine::Bytes pixels = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 255};
    auto* image = Image::create();
    ASSERT_TRUE(image->initWithRawData(pixels.data(), pixels.size(), 2, 2));
    ASSERT_TRUE(image->saveToFile(folder + "rgba.png", false));
    // Passing true drops the alpha channel, so this file loads as opaque.
    ASSERT_TRUE(image->saveToFile(folder + "rgb.png", true));

    auto* rgba = Image::create();
    ASSERT_TRUE(rgba->initWithImageFile(folder + "rgba.png"));
    EXPECT_TRUE(rgba->hasAlpha());
    EXPECT_EQ(rgba->getPixels(), pixels);

    auto* rgb = Image::create();
    ASSERT_TRUE(rgb->initWithImageFile(folder + "rgb.png"));
    EXPECT_FALSE(rgb->hasAlpha());
    ASSERT_EQ(rgb->getWidth(), 2);
    ASSERT_EQ(rgb->getHeight(), 2);
    for (int i = 0; i < 4; ++i)
    {
        const Color4B expected(pixels[i * 4], pixels[i * 4 + 1], pixels[i * 4 + 2], 255);
        // Pixels run row by row, so i = 3 is column 1, row 1. The half-transparent green must come
        // back as full green, not darkened by its lost alpha.
        EXPECT_TRUE(sameColor(rgb->getPixel(i % 2, i / 2), expected, 0)) << i;
    }
}

TEST_F(ImageTest, BadInputGivesFalseAndLeavesTheImageAlone)
{
    rendertest::LogLines log;
    auto* image = Image::create();
    const std::vector<std::uint8_t> pixel = {1, 2, 3, 4};
    ASSERT_TRUE(image->initWithRawData(pixel.data(), pixel.size(), 1, 1));

    EXPECT_FALSE(image->initWithImageFile(folder + "missing.png"));
    std::ofstream(folder + "junk.png") << "not a png";
    EXPECT_FALSE(image->initWithImageFile(folder + "junk.png"));
    // A 2 × 2 image needs 16 bytes and only 4 are given.
    EXPECT_FALSE(image->initWithRawData(pixel.data(), pixel.size(), 2, 2)) << "too little data";
    EXPECT_EQ(log.count("Image:"), 3);

    // After three failed loads the image must still hold its first 1 × 1 content.
    EXPECT_EQ(image->getWidth(), 1);
    EXPECT_TRUE(sameColor(image->getPixel(0, 0), Color4B(1, 2, 3, 4), 0));
    EXPECT_TRUE(sameColor(image->getPixel(5, 5), Color4B(0, 0, 0, 0), 0)) << "outside reads transparent";
}
