/*
 * Checks how named pictures are cut from a sprite sheet, how bad sheets are refused, and how an
 * animation steps a sprite through frames. The sheet tests build the dictionary in memory, hand it
 * to the shared cache together with a texture path, and then look frames up or make sprites by
 * name. The animation test skips the cache by name and follows the sprite's texture rectangle as
 * time advances.
 */
#include "RenderTestSupport.h"
#include "render/Animate.h"
#include "render/FrameAnimation.h"
#include "render/Sprite.h"
#include "render/SpriteFrame.h"
#include "render/Texture2D.h"

using namespace engine;
using rendertest::describe;
using rendertest::sameColor;

namespace {

using SpriteFrameCacheTest = rendertest::RenderTest;

ValueMap frameEntry(const char* frame, const char* offset, bool rotated, const char* sourceSize)
{
    ValueMap entry;
    // Rectangles, points and sizes are passed as text in nested braces: "{{20,0},{20,10}}" is
    // origin (20, 0) and size 20 x 10.
    entry["frame"] = Value(frame);
    entry["offset"] = Value(offset);
    entry["rotated"] = Value(rotated);
    entry["sourceSize"] = Value(sourceSize);
    return entry;
}

// Wraps the entries in the two-part layout the cache reads. The format is a parameter so that a
// test can also pass a number the cache refuses.
ValueMap sheet(int format, ValueMap frames)
{
    ValueMap metadata;
    metadata["format"] = Value(format);
    ValueMap dictionary;
    dictionary["frames"] = Value(std::move(frames));
    dictionary["metadata"] = Value(std::move(metadata));
    return dictionary;
}

} // namespace

