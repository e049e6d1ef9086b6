/*
 * Draws hue sprites in a test scene and compares single pixels of the frame with colours worked
 * out by hand, or with a plain sprite drawn beside them. The fixture's helpers put a sprite of one
 * solid colour into the scene, and draw a frame before reading a pixel back. A test therefore sets
 * hue, opacity or tint first and checks the pixel afterwards. The last test covers the ways of
 * creating a sprite and how they fail.
 */
#include "toolkit/SpriteWithHue.h"
#include "engine/render/RenderTestSupport.h"
#include "render/LayerColor.h"
#include "render/Sprite.h"
#include "render/SpriteFrame.h"
#include "render/SpriteFrameCache.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using engine::Color4B;
using game::SpriteWithHue;
using rendertest::describe;
using rendertest::sameColor;

namespace {

// Hues are angles in radians: a whole turn is about 6.283, a third about 2.094.
constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;

class SpriteWithHueTest : public rendertest::RenderTest
{
protected:
    /// A hue sprite of a solid 16 × 16 image centred at (x, y).
    SpriteWithHue* addHueSprite(const std::string& name, Color4B color, float x = 100.0f, float y = 100.0f)
    {
        SpriteWithHue* sprite = SpriteWithHue::create(writeSolidPng(name, 16, 16, color));
        EXPECT_NE(sprite, nullptr);
        sprite->setPosition(x, y);
        scene->addChild(sprite);
        return sprite;
    }

    // Draws a new frame on each call, so a change made just before it shows in the pixel that is
    // read.
    void expectPixel(int x, int y, Color4B expected, int tolerance = 1)
    {
        drawFrame();
        EXPECT_TRUE(sameColor(pixel(x, y), expected, tolerance))
            << "drawn " << describe(pixel(x, y)) << ", expected " << describe(expected);
    }
};

} // namespace

TEST_F(SpriteWithHueTest, ANewHueSpriteDrawsLikeAPlainSprite)
{
    const std::string file = writeQuadrantPng("quadrants.png", 16, 16);
    SpriteWithHue* hue = SpriteWithHue::create(file);
    ASSERT_NE(hue, nullptr);
    EXPECT_EQ(hue->getHue(), 0.0f);
    hue->setPosition(100.0f, 100.0f);
    scene->addChild(hue);
    engine::Sprite* plain = engine::Sprite::create(file);
    plain->setPosition(300.0f, 100.0f);
    scene->addChild(plain);
    drawFrame();
    // The image reaches 8 points from its centre, so offsets of 4 land in the middle of each
    // quadrant, away from the edges between them.
    for (const auto& [dx, dy] : {std::pair{-4, 4}, std::pair{4, 4}, std::pair{-4, -4}, std::pair{4, -4}})
        EXPECT_TRUE(sameColor(pixel(100 + dx, 100 + dy), pixel(300 + dx, 100 + dy)))
            << describe(pixel(100 + dx, 100 + dy)) << " against " << describe(pixel(300 + dx, 100 + dy));
}

TEST_F(SpriteWithHueTest, ATurnOfAThirdTakesRedToGreenAndAWholeTurnBack)
{
    SpriteWithHue* sprite = addHueSprite("red.png", Color4B(255, 0, 0, 255));
    // At a third of a turn red keeps 1/3 + 2/3 · cos 120° = 0 of itself, and green receives the
    // whole of it.
    sprite->setHue(kTurn / 3.0f);
    EXPECT_FLOAT_EQ(sprite->getHue(), kTurn / 3.0f);
    expectPixel(100, 100, Color4B(0, 255, 0, 255));
    sprite->setHue(kTurn);
    expectPixel(100, 100, Color4B(255, 0, 0, 255));
    // Half a turn: red becomes (-1/3, 2/3, 2/3), clamped.
    sprite->setHue(kTurn / 2.0f);
    // 2/3 of 255 is 170 for green and blue; red's -85 ends at 0.
    expectPixel(100, 100, Color4B(0, 170, 170, 255));
}

