/*
 * Draws one strip of four texel kinds with a light and a dark colour, then compares pixels read
 * back with a mix worked out separately in floating point. The same check runs on the fixture's
 * software renderer and on a renderer made for a hidden window. A further test compares whole
 * frames for the cases where the dark colour must make no difference.
 */
#include "RenderTestSupport.h"

#include "render/Renderer.h"
#include "render/Texture2D.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace engine;
using rendertest::describe;
using rendertest::sameColor;

namespace {

// Four texel kinds, 8 columns each: white, black, a colour, the colour at half alpha.
const std::array<Color4B, 4> kTexels = {Color4B(255, 255, 255, 255), Color4B(0, 0, 0, 255), Color4B(128, 64, 200, 255),
                                        Color4B(128, 64, 200, 128)};

// Rows are all alike and x / 8 picks the kind, so the result does not depend on which way up the
// texture is drawn.
Texture2D* strip()
{
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const Color4B c = kTexels[x / 8];
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    Image* image = Image::create();
    image->initWithRawData(pixels.data(), pixels.size(), 32, 8);
    Texture2D* texture = Texture2D::create();
    texture->initWithImage(image);
    return texture;
}

/// The strip scaled 4 × over (100, 100) .. (228, 132), as two triangles.
void drawStrip(Renderer& renderer, const Texture2D* texture, Color4B light, const Color3B* dark, BlendFunc blend)
{
    // The corners run round from the bottom left, so the two index triples share the diagonal from
    // corner 0 to corner 2.
    const std::array<Vertex, 4> v = {
        Vertex{Vec2(100, 100), Vec2(0, 1), light}, Vertex{Vec2(228, 100), Vec2(1, 1), light},
        Vertex{Vec2(228, 132), Vec2(1, 0), light}, Vertex{Vec2(100, 132), Vec2(0, 0), light}};
    const int indices[6] = {0, 1, 2, 2, 3, 0};
    renderer.beginFrame();
    renderer.clear(Color4B(40, 40, 40, 255));
    if (dark != nullptr)
        renderer.drawTwoColorTriangles(texture, v.data(), 4, indices, 6, blend, *dark);
    else
        renderer.drawTriangles(texture, v.data(), 4, indices, 6, blend);
}

/// texel × light + (1 − texel) × dark at alpha texel × light over grey 40, or added onto it.
Color4B expected(Color4B t, Color4B light, Color3B dark, bool additive)
{
    // For a black texel the light colour drops out and the dark one remains. With dark red 32 and
    // light alpha 200, the normal blend gives 32 × 200/255 + 40 × 55/255 ≈ 34, and the additive
    // one 40 + 32 × 200/255 ≈ 65.
    const auto mix = [&](int tc, int lc, int dc) {
        const float a = t.a / 255.0f * light.a / 255.0f;
        const float c = tc / 255.0f * lc / 255.0f + (1.0f - tc / 255.0f) * dc / 255.0f;
        const float out = additive ? std::min(1.0f, 40.0f / 255.0f + c * a) : c * a + 40.0f / 255.0f * (1.0f - a);
        return static_cast<std::uint8_t>(std::lround(out * 255.0f));
    };
    return Color4B(mix(t.r, light.r, dark.r), mix(t.g, light.g, dark.g), mix(t.b, light.b, dark.b), 255);
}

class TwoColorTriangles : public rendertest::RenderTest
{
protected:
    // The target must be 768 × 1024, because the pixel offsets below are built on that size. The
    // tolerance is the difference allowed between the drawn and the computed colour.
    void check(Renderer& target, const char* name, int tolerance)
    {
        Texture2D* texture = strip();
        const Color4B light(255, 128, 64, 200);
        const Color3B dark(32, 64, 160);
        for (const bool additive : {false, true})
        {
            // Both modes weight the source by its alpha in the expected colour; they differ in
            // whether the grey is kept at 1 − alpha or in full.
            const BlendFunc blend = additive ? BlendFunc{kBlendSrcAlpha, kBlendOne} : BlendFunc::ALPHA_PREMULTIPLIED;
            drawStrip(target, texture, light, &dark, blend);
            const engine::Bytes rgba = target.readPixels();
            ASSERT_EQ(rgba.size(), 768u * 1024u * 4u);
            for (int kind = 0; kind < 4; ++kind)
            {
                // Each kind covers 8 columns × 4 = 32 pixels, so this is the middle of its band
                // (116, 148, 180, 212), away from the borders where neighbouring kinds meet.
                const int x = 100 + 16 + 32 * kind;
                // Drawing counts y from the bottom but the rows read back start at the top, so
                // height 116, the middle of the strip, is row 1023 − 116 = 907.
                const std::size_t at = (static_cast<std::size_t>(1023 - 116) * 768 + x) * 4;
                const Color4B got(rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]);
                const Color4B want = expected(kTexels[kind], light, dark, additive);
                EXPECT_TRUE(sameColor(got, want, tolerance))
                    << name << (additive ? " additive" : " normal") << " texel " << kind << ": " << describe(got)
                    << " want " << describe(want);
            }
        }
    }
};

} // namespace

TEST_F(TwoColorTriangles, SoftwareSurfaceMixesLightAndDark)
{
    check(*renderer, "software", 2);
}

TEST_F(TwoColorTriangles, WithoutDarkColourTheDrawIsUnchanged)
{
    Texture2D* texture = strip();
    const Color4B light(255, 128, 64, 200);
    drawStrip(*renderer, texture, light, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    const engine::Bytes plain = renderer->readPixels();
    // A black dark colour is the plain tint: texel × light.
    const Color3B black(0, 0, 0);
    // With dark at zero the (1 − texel) × dark term vanishes, so the two-colour call must match
    // the plain one byte for byte, with no tolerance.
    drawStrip(*renderer, texture, light, &black, BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_EQ(renderer->readPixels(), plain);
    // Untextured triangles have nothing to darken.
    const Color3B dark(32, 64, 160);
    drawStrip(*renderer, nullptr, light, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    const engine::Bytes fill = renderer->readPixels();
    drawStrip(*renderer, nullptr, light, &dark, BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_EQ(renderer->readPixels(), fill);
}

TEST_F(TwoColorTriangles, WindowDrawsTheDarkPartAsASecondPass)
{
    // SDL returns nonzero on failure; a machine without a video driver skips the test instead of
    // failing it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "no video driver: " << SDL_GetError();
    // The window has the size that check expects of the pixels it reads back.
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 768, 1024, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        // The inner block ends the renderer's life before the window it draws to is destroyed.
        std::unique_ptr<Renderer> windowRenderer = Renderer::createForWindow(window);
        ASSERT_NE(windowRenderer, nullptr);
        // The window is allowed one step more than the software surface.
        check(*windowRenderer, "window", 3);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
