#include "RenderTestSupport.h"
#include "render/Sprite.h"
#include "render/Texture2D.h"

#include <array>
#include <cmath>
#include <vector>

using namespace engine;
using rendertest::describe;
using rendertest::sameColor;

namespace {

const Color4B kBlack(0, 0, 0, 255);

class SoftwareRasterTest : public rendertest::RenderTest
{
protected:
    /// A width × height texture whose texel (x, y from the top) is colorAt(x, y).
    Texture2D* texture(int width, int height, const std::function<Color4B(int, int)>& colorAt)
    {
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const Color4B c = colorAt(x, y);
                pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
            }
        auto* t = Texture2D::create();
        t->initWithData(pixels.data(), pixels.size(), Texture2D::PixelFormat::RGBA8888, width, height,
                        Size(static_cast<float>(width), static_cast<float>(height)));
        return t;
    }

    /// The quad's four corners (bottom-left, bottom-right, top-left, top-right) around the centre, turned
    /// by `degrees`, showing the whole texture in `color`.
    static std::array<Vertex, 4> turnedQuad(Vec2 centre, float half, float degrees, Color4B color)
    {
        const float r = degrees * 3.14159265f / 180.0f;
        const auto corner = [&](float x, float y, float u, float v) {
            return Vertex{
                Vec2(centre.x + x * std::cos(r) - y * std::sin(r), centre.y + x * std::sin(r) + y * std::cos(r)),
                Vec2(u, v), color};
        };
        return {corner(-half, -half, 0, 1), corner(half, -half, 1, 1), corner(-half, half, 0, 0),
                corner(half, half, 1, 0)};
    }

    void drawQuads(const Texture2D* t, const std::vector<std::array<Vertex, 4>>& quads, const BlendFunc& blend)
    {
        renderer->beginFrame();
        renderer->clear(kBlack);
        for (const auto& quad : quads)
            renderer->drawQuad(t, quad, blend);
        renderer->present();
        releaseShot();
        shot = renderer->newImage();
        ASSERT_NE(shot, nullptr);
    }
};

// Half-transparent quads, upright and turned, cover every pixel once: no seam of double blending along
// the shared diagonal, no gap between neighbouring quads.
TEST_F(SoftwareRasterTest, TrianglesAndQuadsThatShareAnEdgeCoverEachPixelOnce)
{
    Texture2D* white = texture(4, 4, [](int, int) { return Color4B::WHITE; });
    const Color4B half(255, 255, 255, 128);
    for (float degrees : {0.0f, 17.0f, 45.0f, 90.0f})
    {
        // Two quads side by side along their turned x axis, sharing an edge.
        const float r = degrees * 3.14159265f / 180.0f;
        const Vec2 step(40.0f * std::cos(r), 40.0f * std::sin(r));
        const Vec2 first(200.3f, 300.6f);
        drawQuads(white, {turnedQuad(first, 20.0f, degrees, half), turnedQuad(first + step, 20.0f, degrees, half)},
                  BlendFunc::ALPHA_NON_PREMULTIPLIED);
        int covered = 0;
        for (int y = 240; y < 360; ++y)
            for (int x = 140; x < 300; ++x)
            {
                const Color4B p = pixel(x, y);
                if (p.r == 0)
                    continue;
                ++covered;
                ASSERT_TRUE(sameColor(p, Color4B(128, 128, 128, 255)))
                    << degrees << " degrees at " << x << "," << y << ": " << describe(p);
            }
        EXPECT_NEAR(covered, 2 * 40 * 40, 2 * 40 * 2) << degrees << " degrees: the quads' area";
    }
}

// A row of texels of every kind of alpha, longer than one group of the blending loop, over a grey target:
// opaque texels replace, clear ones leave, the others mix; the tint multiplies first.
TEST_F(SoftwareRasterTest, NormalAlphaMixesEachTexelByItsOwnAlpha)
{
    const std::uint8_t alphas[] = {255, 0, 128, 255, 255, 255, 255, 0, 0, 0, 0, 64, 255};
    const int n = static_cast<int>(sizeof alphas);
    Texture2D* row = texture(n, 1, [&](int x, int) { return Color4B(200, 100, 0, alphas[x]); });
    struct Case
    {
        const char* what;
        Color4B tint;
    };
    for (const Case& c : {Case{"untinted", Color4B::WHITE}, Case{"tinted", Color4B(255, 255, 255, 128)}})
    {
        renderer->beginFrame();
        renderer->clear(Color4B(50, 50, 50, 255));
        const std::array<Vertex, 4> quad = {
            Vertex{Vec2(10, 10), Vec2(0, 1), c.tint}, Vertex{Vec2(10.0f + n, 10), Vec2(1, 1), c.tint},
            Vertex{Vec2(10, 11), Vec2(0, 0), c.tint}, Vertex{Vec2(10.0f + n, 11), Vec2(1, 0), c.tint}};
        renderer->drawQuad(row, quad, BlendFunc::ALPHA_NON_PREMULTIPLIED);
        releaseShot();
        shot = renderer->newImage();
        ASSERT_NE(shot, nullptr);
        for (int x = 0; x < n; ++x)
        {
            const float a = alphas[x] / 255.0f * (c.tint.a / 255.0f);
            const Color4B expected(static_cast<std::uint8_t>(std::lround(200 * a + 50 * (1 - a))),
                                   static_cast<std::uint8_t>(std::lround(100 * a + 50 * (1 - a))),
                                   static_cast<std::uint8_t>(std::lround(50 * (1 - a))), 255);
            EXPECT_TRUE(sameColor(pixel(10 + x, 10), expected))
                << c.what << " texel " << x << ": " << describe(pixel(10 + x, 10));
        }
    }
}

