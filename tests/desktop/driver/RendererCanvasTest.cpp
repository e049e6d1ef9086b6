#include "RendererCanvas.h"
#include "TempFolder.h"
#include "base/AutoreleasePool.h"
#include "render/Image.h"
#include "render/LayerColor.h"
#include "render/Renderer.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

using desktop::RendererCanvas;
using engine::Color4B;

TEST(RendererCanvas, AShotDrawsTheSceneAsItStandsAndSavesItAsAnOpaquePng)
{
    testsupport::TempFolder folder;
    RendererCanvas canvas(engine::Renderer::createHeadless());
    engine::Scene* scene = engine::Scene::create();
    // The layer covers the left 384 of 768 pixels, so x = 100 lands on its colour and x = 600 on
    // the opaque black background.
    scene->addChild(engine::LayerColor::create(Color4B(200, 10, 20, 255), 384.0f, 1024.0f));
    // Nothing was drawn before: the shot draws the frame itself.
    ASSERT_TRUE(canvas.saveShot(scene, folder.file("shot.png")));
    // The parent folder does not exist, and the save must report that by returning false.
    EXPECT_FALSE(canvas.saveShot(scene, folder.file("no-such-folder/shot.png")));

    engine::Image* image = engine::Image::create();
    ASSERT_TRUE(image->initWithImageFile(folder.file("shot.png")));
    EXPECT_EQ(image->getWidth(), 768);
    EXPECT_EQ(image->getHeight(), 1024);
    EXPECT_FALSE(image->hasAlpha());
    EXPECT_EQ(image->getPixel(100, 500), Color4B(200, 10, 20, 255));
    EXPECT_EQ(image->getPixel(600, 500), Color4B(0, 0, 0, 255));
    engine::AutoreleasePool::getInstance().clear();
}
