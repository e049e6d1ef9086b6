/*
 * Checks the renderer's output pixel by pixel: placement, stacking, opacity, tint, flips, colour
 * matrices, clipping, shapes and texture updates. Most tests walk a table of cases, rebuild the
 * scene for each, draw a frame with the fixture's headless renderer and sample a few points whose
 * colour follows from the geometry. Scene positions count from the bottom, image rows from the
 * top, so reading an Image directly means turning y over. The later tests also cover the lifetimes
 * of textures and renderers, a renderer on a hidden window, and drawing driven by the director.
 */
#include "RenderTestSupport.h"
#include "render/ClippingRectangleNode.h"
#include "render/DrawNode.h"
#include "render/FlipX.h"
#include "render/FlipY.h"
#include "render/LayerColor.h"
#include "render/Sprite.h"
#include "render/Texture2D.h"
#include "scene/Layer.h"

#include <SDL.h>

#include <array>
#include <cmath>

using namespace engine;
using rendertest::describe;
using rendertest::sameColor;

namespace {

// What a pixel shows where nothing was drawn.
const Color4B kBlack(0, 0, 0, 255);

// Adds a rectangle check to the shared fixture; it reads the last drawn frame, so drawFrame must
// come first.
class RendererTest : public rendertest::RenderTest
{
protected:
    /// Pixels just inside the rectangle (GL points) show `inside`; pixels just outside show black.
    void expectCovers(const Rect& r, Color4B inside, const std::string& what)
    {
        // Rounding removes small float errors, and the far edges step back by one to the last
        // covered pixel. Rect(90, 95, 20, 10) gives columns 90..109 and rows 95..104.
        const int x0 = static_cast<int>(std::lround(r.getMinX()));
        const int y0 = static_cast<int>(std::lround(r.getMinY()));
        const int x1 = static_cast<int>(std::lround(r.getMaxX())) - 1;
        const int y1 = static_cast<int>(std::lround(r.getMaxY())) - 1;
        const int mx = (x0 + x1) / 2;
        const int my = (y0 + y1) / 2;
        for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}, {mx, my}})
            EXPECT_TRUE(sameColor(pixel(x, y), inside))
                << what << " inside at " << x << "," << y << ": " << describe(pixel(x, y));
        // One sample beyond the middle of each side is enough to catch a shape that is too large
        // or shifted. The rectangle must stay at least a pixel away from the screen's edges, or
        // these reads leave the image.
        for (auto [x, y] : {std::pair{x0 - 1, my}, {x1 + 1, my}, {mx, y0 - 1}, {mx, y1 + 1}})
            EXPECT_TRUE(sameColor(pixel(x, y), kBlack))
                << what << " outside at " << x << "," << y << ": " << describe(pixel(x, y));
    }
};

} // namespace

TEST_F(RendererTest, HeadlessDrawingStartsNoVideoDriver)
{
    scene->addChild(Sprite::create(writeSolidPng("red.png", 4, 4, Color4B::RED)));
    drawFrame();
    // The mask that comes back is zero only while the video subsystem is not running. The window
    // test below shuts the subsystem down again, so this holds in either order.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(shot->getWidth(), 768);
    EXPECT_EQ(shot->getHeight(), 1024);
}

