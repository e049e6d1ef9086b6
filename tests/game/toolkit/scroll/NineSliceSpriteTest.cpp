/*
 * Draws a stretched nine-slice sprite with a headless renderer and compares single pixels with the
 * source picture; a second test covers a picture that does not exist. The harness comes first in
 * each test, since it sets up the assets that the sprite is loaded from.
 */
#include "toolkit/scroll/NineSliceSprite.h"
#include "Harness.h"
#include "SceneFixtures.h"
#include "render/Image.h"
#include "render/Renderer.h"

#include <gtest/gtest.h>

using testsupport::Harness;

namespace {

// The renderer ends with this function, but the image lives on and the caller has to release it.
engine::Image* draw(engine::Node* node)
{
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::createHeadless();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(node);
    renderer->drawScene(scene);
    return renderer->newImage();
}

} // namespace

TEST(NineSliceSprite, StretchesItsMiddleAndKeepsItsCaps)
{
    Harness harness;
    engine::Image* picture = engine::Image::create();
    ASSERT_TRUE(picture->initWithImageFile(harness.defaultAssets() + "/scrollbar_horizontal.png"));
    // Sampled at the left end only but compared with both ends, so the picture must have the same
    // red value at each.
    const engine::Color4B rim = picture->getPixel(0, 5);
    // The middle is the one pixel at (5, 5), stretched.
    const engine::Color4B middle = picture->getPixel(5, 5);

    // 120 × 10 pixels drawn 400 points long, its left end at x 100, its middle row at y 500.
    game::NineSliceSprite* bar = game::NineSliceSprite::create("scrollbar_horizontal.png", {5, 5, 1, 1});
    ASSERT_NE(bar, nullptr);
    bar->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    bar->setContentSize(engine::Size(400.0f, 10.0f));
    bar->setPosition(100.0f, 500.0f);
    engine::Image* image = draw(bar);
    ASSERT_NE(image, nullptr);
    // Image rows count down from the top while points count up, so y 500 is row 524.
    const int row = 1024 - 500;
    EXPECT_EQ(image->getPixel(100, row).r, rim.r);
    // The bar covers columns 100 to 499, so 499 is its last pixel and 501 already shows the opaque
    // black background.
    EXPECT_EQ(image->getPixel(499, row).r, rim.r);
    EXPECT_EQ(image->getPixel(300, row).r, middle.r);
    EXPECT_EQ(image->getPixel(501, row).a, 255);
    EXPECT_EQ(image->getPixel(501, row).r, 0);
    image->release();
}

TEST(NineSliceSprite, AMissingPictureGivesNoSprite)
{
    Harness harness;
    EXPECT_EQ(game::NineSliceSprite::create("no such bar.png", {5, 5, 1, 1}), nullptr);
}
