/*
 * Draws a skeleton whose slots carry a light and a dark colour and compares pixels with the same
 * mixture worked out on the CPU. The fixture generates the texture page in memory, attaches it to
 * the atlas, reads the skeleton and puts it into the scene; each test then changes colours or
 * time, draws a frame and samples one point per texel kind. The expected values rest on an opaque
 * black background.
 */
#include "SkeletonFixtures.h"

#include "engine/render/RenderTestSupport.h"
#include "render/Texture2D.h"
#include "skeleton/AtlasPage.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/Slot.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>

using namespace engine;
using namespace skeletontest;

namespace {

// The page's four texel kinds, 16 columns each: white, black, a colour, and a colour at half alpha.
const std::array<Color4B, 4> kTexels = {Color4B(255, 255, 255, 255), Color4B(0, 0, 0, 255), Color4B(128, 64, 200, 255),
                                        Color4B(200, 100, 50, 128)};
// The slot colours stored in twocolor.json have to match these two, or the expected pixels are
// wrong.
const Color4B kLight(255, 128, 64, 255);
const Color3B kDark(32, 64, 160);

Image* rampPage()
{
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x)
        {
            // Integer division turns the column into a band: columns 0 to 15 give kind 0, and
            // column 40 gives kind 2.
            const Color4B c = kTexels[x / 16];
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    Image* image = Image::create();
    image->initWithRawData(pixels.data(), pixels.size(), 64, 16);
    return image;
}

/// A texel tinted by light and dark and laid over the black background.
Color4B expected(Color4B texel, Color4B light, const Color3B* dark)
{
    // Light counts by the texel's brightness and dark by what is left up to white; the sum is then
    // weighted by both alphas. For an opaque texel of 128 with light 255 and dark 32 this is 128 +
    // 127 * 32 / 255, which rounds to 144. A null dark drops the second term.
    const auto mix = [&](int t, int l, int d) {
        const float tinted = t / 255.0f * l / 255.0f + (dark != nullptr ? (1.0f - t / 255.0f) * d / 255.0f : 0.0f);
        return static_cast<std::uint8_t>(std::lround(tinted * texel.a / 255.0f * light.a / 255.0f * 255.0f));
    };
    return Color4B(mix(texel.r, light.r, dark != nullptr ? dark->r : 0),
                   mix(texel.g, light.g, dark != nullptr ? dark->g : 0),
                   mix(texel.b, light.b, dark != nullptr ? dark->b : 0), 255);
}

class TwoColorDraw : public rendertest::RenderTest
{
protected:
    void SetUp() override
    {
        // Comes first because the scene used below belongs to the base class.
        RenderTest::SetUp();
        Image* page = rampPage();
        // The callback gives the page its texture from the generated image, so no image file has
        // to be loaded.
        Atlas* atlas = Atlas::createFromText(readFixture("twocolor.atlas"), "", [page](AtlasPage& p) {
            Texture2D* texture = Texture2D::create();
            texture->initWithImage(page);
            p.setTexture(texture);
        });
        // A fatal failure during set-up makes the framework skip the test body, so the tests use
        // skeleton without a null check.
        ASSERT_NE(atlas, nullptr);
        SkeletonData* data = SkeletonJson(atlas).readSkeletonData(readFixture("twocolor.json"), "twocolor.json");
        ASSERT_NE(data, nullptr);
        skeleton = SkeletonAnimation::createWithData(data);
        // This offset is also built into sample: kind 2 at height 40 is read at x 100 + 8 + 32 =
        // 140 and y 100 + 40 + 8 = 148.
        skeleton->setPosition(Vec2(100.0f, 100.0f));
        scene->addChild(skeleton);
    }

    void drawAndKeep(const std::string& name)
    {
        drawFrame();
        // Saving is optional and does not affect the checks, which read the frame that was just
        // drawn.
        if (const char* dir = std::getenv("TOVILI_SHOT_DIR"))
            shot->saveToFile(std::string(dir) + "/" + name, false);
    }