TEST_F(RendererTest, SpriteLandsWhereItsTransformSays)
{
    const std::string red = writeSolidPng("red.png", 20, 10, Color4B::RED);
    struct Case
    {
        const char* what;
        std::function<Node*(Sprite*)> place; // returns the node to add to the scene
        Rect covered;                        // GL points
    };
    // The image is 20 × 10 before any transform, and each rectangle follows from that size.
    const Case cases[] = {
        {"centred on its position",
         [](Sprite* s) {
             s->setPosition(100, 100);
             return s;
         },
         Rect(90, 95, 20, 10)},
        {"anchor at the corner",
         [](Sprite* s) {
             s->setAnchorPoint(Vec2::ZERO);
             s->setPosition(100, 100);
             return s;
         },
         Rect(100, 100, 20, 10)},
        {"scaled about the anchor",
         [](Sprite* s) {
             // The default anchor is the centre, so doubling to 40 × 20 spreads evenly to 80..120
             // and 90..110.
             s->setPosition(100, 100);
             s->setScale(2.0f);
             return s;
         },
         Rect(80, 90, 40, 20)},
        {"rotated 90 degrees",
         [](Sprite* s) {
             // A quarter turn about the centre swaps the sides: 10 wide and 20 high, still centred
             // on (100, 100).
             s->setPosition(100, 100);
             s->setRotation(90.0f);
             return s;
         },
         Rect(95, 90, 10, 20)},
        {"through a parent chain",
         [](Sprite* s) {
             // The parent's scale applies to the child's offset as well as its size. The centre
             // lands at 200 + 2 × 10 = 220 and 300 + 2 × 10 = 320, and the size becomes 40 × 20.
             Node* parent = Node::create();
             parent->setPosition(200, 300);
             parent->setScale(2.0f);
             s->setPosition(10, 10);
             parent->addChild(s);
             return parent;
         },
         Rect(200, 310, 40, 20)},
        {"in a layer squeezed to 0.8",
         [](Sprite* s) {
             // A layer scales about the middle of the 1024 high screen: 512 + (812 - 512) × 0.8 =
             // 752. The height shrinks to 8, giving 748..756.
             Layer* layer = Layer::create();
             layer->setScaleY(0.8f);
             s->setPosition(100, 812);
             layer->addChild(s);
             return layer;
         },
         Rect(90, 748, 20, 8)},
    };
    for (const Case& c : cases)
    {
        scene->removeAllChildren();
        scene->addChild(c.place(Sprite::create(red)));
        drawFrame();
        expectCovers(c.covered, Color4B::RED, c.what);
    }
}

TEST_F(RendererTest, ZOrderAndVisibilityDecideWhatCovers)
{
    const std::string red = writeSolidPng("red.png", 10, 10, Color4B::RED);
    const std::string green = writeSolidPng("green.png", 10, 10, Color4B::GREEN);
    struct Case
    {
        const char* what;
        int greenZ;
        bool greenVisible;
        bool parentVisible;
        Color4B expected;
    };
    // Red is added first with the default z-order of 0. At equal z-order the later child wins, so
    // green has to go below 0 to end up beneath.
    const Case cases[] = {
        {"later sibling on top", 0, true, true, Color4B::GREEN},
        {"lower z-order beneath", -1, true, true, Color4B::RED},
        {"higher z-order on top", 1, true, true, Color4B::GREEN},
        {"invisible not drawn", 1, false, true, Color4B::RED},
        {"invisible parent hides its children", 1, true, false, kBlack},
    };
    for (const Case& c : cases)
    {
        scene->removeAllChildren();
        Node* parent = Node::create();
        parent->setVisible(c.parentVisible);
        scene->addChild(parent);
        Sprite* r = Sprite::create(red);
        r->setPosition(50, 50);
        parent->addChild(r);
        Sprite* g = Sprite::create(green);
        g->setPosition(50, 50);
        g->setVisible(c.greenVisible);
        parent->addChild(g, c.greenZ);
        drawFrame();
        EXPECT_TRUE(sameColor(pixel(50, 50), c.expected)) << c.what << ": " << describe(pixel(50, 50));
    }
}

TEST_F(RendererTest, OpacityAndTintChangeTheDrawnColour)
{
    const std::string white = writeSolidPng("white.png", 10, 10, Color4B::WHITE);
    const std::string halfWhite = writeSolidPng("half.png", 10, 10, Color4B(255, 255, 255, 128));
    struct Case
    {
        const char* what;
        // A reference to one of the path strings above, which outlive the table.
        const std::string& image;
        Color3B tint;
        std::uint8_t opacity;
        std::uint8_t parentOpacity;
        bool parentCascades;
        Color4B expected; // over black
    };
    // Tint multiplies the texel's channels and opacity then blends over black. For tint and
    // opacity, blue 255 × 51/255 leaves 51.
    const Case cases[] = {
        {"untouched", white, Color3B::WHITE, 255, 255, false, Color4B::WHITE},
        {"tinted red", white, Color3B(255, 0, 0), 255, 255, false, Color4B::RED},
        {"half opacity", white, Color3B::WHITE, 128, 255, false, Color4B(128, 128, 128, 255)},
        {"tint and opacity", white, Color3B(0, 0, 255), 51, 255, false, Color4B(0, 0, 51, 255)},
        {"texel alpha", halfWhite, Color3B::WHITE, 255, 255, false, Color4B(128, 128, 128, 255)},
        {"parent opacity cascades", white, Color3B::WHITE, 255, 128, true, Color4B(128, 128, 128, 255)},
        {"parent opacity does not cascade", white, Color3B::WHITE, 255, 128, false, Color4B::WHITE},
    };
    for (const Case& c : cases)
    {
        scene->removeAllChildren();
        Node* parent = Node::create();
        // The parent draws nothing itself, so its opacity shows only through the child, and only
        // when cascading is on.
        parent->setOpacity(c.parentOpacity);
        parent->setCascadeOpacityEnabled(c.parentCascades);
        scene->addChild(parent);
        Sprite* s = Sprite::create(c.image);
        s->setPosition(50, 50);
        s->setColor(c.tint);
        s->setOpacity(c.opacity);
        parent->addChild(s);
        drawFrame();
        // Two steps of tolerance leave room for rounding in both the multiplication and the blend.
        EXPECT_TRUE(sameColor(pixel(50, 50), c.expected, 2)) << c.what << ": " << describe(pixel(50, 50));
    }
}