// Each blend the game names, on a flat target, upright (a rectangle copy) and turned (triangles) alike.
TEST_F(SoftwareRasterTest, BlendModesComposeAsStraightAlpha)
{
    Texture2D* red = texture(8, 8, [](int, int) { return Color4B(200, 40, 0, 128); });
    Texture2D* opaque = texture(8, 8, [](int, int) { return Color4B(200, 40, 0, 255); });
    struct Case
    {
        const char* what;
        const Texture2D* texture;
        BlendFunc blend;
        Color4B expected; // over (100, 100, 100)
    };
    const Case cases[] = {
        {"normal", red, BlendFunc::ALPHA_NON_PREMULTIPLIED, Color4B(150, 70, 50, 255)},
        {"premultiplied", red, BlendFunc::ALPHA_PREMULTIPLIED, Color4B(150, 70, 50, 255)},
        {"opaque texels", opaque, BlendFunc::ALPHA_NON_PREMULTIPLIED, Color4B(200, 40, 0, 255)},
        {"additive", red, BlendFunc::ADDITIVE, Color4B(200, 120, 100, 255)},
        {"multiply", opaque, BlendFunc{kBlendDstColor, kBlendZero}, Color4B(78, 16, 0, 255)},
        {"disabled", red, BlendFunc::DISABLE, Color4B(200, 40, 0, 128)},
    };
    for (const Case& c : cases)
        for (float degrees : {0.0f, 30.0f})
        {
            renderer->beginFrame();
            renderer->clear(Color4B(100, 100, 100, 255));
            renderer->drawQuad(c.texture, turnedQuad(Vec2(100, 100), 20.0f, degrees, Color4B::WHITE), c.blend);
            releaseShot();
            shot = renderer->newImage();
            ASSERT_NE(shot, nullptr);
            EXPECT_TRUE(sameColor(pixel(100, 100), c.expected))
                << c.what << " turned " << degrees << ": " << describe(pixel(100, 100));
        }
}

// A large turned quad over a texture of distinct texels shows, at each pixel, the texel under the pixel's
// centre, up to its very edges (where the samples come near the texture's border); tinted or not.
TEST_F(SoftwareRasterTest, TurnedQuadsShowTheTexelUnderEachPixelCentre)
{
    const int w = 37;
    const int h = 23;
    const auto texelColour = [](int x, int y) {
        return Color4B(static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 10), 77, 255);
    };
    Texture2D* grid = texture(w, h, texelColour);
    const Vec2 centre(300.25f, 400.5f);
    const float half = 90.0f;
    for (const Color4B tint : {Color4B::WHITE, Color4B(255, 128, 255, 255)})
        for (float degrees : {13.0f, 58.0f, 141.0f, 270.5f})
        {
            drawQuads(grid, {turnedQuad(centre, half, degrees, tint)}, BlendFunc::ALPHA_NON_PREMULTIPLIED);
            const double r = degrees * 3.14159265 / 180.0;
            int checked = 0;
            for (int y = 250; y < 550; ++y)
                for (int x = 150; x < 450; ++x)
                {
                    // The pixel centre in the quad's own axes, then in texels (v down the texture).
                    const double px = x + 0.5 - centre.x;
                    const double py = y + 0.5 - centre.y;
                    const double lx = px * std::cos(r) + py * std::sin(r);
                    const double ly = -px * std::sin(r) + py * std::cos(r);
                    const double u = (lx + half) / (2 * half) * w;
                    const double v = (half - ly) / (2 * half) * h;
                    const auto nearEdge = [](double t) { return std::fabs(t - std::round(t)) < 0.05; };
                    if (nearEdge(u) || nearEdge(v))
                        continue; // on a texel boundary either texel is right
                    const Color4B p = pixel(x, y);
                    if (u < 0 || u > w || v < 0 || v > h)
                    {
                        ASSERT_TRUE(sameColor(p, kBlack)) << degrees << " degrees, outside at " << x << "," << y;
                        continue;
                    }
                    Color4B expected = texelColour(static_cast<int>(u), static_cast<int>(v));
                    expected.g = static_cast<std::uint8_t>(std::lround(expected.g * tint.g / 255.0));
                    ASSERT_TRUE(sameColor(p, expected)) << degrees << " degrees at " << x << "," << y << " (texel " << u
                                                        << "," << v << "): " << describe(p);
                    ++checked;
                }
            EXPECT_GT(checked, 20000) << degrees << " degrees";
        }
}