    /// The middle of texel kind `kind` of the slot whose bone is at height y.
    Color4B sample(int kind, int y) const { return pixel(100 + 8 + 16 * kind, 100 + y + 8); }

    SkeletonAnimation* skeleton = nullptr;
};

} // namespace

TEST_F(TwoColorDraw, DarkSlotsMixBothColoursAndOthersDrawAsBefore)
{
    drawAndKeep("skeleton-twocolor.png");
    struct Row
    {
        const char* slot;
        int y;
        const Color3B* dark;
    };
    // The heights must agree with the bones in the fixture, since sample finds a slot only by its
    // y. A null dark marks the slot that has to draw with light alone.
    const Row rows[] = {{"plain", 0, nullptr}, {"region with dark", 40, &kDark}, {"mesh with dark", 80, &kDark}};
    for (const Row& row : rows)
        for (int kind = 0; kind < 4; ++kind)
        {
            const Color4B want = expected(kTexels[kind], kLight, row.dark);
            const Color4B got = sample(kind, row.y);
            EXPECT_TRUE(rendertest::sameColor(got, want, 2))
                << row.slot << " texel " << kind << ": " << rendertest::describe(got) << " want "
                << rendertest::describe(want);
        }
    // Black texels take the dark colour whole; white ones the light colour.
    EXPECT_TRUE(rendertest::sameColor(sample(1, 40), Color4B(32, 64, 160, 255), 1));
    // For a white texel the dark share is 1 - 1 = 0, so the light colour comes through unchanged.
    EXPECT_TRUE(rendertest::sameColor(sample(0, 40), Color4B(255, 128, 64, 255), 1));
}

TEST_F(TwoColorDraw, TwoColorTimelineMovesTheDarkColour)
{
    skeleton->setAnimation(0, "glow", false);
    frame();
    drawFrame();
    // A black texel shows the dark colour by itself, so this reads the timeline near its start;
    // the wider tolerance of 5 leaves room for a small advance.
    EXPECT_TRUE(rendertest::sameColor(sample(1, 120), Color4B(0, 0, 0, 255), 5))
        << rendertest::describe(sample(1, 120));
    seconds(0.5);
    drawAndKeep("skeleton-twocolor-glow.png");
    // The green value is taken from the slot and used for the expected pixels, so the test needs
    // only a rough range for it and not the exact time reached.
    const float g = skeleton->findSlot("animated")->getDarkColor().g;
    EXPECT_GT(g, 0.3f);
    EXPECT_LT(g, 0.7f);
    const Color3B dark(0, static_cast<std::uint8_t>(std::lround(g * 255.0f)), 0);
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_TRUE(rendertest::sameColor(sample(kind, 120), expected(kTexels[kind], Color4B::WHITE, &dark), 2))
            << kind << ": " << rendertest::describe(sample(kind, 120));
}

TEST_F(TwoColorDraw, SkeletonColourAndHiddenSlotsScaleTheDarkColourToo)
{
    // Halving applies to light and dark alike: 32, 64, 160 become 16, 32, 80, and the light's 255
    // becomes 127.5, rounded to 128.
    skeleton->getSkeleton().setColor(Color4F(0.5f, 0.5f, 0.5f, 1.0f));
    skeleton->findSlot("mesh")->setColor(Color4F(1.0f, 1.0f, 1.0f, 0.0f));
    drawFrame();
    const Color3B halfDark(16, 32, 80);
    const Color4B halfLight(128, 64, 32, 255);
    EXPECT_TRUE(rendertest::sameColor(sample(1, 40), expected(kTexels[1], halfLight, &halfDark), 2))
        << rendertest::describe(sample(1, 40));
    // A mid-tone texel shows both halves at once: in red, 128 * 128 / 255 from light plus 127 * 16
    // / 255 from dark gives about 72.
    EXPECT_TRUE(rendertest::sameColor(sample(2, 40), expected(kTexels[2], halfLight, &halfDark), 2));
    // A slot at alpha 0 draws nothing, dark colour or not.
    EXPECT_TRUE(rendertest::sameColor(sample(1, 80), Color4B(0, 0, 0, 255), 0));
}