TEST_F(RendererTest, FlipMirrorsTheSpritesOwnImageOnly)
{
    const std::string quadrants = writeQuadrantPng("quadrants.png", 20, 20);
    const std::string dot = writeSolidPng("dot.png", 4, 4, Color4B(255, 255, 0, 255));
    struct Case
    {
        bool flipX;
        bool flipY;
        float rotation;
        Color4B topLeft, topRight, bottomLeft, bottomRight;
    };
    // The flip happens in the sprite's own axes, before the rotation. In the last case it swaps
    // the columns, and the clockwise turn then brings the bottom-left colour, white, to the top
    // left. Flipping after the turn would put red there.
    const Case cases[] = {
        {false, false, 0, Color4B::RED, Color4B::GREEN, Color4B::BLUE, Color4B::WHITE},
        {true, false, 0, Color4B::GREEN, Color4B::RED, Color4B::WHITE, Color4B::BLUE},
        {false, true, 0, Color4B::BLUE, Color4B::WHITE, Color4B::RED, Color4B::GREEN},
        {true, true, 0, Color4B::WHITE, Color4B::BLUE, Color4B::GREEN, Color4B::RED},
        {false, false, 90, Color4B::BLUE, Color4B::RED, Color4B::WHITE, Color4B::GREEN},
        {true, false, 90, Color4B::WHITE, Color4B::GREEN, Color4B::BLUE, Color4B::RED},
    };
    for (const Case& c : cases)
    {
        scene->removeAllChildren();
        Sprite* s = Sprite::create(quadrants);
        s->setPosition(100, 100); // covers 90..110
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        s->setRotation(c.rotation);
        // Child positions count from the parent's lower-left corner, and the centre is at (10,
        // 10). After a clockwise quarter turn the sprite's upward axis points right on screen, so
        // the offset of 20 moves from x to y.
        Sprite* child = Sprite::create(dot);
        // 20 points right of the sprite's centre on screen, whatever the flip.
        child->setPosition(c.rotation == 0 ? Vec2(30, 10) : Vec2(10, 30));
        s->addChild(child);
        scene->addChild(s);
        drawFrame();
        const std::string what = std::string("flip ") + (c.flipX ? "x" : "-") + (c.flipY ? "y" : "-") + " turned " +
                                 std::to_string(static_cast<int>(c.rotation));
        // The samples sit well inside each 10 point quadrant, away from the seams at 100 and the
        // outer edges.
        EXPECT_TRUE(sameColor(pixel(92, 107), c.topLeft)) << what << " top left";
        EXPECT_TRUE(sameColor(pixel(107, 107), c.topRight)) << what << " top right";
        EXPECT_TRUE(sameColor(pixel(92, 92), c.bottomLeft)) << what << " bottom left";
        EXPECT_TRUE(sameColor(pixel(107, 92), c.bottomRight)) << what << " bottom right";
        EXPECT_TRUE(sameColor(pixel(120, 100), Color4B(255, 255, 0, 255))) << what << " child stays put";
    }
}