TEST_F(SpriteFrameCacheTest, SheetFramesAreFoundByName)
{
    // 40 × 20: left half red, right half holds a 10 × 20 picture stored turned 90° clockwise.
    const std::string texture = writePng("sheet.png", 40, 20, [](int x, int y) {
        // Image rows count from the top, so in the right half green is above blue.
        if (x < 20)
            return Color4B::RED;
        return y < 10 ? Color4B::GREEN : Color4B::BLUE;
    });
    ValueMap frames;
    frames["red.png"] = Value(frameEntry("{{0,0},{20,20}}", "{0,0}", false, "{20,20}"));
    // The size is that of the upright picture. Because the frame is marked as rotated, it takes up
    // 10 columns and 20 rows of the sheet, x 20..30 and y 0..20.
    frames["turned.png"] = Value(frameEntry("{{20,0},{20,10}}", "{0,0}", true, "{20,10}"));
    // A 10 x 10 piece of a picture that was 30 x 10 before trimming. The sprite keeps the full
    // size, and the offset places the piece relative to its centre.
    frames["trimmed.png"] = Value(frameEntry("{{0,0},{10,10}}", "{5,0}", false, "{30,10}"));
    SpriteFrameCache::getInstance().addSpriteFramesWithDictionary(sheet(2, std::move(frames)), texture);

    SpriteFrame* turned = SpriteFrameCache::getInstance().getSpriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    EXPECT_TRUE(turned->getRect().equals(Rect(20, 0, 20, 10)));
    EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameByName("nothing.png"), nullptr);

    // Stored turned clockwise, the picture's left half is the stored top (green), its right half blue.
    Sprite* upright = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_NE(upright, nullptr);
    EXPECT_EQ(upright->getContentSize(), Size(20, 10));
    upright->setPosition(100, 100); // covers 90..110 × 95..105
    scene->addChild(upright);

    Sprite* trimmed = Sprite::createWithSpriteFrameName("trimmed.png");
    EXPECT_EQ(trimmed->getContentSize(), Size(30, 10));
    trimmed->setAnchorPoint(Vec2::ZERO);
    trimmed->setPosition(200, 200); // the 10 × 10 picture sits 5 right of the centre: 215..225
    scene->addChild(trimmed);
    drawFrame();
    EXPECT_TRUE(sameColor(pixel(93, 100), Color4B::GREEN)) << describe(pixel(93, 100));
    EXPECT_TRUE(sameColor(pixel(107, 100), Color4B::BLUE)) << describe(pixel(107, 100));
    EXPECT_TRUE(sameColor(pixel(216, 205), Color4B::RED));
    // Both 213 and 226 lie inside the sprite's 200..230 but outside the piece, so the trimmed
    // margin must stay empty.
    EXPECT_TRUE(sameColor(pixel(213, 205), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(sameColor(pixel(226, 205), Color4B(0, 0, 0, 255)));
}

TEST_F(SpriteFrameCacheTest, BadSheetsAndNamesLogAndAddNothing)
{
    rendertest::LogLines log;
    ValueMap frames;
    frames["a.png"] = Value(frameEntry("{{0,0},{2,2}}", "{0,0}", false, "{2,2}"));
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    // The entries are valid here, so the missing texture is the reason for refusal. The next call
    // has a good texture but format 7, and writes the t.png that the empty dictionary is then
    // paired with.
    cache.addSpriteFramesWithDictionary(sheet(2, frames), folder + "missing.png");
    cache.addSpriteFramesWithDictionary(sheet(7, frames), writeSolidPng("t.png", 2, 2, Color4B::RED));
    cache.addSpriteFramesWithDictionary(ValueMap(), folder + "t.png");
    cache.addSpriteFramesWithFile(folder + "missing.plist");
    EXPECT_EQ(cache.getSpriteFrameByName("a.png"), nullptr);
    // Four bad calls give four lines in total, with the failed lookup above included. The count is
    // taken before the sprite creation below logs its own message.
    EXPECT_EQ(static_cast<int>(log.lines().size()), 4);

    EXPECT_EQ(Sprite::createWithSpriteFrameName("a.png"), nullptr);
    EXPECT_EQ(log.count("Invalid spriteFrameName: a.png"), 1);
}

TEST_F(SpriteFrameCacheTest, AnimateStepsThroughFramesAndEndsOnTheLast)
{
    const std::string texture = writeSolidPng("strip.png", 30, 10, Color4B::WHITE);
    Texture2D* strip = TextureCache::getInstance().addImage(texture);
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back(SpriteFrame::createWithTexture(strip, Rect(10.0f * i, 0, 10, 10)));
    // It starts at x 0 like the first frame and differs in size, so x alone cannot tell the two
    // apart.
    SpriteFrame* original = SpriteFrame::createWithTexture(strip, Rect(0, 0, 5, 5));
    // Kept across the frames below, which drain the autorelease pool.
    for (SpriteFrame* f : frames)
        f->retain();
    original->retain();

    struct Case
    {
        bool restore;
        unsigned loops;
        // A negative entry stands for the original frame's x.
        std::vector<float> expectedX; // the frame's x after each of the frames below
    };
    // One pass lasts 0.3 s (two passes of 0.15 s when looping twice); checks at 0 s, 0.15 s, 0.233 s and the end.
    const Case cases[] = {
        {false, 1, {0, 10, 20, 20}},
        {true, 1, {0, 10, 20, -1}},
        {false, 2, {0, 0, 10, 20}},
    };
    for (const Case& c : cases)
    {
        Sprite* sprite = Sprite::createWithSpriteFrame(original);
        scene->addChild(sprite);
        // With two loops the delay is halved, so 2 * 3 * 0.05 s lasts as long as 3 * 0.1 s and the
        // same checks fit both.
        FrameAnimation* animation =
            FrameAnimation::createWithSpriteFrames(frames, c.loops == 2 ? 0.05f : 0.1f, c.loops);
        animation->setRestoreOriginalFrame(c.restore);
        sprite->runAction(Animate::create(animation));
        // Numbers of frames to run before each check. The first frame starts the action at time 0,
        // so 9 more reach 9/60 = 0.15 s and 5 more reach 14/60 = 0.233 s. With two loops, 0.15 s
        // is the start of the second pass, back at x 0, and 0.233 s is 0.083 s into it, on the
        // second frame at x 10.
        const int checks[] = {1, 9, 5, 60};
        for (std::size_t i = 0; i < 4; ++i)
        {
            frame(checks[i]);
            const float x = sprite->getTextureRect().origin.x;
            const float expected = c.expectedX[i] < 0 ? original->getRect().origin.x : c.expectedX[i];
            EXPECT_EQ(x, expected) << "restore " << c.restore << " loops " << c.loops << " check " << i;
        }
        if (c.restore)
        {
            // Compares the whole frame, since an x of 0 would also fit the first animation frame.
            EXPECT_TRUE(sprite->isFrameDisplayed(original));
        }
        sprite->removeFromParent();
    }
    // Balances the retains taken before the loop.
    for (SpriteFrame* f : frames)
        f->release();
    original->release();
}