TEST_F(SpriteWithHueTest, OpacityScalesEveryChannelAndTheAlpha)
{
    const Color4B texel(200, 100, 50, 255);
    SpriteWithHue* overBlack = addHueSprite("over-black.png", texel, 100.0f, 100.0f);
    // The layer spans 268 to 332 across and 68 to 132 up, centred on the second sprite. It joins
    // the scene before that sprite and so lies beneath it.
    engine::LayerColor* white = engine::LayerColor::create(Color4B(255, 255, 255, 255), 64.0f, 64.0f);
    white->setPosition(268.0f, 68.0f);
    scene->addChild(white);
    SpriteWithHue* overWhite = addHueSprite("over-white.png", texel, 300.0f, 100.0f);
    overBlack->setOpacity(128);
    overWhite->setOpacity(128);
    EXPECT_FLOAT_EQ(overBlack->getAlpha(), 128.0f / 255.0f);

    const float a = 128.0f / 255.0f;
    // Blends a channel over its background: with a about 0.502, 200 gives 100 over black and 227
    // over white.
    auto over = [a](int channel, int background) {
        return static_cast<std::uint8_t>(std::lround(channel * a + background * (1.0f - a)));
    };
    drawFrame();
    EXPECT_TRUE(sameColor(pixel(100, 100), Color4B(over(200, 0), over(100, 0), over(50, 0), 255), 2))
        << describe(pixel(100, 100));
    // White is the backdrop that tests the alpha. With dimmed channels but full alpha the sprite
    // would hide it, and red would read about 100, just as over black.
    EXPECT_TRUE(sameColor(pixel(300, 100), Color4B(over(200, 255), over(100, 255), over(50, 255), 255), 2))
        << describe(pixel(300, 100));
}

TEST_F(SpriteWithHueTest, GreyStaysGreyAtAnyHue)
{
    SpriteWithHue* sprite = addHueSprite("grey.png", Color4B(128, 128, 128, 255));
    // Grey has equal channels, so it comes through unchanged when the weights feeding each output
    // channel sum to 1, whatever the angle.
    for (float hue : {0.7f, kTurn / 3.0f, 2.5f, 5.0f})
    {
        sprite->setHue(hue);
        expectPixel(100, 100, Color4B(128, 128, 128, 255));
    }
}

TEST_F(SpriteWithHueTest, TheTintIsIgnored)
{
    SpriteWithHue* sprite = addHueSprite("red.png", Color4B(255, 0, 0, 255));
    // A multiplying tint of pure blue would turn the red texel black, so a red pixel shows that
    // the tint was left out.
    sprite->setColor(engine::Color3B(0, 0, 255));
    expectPixel(100, 100, Color4B(255, 0, 0, 255));
    sprite->setHue(kTurn / 3.0f);
    expectPixel(100, 100, Color4B(0, 255, 0, 255));
}

TEST_F(SpriteWithHueTest, ACascadingParentsOpacityReachesTheMatrix)
{
    engine::Node* parent = engine::Node::create();
    parent->setCascadeOpacityEnabled(true);
    scene->addChild(parent);
    SpriteWithHue* sprite = SpriteWithHue::create(writeSolidPng("white.png", 16, 16, Color4B(255, 255, 255, 255)));
    sprite->setPosition(100.0f, 100.0f);
    parent->addChild(sprite);
    parent->setOpacity(51);
    expectPixel(100, 100, Color4B(51, 51, 51, 255));
    // At hue 0 the first entry is red's full share of itself, scaled by the inherited opacity: 51
    // / 255 = 0.2.
    EXPECT_NEAR(sprite->getHueMatrix()[0], 0.2f, 1e-4f);
}

TEST_F(SpriteWithHueTest, TheCreateFunctionsFailAsThePlainSpritesDo)
{
    rendertest::LogLines log;
    EXPECT_EQ(SpriteWithHue::create(folder + "no-such.png"), nullptr);
    EXPECT_EQ(SpriteWithHue::createWithTexture(nullptr), nullptr);
    // The count covers both calls above, so the missing file must not log this line as well.
    EXPECT_EQ(log.count("Invalid texture for sprite"), 1);
    EXPECT_EQ(SpriteWithHue::createWithSpriteFrameName("no-such-frame"), nullptr);
    EXPECT_EQ(log.count("Invalid spriteFrameName: no-such-frame"), 1);

    const std::string file = writeSolidPng("frame.png", 16, 8, Color4B(255, 0, 0, 255));
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(file);
    SpriteWithHue* part = SpriteWithHue::createWithTexture(texture, engine::Rect(0, 0, 8, 8), false);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getContentSize().width, 8.0f);
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(texture, engine::Rect(8, 0, 8, 8));
    engine::SpriteFrameCache::getInstance().addSpriteFrame(frame, "red-frame");
    SpriteWithHue* framed = SpriteWithHue::createWithSpriteFrameName("red-frame");
    ASSERT_NE(framed, nullptr);
    framed->setHue(kTurn / 3.0f);
    framed->setPosition(200.0f, 200.0f);
    scene->addChild(framed);
    expectPixel(200, 200, Color4B(0, 255, 0, 255));
    EXPECT_NE(SpriteWithHue::create(file, engine::Rect(0, 0, 4, 4)), nullptr);
    EXPECT_NE(SpriteWithHue::createWithSpriteFrame(frame), nullptr);
}