TEST_F(RendererTest, ColorMatrixRecoloursTexels)
{
    const std::string red = writeSolidPng("red.png", 10, 10, Color4B::RED);
    // Rotation about the grey axis by h, as a row-major matrix on (r, g, b).
    auto hue = [](double h) {
        // At h = 2π/3 the cosine is -1/2 and the sine √3/2, so d and p become 0 and q becomes 1.
        // The rows then read r' = b, g' = r, b' = g, which turns red into green. Each row sums to
        // 1 at any angle, so greys stay as they are.
        const float c = static_cast<float>(std::cos(h));
        const float s = static_cast<float>(std::sin(h));
        const float k = 1.0f / std::sqrt(3.0f);
        const float d = c + (1 - c) / 3;
        const float p = (1 - c) / 3 - k * s;
        const float q = (1 - c) / 3 + k * s;
        return std::array<float, 9>{d, p, q, q, d, p, p, q, d};
    };
    struct Case
    {
        const char* what;
        std::array<float, 9> matrix;
        float alphaFactor;
        Color4B expected; // over black
    };
    const Case cases[] = {
        {"hue 0 keeps red", hue(0.0), 1.0f, Color4B::RED},
        {"hue 2π/3 turns red green", hue(2.0 * M_PI / 3.0), 1.0f, Color4B::GREEN},
        {"hue 4π/3 turns red blue", hue(4.0 * M_PI / 3.0), 1.0f, Color4B::BLUE},
        {"hue 2π gives red again", hue(2.0 * M_PI), 1.0f, Color4B::RED},
        {"matrix and alpha scaled by a half",
         [] {
             // Colour and alpha are halved together because the matrix result is blended as
             // already multiplied by alpha. Red 255 × 0.5 gives 128; a second multiplication by
             // alpha would give 64.
             std::array<float, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};
             for (float& v : m)
                 v *= 0.5f;
             return m;
         }(),
         0.5f, Color4B(128, 0, 0, 255)},
    };
    for (const Case& c : cases)
    {
        scene->removeAllChildren();
        Sprite* s = Sprite::create(red);
        s->setPosition(50, 50);
        s->setColor(Color3B(0, 0, 255)); // the tint plays no part while a matrix is set
        s->setColorMatrix(c.matrix, c.alphaFactor);
        scene->addChild(s);
        drawFrame();
        EXPECT_TRUE(sameColor(pixel(50, 50), c.expected, 2)) << c.what << ": " << describe(pixel(50, 50));
    }

    // The sprite of the last case is still in the scene with its halved matrix, so full red shows
    // that both the matrix and the alpha factor are gone.
    Sprite* s = dynamic_cast<Sprite*>(scene->getChildren().front());
    s->clearColorMatrix();
    // With the matrix cleared the tint counts again, and the blue one left from the loop would
    // turn the red texels black.
    s->setColor(Color3B::WHITE);
    drawFrame();
    EXPECT_TRUE(sameColor(pixel(50, 50), Color4B::RED)) << "cleared";
}

TEST_F(RendererTest, TextureRedrawsAfterItsPixelsChange)
{
    std::vector<std::uint8_t> pixels(8 * 8 * 4, 255);
    Texture2D* texture = Texture2D::create();
    ASSERT_TRUE(
        texture->initWithData(pixels.data(), pixels.size(), Texture2D::PixelFormat::RGBA8888, 8, 8, Size(8, 8)));
    Sprite* s = Sprite::createWithTexture(texture);
    s->setPosition(50, 50);
    scene->addChild(s);
    drawFrame();
    EXPECT_TRUE(sameColor(pixel(50, 50), Color4B::WHITE));

    // RGB565 keeps red in the top five bits, green in the middle six and blue in the low five.
    // This value sets just the green bits.
    const std::uint16_t green565 = 0x07E0;
    std::vector<std::uint16_t> words(8 * 8, green565);
    Texture2D* mutableTexture = Texture2D::create();
    ASSERT_TRUE(
        mutableTexture->initWithData(words.data(), words.size() * 2, Texture2D::PixelFormat::RGB565, 8, 8, Size(8, 8)));
    // The sprite now shows another texture in another format, so nothing kept from the first draw
    // may be reused.
    s->setTexture(mutableTexture);
    drawFrame();
    EXPECT_TRUE(sameColor(pixel(50, 50), Color4B::GREEN));

    std::fill(words.begin(), words.end(), std::uint16_t{0xF800});
    // Same texture object, same size, new contents: the renderer must notice the change and not
    // draw from its earlier upload.
    ASSERT_TRUE(mutableTexture->updateWithData(words.data(), 0, 0, 8, 8));
    drawFrame();
    EXPECT_TRUE(sameColor(pixel(50, 50), Color4B::RED)) << describe(pixel(50, 50));
}

