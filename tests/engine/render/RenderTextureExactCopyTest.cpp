/*
 * Checks that a texture drawn one to one into a render texture comes back unchanged, texel for
 * texel, with and without flips. Each case builds a patterned texture in memory, draws it as a
 * sprite filling a target of the same size, and compares every pixel read back with the pattern,
 * mirrored where the sprite was flipped.
 */
#include "RenderTestSupport.h"
#include "render/Image.h"
#include "render/RenderTexture.h"
#include "render/Sprite.h"

using namespace engine;

namespace {

using RenderTextureExactCopyTest = rendertest::RenderTest;

// Texel (x, y), top row first: a one-pixel grid, so any texel taken from a neighbour shows.
Color4B texel(int x, int y)
{
    // Black and coloured texels alternate, and each coloured one encodes its own column and row.
    // The largest coordinates used, 40 and 43, give 200 and 215, so the products fit a byte; they
    // would wrap from 52 on.
    return (x % 2 == 0) != (y % 2 == 0) ? Color4B(0, 0, 0, 255)
                                        : Color4B(std::uint8_t(x * 5), 255, std::uint8_t(y * 5), 255);
}

} // namespace

TEST_F(RenderTextureExactCopyTest, AnUprightPictureIsReadBackTexelForTexelFlippedOrNot)
{
    struct Case
    {
        int width, height;
        bool flipX, flipY;
    };
    // Odd sizes matter because the middle then falls inside a texel, where mirroring about it can
    // easily slip by half a pixel.
    const Case cases[] = {{40, 30, false, false},
                          {41, 31, false, false},
                          {41, 31, false, true},
                          {17, 44, true, false},
                          {33, 9, true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " flips " + std::to_string(c.flipX) +
                     std::to_string(c.flipY));
        std::vector<std::uint8_t> bytes;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
            {
                const Color4B t = texel(x, y);
                bytes.insert(bytes.end(), {t.r, t.g, t.b, t.a});
            }
        Texture2D* texture = Texture2D::create();
        ASSERT_TRUE(texture->initWithData(bytes.data(), bytes.size(), Texture2D::PixelFormat::RGBA8888, c.width,
                                          c.height, Size(float(c.width), float(c.height))));
        Sprite* sprite = Sprite::createWithTexture(texture);
        // With the corner anchored at the origin the sprite covers the target exactly, one texel
        // to a pixel.
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(Vec2(0, 0));
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        RenderTexture* target = RenderTexture::create(c.width, c.height);
        ASSERT_NE(target, nullptr);
        target->beginWithClear(0, 0, 0, 0);
        target->draw(sprite);
        target->end();
        Image* image = target->newImage();
        ASSERT_NE(image, nullptr);
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
            {
                // Mirrors the lookup, not the image: at width 17 flipped in x, column 0 must hold
                // texel column 16.
                const Color4B want = texel(c.flipX ? c.width - 1 - x : x, c.flipY ? c.height - 1 - y : y);
                // Compared without tolerance and counted, so a shifted picture gives one failure
                // and not one per pixel.
                wrong += image->getPixel(x, y) == want ? 0 : 1;
            }
        EXPECT_EQ(wrong, 0);
        image->release();
    }
}
