/*
 * Exercises the cache that maps image paths to shared textures, using small PNG files written by
 * the fixture. Textures are reference counted: the cache holds them, and a sprite holds the one it
 * draws, so purging the cache must not disturb what is on screen. Failed loads are checked by
 * counting log lines.
 */
#include "RenderTestSupport.h"
#include "render/Sprite.h"
#include "render/Texture2D.h"

using namespace engine;
using rendertest::sameColor;

namespace {
using TextureCacheTest = rendertest::RenderTest;
} // namespace

TEST_F(TextureCacheTest, AddImageLoadsOnceByPath)
{
    const std::string path = writeSolidPng("a.png", 3, 2, Color4B::RED);
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* first = cache.addImage(path);
    ASSERT_NE(first, nullptr);
    // Pointer equality shows that the second call hands back the cached texture instead of a new
    // one.
    EXPECT_EQ(cache.addImage(path), first);
    EXPECT_EQ(cache.getTextureForKey(path), first);
    EXPECT_EQ(first->getPixelsWide(), 3);
    EXPECT_EQ(first->getContentSize(), Size(3, 2));
    EXPECT_EQ(cache.getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, MissingImageGivesNullAndOneLogLine)
{
    rendertest::LogLines log;
    EXPECT_EQ(TextureCache::getInstance().addImage(folder + "missing.png"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);

    rendertest::LogLines spriteLog;
    EXPECT_EQ(Sprite::create(folder + "missing.png"), nullptr);
    EXPECT_EQ(Sprite::create(folder + "missing.png", Rect(0, 0, 1, 1)), nullptr);
    EXPECT_EQ(spriteLog.count("Invalid filename for sprite"), 2);
    // Two failed creates give two lines in total, both the sprite's own message, so the failed
    // image lookup adds none here.
    EXPECT_EQ(spriteLog.lines().size(), 2u);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(spriteLog.count("Invalid texture for sprite"), 1);
}

TEST_F(TextureCacheTest, RemovingTexturesNeverInvalidatesALiveSprite)
{
    const std::string used = writeSolidPng("used.png", 8, 8, Color4B::GREEN);
    const std::string unused = writeSolidPng("unused.png", 8, 8, Color4B::BLUE);
    TextureCache& cache = TextureCache::getInstance();
    Sprite* sprite = Sprite::create(used);
    sprite->setPosition(20, 20);
    scene->addChild(sprite);
    cache.addImage(unused);
    // Until the pool is drained, its pending releases could keep the unused texture looking as if
    // it were still in use.
    frame(); // drains the autorelease pool

    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey(unused), nullptr);
    EXPECT_EQ(cache.getTextureForKey(used), sprite->getTexture());

    cache.removeAllTextures();
    EXPECT_EQ(cache.getTextureCount(), 0u);
    drawFrame();
    EXPECT_TRUE(sameColor(pixel(20, 20), Color4B::GREEN)) << "the sprite still holds its texture";
    // Comparing addresses is meaningful because the sprite keeps the old texture alive, so the new
    // one cannot reuse its memory.
    EXPECT_NE(cache.addImage(used), sprite->getTexture()) << "the cache loads the file afresh";
}