TEST_F(RendererTest, TexturesAndRenderersMayDieInEitherOrder)
{
    const std::string red = writeSolidPng("red.png", 4, 4, Color4B::RED);
    Sprite* s = Sprite::create(red);
    s->setPosition(10, 10);
    scene->addChild(s);
    // A second renderer draws the same scene, so both end up holding an upload of the one texture.
    std::unique_ptr<Renderer> second = Renderer::createHeadless(64, 64);
    second->drawScene(scene);
    drawFrame();
    second.reset(); // its uploads go with it; the texture lives on
    drawFrame();
    EXPECT_TRUE(sameColor(pixel(10, 10), Color4B::RED));
    // The sprite goes before the cache is emptied, so that it does not keep the texture alive.
    scene->removeAllChildren();
    TextureCache::getInstance().removeAllTextures(); // the texture dies while this renderer holds an upload
    // Drawing once more makes the renderer deal with an upload whose texture no longer exists.
    drawFrame();
    EXPECT_TRUE(sameColor(pixel(10, 10), kBlack));
}

TEST_F(RendererTest, ScreenshotIsTopRowFirst)
{
    LayerColor* top = LayerColor::create(Color4B::RED, 768, 10);
    // The strip covers y 1014..1024, which is rows 0..9 of the image, so row 0 is red and row 1023
    // stays black.
    top->setPosition(0, 1014);
    scene->addChild(top);
    drawFrame();
    EXPECT_TRUE(sameColor(shot->getPixel(0, 0), Color4B::RED));
    EXPECT_TRUE(sameColor(shot->getPixel(0, 1023), kBlack));
}

TEST_F(RendererTest, LayerColorFillsItsRectangle)
{
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 255, 255), 100, 50);
    // Unlike a sprite, the layer is placed by its lower-left corner, so it covers 200..300 and
    // 300..350.
    layer->setPosition(200, 300);
    scene->addChild(layer);
    drawFrame();
    expectCovers(Rect(200, 300, 100, 50), Color4B::BLUE, "layer colour");
}

TEST_F(RendererTest, ClippingRectangleNodeClipsItsChildren)
{
    // The rectangle is in the node's own coordinates and moves with it to 100..130 and 100..120.
    // The fill spans 50..250 both ways, so every side is cut by the clip and not by the fill's own
    // edge.
    ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(0, 0, 30, 20));
    clip->setPosition(100, 100);
    LayerColor* fill = LayerColor::create(Color4B::GREEN, 200, 200);
    fill->setPosition(-50, -50);
    clip->addChild(fill);
    scene->addChild(clip);
    drawFrame();
    expectCovers(Rect(100, 100, 30, 20), Color4B::GREEN, "clipped fill");

    clip->setClippingEnabled(false);
    drawFrame();
    // This point is inside the fill but outside the clip, so it is green only with clipping off.
    EXPECT_TRUE(sameColor(pixel(60, 60), Color4B::GREEN)) << "unclipped";
}

TEST_F(RendererTest, DrawNodeFillsShapes)
{
    DrawNode* draw = DrawNode::create();
    const Vec2 square[4] = {Vec2(100, 100), Vec2(140, 100), Vec2(140, 140), Vec2(100, 140)};
    draw->drawSolidPoly(square, 4, Color4F(1, 0, 0, 1));
    draw->drawDot(Vec2(300, 300), 10, Color4F(0, 1, 0, 1));
    draw->drawSegment(Vec2(400, 400), Vec2(500, 400), 3, Color4F(0, 0, 1, 1));
    // The fill is transparent, so the red square beneath keeps its colour and only the white
    // border is added. It must come after the solid square to lie on top of its edge.
    draw->drawPolygon(square, 4, Color4F(0, 0, 0, 0), 2, Color4F(1, 1, 1, 1));
    scene->addChild(draw);
    drawFrame();
    EXPECT_TRUE(sameColor(pixel(120, 120), Color4B::RED));
    EXPECT_TRUE(sameColor(pixel(100, 120), Color4B::WHITE)) << "border";
    EXPECT_TRUE(sameColor(pixel(300, 300), Color4B::GREEN));
    EXPECT_TRUE(sameColor(pixel(450, 400), Color4B::BLUE));
    // Six points above the segment's line, beyond its radius of 3.
    EXPECT_TRUE(sameColor(pixel(450, 406), kBlack));

    draw->clear();
    drawFrame();
    EXPECT_TRUE(sameColor(pixel(120, 120), kBlack));
}