// A skeleton's region comes as two triangles in its own corner order; upright, mirrored or not, it shows
// the texel under each pixel centre, as a sprite does.
TEST_F(SoftwareRasterTest, UprightRegionsFromTrianglesShowTheTexelUnderEachPixelCentre)
{
    const int w = 9;
    const int h = 7;
    const auto texelColour = [](int x, int y) {
        return Color4B(static_cast<std::uint8_t>(x * 25), static_cast<std::uint8_t>(y * 30), 90, 255);
    };
    Texture2D* grid = texture(w, h, texelColour);
    const float x1 = 100.3f, x2 = 163.3f, y1 = 200.6f, y2 = 249.6f; // 7 pixels a texel
    for (const bool mirrored : {false, true})
    {
        const float uLeft = mirrored ? 1.0f : 0.0f;
        const float uRight = mirrored ? 0.0f : 1.0f;
        // Top-left, bottom-left, bottom-right, top-right, as a region attachment lists them.
        const Vertex corners[4] = {Vertex{Vec2(x1, y2), Vec2(uLeft, 0), Color4B::WHITE},
                                   Vertex{Vec2(x1, y1), Vec2(uLeft, 1), Color4B::WHITE},
                                   Vertex{Vec2(x2, y1), Vec2(uRight, 1), Color4B::WHITE},
                                   Vertex{Vec2(x2, y2), Vec2(uRight, 0), Color4B::WHITE}};
        const int indices[6] = {0, 1, 2, 2, 3, 0};
        renderer->beginFrame();
        renderer->clear(kBlack);
        renderer->drawTriangles(grid, corners, 4, indices, 6, BlendFunc::ALPHA_NON_PREMULTIPLIED);
        renderer->present();
        releaseShot();
        shot = renderer->newImage();
        ASSERT_NE(shot, nullptr);
        for (int y = 195; y < 255; ++y)
            for (int x = 95; x < 170; ++x)
            {
                const double u = (x + 0.5 - x1) / (x2 - x1) * w;
                const double v = (y2 - (y + 0.5)) / (y2 - y1) * h;
                const Color4B p = pixel(x, y);
                if (u < 0 || u >= w || v < 0 || v >= h)
                {
                    EXPECT_TRUE(sameColor(p, kBlack)) << "outside at " << x << "," << y;
                    continue;
                }
                const int column = mirrored ? w - 1 - static_cast<int>(u) : static_cast<int>(u);
                EXPECT_TRUE(sameColor(p, texelColour(column, static_cast<int>(v))))
                    << (mirrored ? "mirrored" : "upright") << " at " << x << "," << y << ": " << describe(p);
            }
    }
}

// A frame whose background covers the whole target skips the clear; the next frame, whose background does
// not, still starts from black.
TEST_F(SoftwareRasterTest, EveryFrameStartsCleared)
{
    Texture2D* blue = texture(16, 16, [](int, int) { return Color4B::BLUE; });
    const Size size = renderer->getSize();
    const auto background = [&](float top) {
        return std::array<Vertex, 4>{Vertex{Vec2(0, 0), Vec2(0, 1), Color4B::WHITE},
                                     Vertex{Vec2(size.width, 0), Vec2(1, 1), Color4B::WHITE},
                                     Vertex{Vec2(0, top), Vec2(0, 0), Color4B::WHITE},
                                     Vertex{Vec2(size.width, top), Vec2(1, 0), Color4B::WHITE}};
    };
    drawQuads(blue, {background(size.height)}, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_TRUE(sameColor(pixel(10, 1000), Color4B::BLUE)) << describe(pixel(10, 1000));
    drawQuads(blue, {background(512)}, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_TRUE(sameColor(pixel(10, 100), Color4B::BLUE)) << describe(pixel(10, 100));
    EXPECT_TRUE(sameColor(pixel(10, 1000), kBlack)) << "above the short background: " << describe(pixel(10, 1000));
}

} // namespace
