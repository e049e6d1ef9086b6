/*
 * Checks drawing into a RenderTexture and getting the result out again: as a saved PNG, as an
 * Image, and as a node shown in the scene. Drawing takes place between begin, or beginWithClear,
 * and end, and the results are looked at after end. Images from newImage are released by the test
 * that asked for them. The last test covers refused sizes, drawing outside begin and end, and a
 * path that cannot be written.
 */
#include "render/RenderTexture.h"
#include "RenderTestSupport.h"
#include "render/LayerColor.h"
#include "render/Sprite.h"
#include "scene/Layer.h"

using namespace engine;
using rendertest::describe;
using rendertest::sameColor;

namespace {

using RenderTextureTest = rendertest::RenderTest;

// A little picture: a blue background, a red square, a half-transparent green bar across both.
Node* picture(const std::string& red, const std::string& green)
{
    // Children are drawn in the order added, so the background must come first. With the image
    // sizes the test passes, the square covers x 8..24 and y 16..32, and the bar x 2..62 and y
    // 6..14.
    Node* root = Node::create();
    LayerColor* background = LayerColor::create(Color4B(0, 0, 255, 255), 64, 48);
    root->addChild(background);
    Sprite* square = Sprite::create(red);
    square->setPosition(16, 24);
    root->addChild(square);
    Sprite* bar = Sprite::create(green);
    bar->setOpacity(128);
    bar->setPosition(32, 10);
    root->addChild(bar);
    return root;
}

} // namespace

TEST_F(RenderTextureTest, PngWithoutAlphaRoundTripsPixelForPixel)
{
    const std::string red = writeSolidPng("red.png", 16, 16, Color4B::RED);
    const std::string green = writeSolidPng("green.png", 60, 8, Color4B::GREEN);
    RenderTexture* target = RenderTexture::create(64, 48);
    ASSERT_NE(target, nullptr);
    target->beginWithClear(0, 0, 0, 0);
    target->draw(picture(red, green));
    target->end();

    std::string savedPath;
    // The path is checked right after the call returns, so the callback has to run before
    // saveToFile does.
    ASSERT_TRUE(target->saveToFile(folder + "Image_Save.png", false, [&](RenderTexture* rt, const std::string& path) {
        EXPECT_EQ(rt, target);
        savedPath = path;
    }));
    EXPECT_EQ(savedPath, folder + "Image_Save.png");

    Image* drawn = target->newImage();
    ASSERT_NE(drawn, nullptr);
    auto* loaded = Image::create();
    ASSERT_TRUE(loaded->initWithImageFile(savedPath));
    EXPECT_FALSE(loaded->hasAlpha());
    ASSERT_EQ(loaded->getWidth(), 64);
    ASSERT_EQ(loaded->getHeight(), 48);
    int different = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
        {
            // The file has no alpha channel, so its pixels are expected to read as opaque whatever
            // alpha the target held.
            const Color4B a = drawn->getPixel(x, y);
            if (!sameColor(loaded->getPixel(x, y), Color4B(a.r, a.g, a.b, 255), 0))
                ++different;
        }
    EXPECT_EQ(different, 0);
    // Spot checks, rows from the top: the red square's centre, the bar over the background.
    EXPECT_TRUE(sameColor(drawn->getPixel(16, 24), Color4B::RED)) << describe(drawn->getPixel(16, 24));
    // Row 38 from the top is row 9 from the bottom, inside the bar. Green at 128/255 over blue
    // leaves 128 green and 127 blue.
    EXPECT_TRUE(sameColor(drawn->getPixel(50, 38), Color4B(0, 128, 127, 255), 2)) << describe(drawn->getPixel(50, 38));
    drawn->release();
}

TEST_F(RenderTextureTest, TargetSpriteShowsWhatWasDrawnAfterEnd)
{
    const std::string red = writeSolidPng("red.png", 16, 16, Color4B::RED);
    RenderTexture* target = RenderTexture::create(32, 32);
    target->setPosition(200, 200); // centred: covers 184..216
    scene->addChild(target);
    drawFrame();
    EXPECT_TRUE(sameColor(pixel(200, 200), Color4B(0, 0, 0, 255))) << "transparent at first";

    Sprite* sprite = Sprite::create(red);
    // The sprite then covers 0..16 of the target, which is 184..200 on screen. Hence 190 lies
    // inside it and 210 outside.
    sprite->setAnchorPoint(Vec2::ZERO); // lower-left quarter of the target
    target->begin();
    target->draw(sprite);
    drawFrame();
    EXPECT_TRUE(sameColor(pixel(190, 190), Color4B(0, 0, 0, 255))) << "not shown before end()";
    target->end();
    drawFrame();
    EXPECT_TRUE(sameColor(pixel(190, 190), Color4B::RED));
    EXPECT_TRUE(sameColor(pixel(210, 210), Color4B(0, 0, 0, 255)));
}

TEST_F(RenderTextureTest, ScreenSizedTargetCapturesALayerUnsqueezed)
{
    const std::string red = writeSolidPng("red.png", 20, 20, Color4B::RED);
    Layer* layer = Layer::create();
    // The squeeze is about the middle of the screen: 512 + (1014 - 512) × 0.8 is about 913.
    layer->setScaleY(0.8f);
    Sprite* top = Sprite::create(red);
    top->setPosition(384, 1014); // squeezed, it would sit near y 913
    layer->addChild(top);
    scene->addChild(layer);

    RenderTexture* target = RenderTexture::create(768, 1024);
    target->setPosition(384, 512);
    // The layer is drawn with its own scale, so that is set to 1 for the capture and put back
    // afterwards.
    const float scaleY = layer->getScaleY();
    layer->setScaleY(1.0f);
    target->begin();
    target->draw(layer);
    target->end();
    layer->setScaleY(scaleY);
    Image* image = target->newImage();
    // The sprite covers y 1004..1024, which is rows 0..19 of the image. Row 110 is y 913, where
    // the squeezed sprite would have landed, and must still be transparent.
    EXPECT_TRUE(sameColor(image->getPixel(384, 10), Color4B::RED)) << "row 10 from the top";
    EXPECT_TRUE(sameColor(image->getPixel(384, 110), Color4B(0, 0, 0, 0)));
    image->release();
}

TEST_F(RenderTextureTest, BadUseLogsAndDrawsNothing)
{
    rendertest::LogLines log;
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    RenderTexture* target = RenderTexture::create(8, 8, Texture2D::PixelFormat::RGB565);
    // No begin came before this, so the draw is refused and logged. Together with the zero width
    // above that makes the two lines counted next.
    target->draw(Sprite::create(writeSolidPng("w.png", 8, 8, Color4B::WHITE)));
    EXPECT_EQ(log.count("RenderTexture"), 2);
    Image* image = target->newImage();
    // RGB565 stores no alpha, so an untouched pixel reads back as opaque black and not as
    // transparent.
    EXPECT_TRUE(sameColor(image->getPixel(4, 4), Color4B(0, 0, 0, 255), 0)) << "opaque format, nothing drawn";
    image->release();
    EXPECT_FALSE(target->saveToFile(folder + "no-such-folder/x.png", false));
}