TEST_F(RendererTest, ScaledRectanglesOfATextureShowOnlyTheirTexels)
{
    // Eight one-pixel columns of distinct reds; a sprite of columns 4 and 5 scaled 8 times.
    const std::string strip = writePng(
        "strip.png", 8, 2, [](int x, int) { return Color4B(static_cast<std::uint8_t>(10 + 30 * x), 0, 0, 255); });
    // The sprite's two columns hold 10 + 30 × 4 = 130 and 10 + 30 × 5 = 160; their neighbours 100
    // and 190 must not leak in when scaled.
    for (float rotation : {0.0f, 180.0f})
    {
        scene->removeAllChildren();
        Sprite* s = Sprite::create(strip, Rect(4, 0, 2, 2));
        s->setAnchorPoint(Vec2::ZERO);
        s->setScale(8.0f);
        s->setRotation(rotation);
        // A half turn about the corner anchor swings the sprite down and to the left, so the
        // anchor moves to the opposite corner and the two columns change places.
        s->setPosition(rotation == 0 ? Vec2(100, 100) : Vec2(116, 116)); // covers 100..116 either way
        scene->addChild(s);
        drawFrame();
        const std::uint8_t left = rotation == 0 ? 130 : 160;
        const std::uint8_t right = rotation == 0 ? 160 : 130;
        // Each texel column is 8 pixels wide. Matching every pixel without tolerance catches
        // blending at the outer edges as well as at the seam at 108.
        for (int x = 100; x < 116; ++x)
        {
            const Color4B expected(x < 108 ? left : right, 0, 0, 255);
            EXPECT_TRUE(sameColor(pixel(x, 108), expected, 0))
                << "turned " << rotation << " x " << x << ": " << describe(pixel(x, 108));
        }
    }
}

TEST_F(RendererTest, WindowRendererDrawsAndReadsBackItsFrame)
{
    // Without a usable video driver the test is skipped, not failed.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "no video driver: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 384, 512, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        // The inner scope ends the renderer's life before the window it draws to is destroyed.
        std::unique_ptr<Renderer> windowRenderer = Renderer::createForWindow(window);
        ASSERT_NE(windowRenderer, nullptr);
        // The size stays 768 × 1024 although the window is only 384 × 512.
        EXPECT_EQ(windowRenderer->getSize(), Size(768, 1024));
        LayerColor* layer = LayerColor::create(Color4B::GREEN, 100, 100);
        layer->setPosition(300, 300);
        scene->addChild(layer);
        // Centred on the origin, the sprite has only its upper right quarter on screen, 5 × 5
        // pixels, which still includes the sample at (2, 2).
        scene->addChild(Sprite::create(writeSolidPng("red.png", 10, 10, Color4B::RED)));
        windowRenderer->drawScene(scene);
        Image* image = windowRenderer->newImage();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getWidth(), 768);
        EXPECT_TRUE(sameColor(image->getPixel(350, 1024 - 350), Color4B::GREEN));
        EXPECT_TRUE(sameColor(image->getPixel(2, 1023 - 2), Color4B::RED)) << "the sprite at the origin";
        image->release();
        scene->removeAllChildren();
    }
    SDL_DestroyWindow(window);
    // Balances the successful init above, so the subsystem does not stay running for other tests
    // in the process.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(RendererTest, DirectorDrawsEachFrameThroughTheRenderer)
{
    // The function captures the fixture and is called by the director with the running scene, so
    // the renderer must exist whenever the main loop turns.
    Director::getInstance().setDrawFunction([this](Scene* running) { renderer->drawScene(running); });
    Sprite* sprite = Sprite::create(writeSolidPng("red.png", 10, 10, Color4B::RED));
    sprite->setPosition(50, 50);
    scene->addChild(sprite);
    // Both flips are instant actions and have to be finished after the single main loop step
    // below.
    sprite->runAction(FlipX::create(true));
    sprite->runAction(FlipY::create(true));
    Director::getInstance().mainLoop(1.0f / 60.0f, true);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
    // Read from the renderer directly because the director drew this frame; drawFrame would draw
    // another and hide a missing one. The sprite is one solid colour, so the flips do not alter
    // the sample.
    Image* image = renderer->newImage();
    EXPECT_TRUE(sameColor(image->getPixel(50, 1023 - 50), Color4B::RED));
    image->release();
}
