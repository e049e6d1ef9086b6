#include "SkeletonFixtures.h"

#include "engine/render/RenderTestSupport.h"
#include "render/Texture2D.h"
#include "skeleton/AnimationState.h"
#include "skeleton/AtlasPage.h"
#include "skeleton/Bone.h"
#include "skeleton/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;
using namespace skeletontest;

namespace {

const Color4B kBody(220, 60, 60, 255);
const Color4B kLeg(60, 60, 220, 255);
const Color4B kPattern(60, 200, 60, 255);
const Color4B kBlack(0, 0, 0, 255);

/// The character's page: each region one colour (body, leg, pattern from left to right).
Image* characterPage()
{
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x)
        {
            const Color4B c = x < 32 ? kBody : x < 48 ? kLeg : x < 64 ? kBlack : kPattern;
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    Image* image = Image::create();
    image->initWithRawData(pixels.data(), pixels.size(), 128, 64);
    return image;
}

class SkeletonDraw : public rendertest::RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        Image* page = characterPage();
        Atlas* atlas = Atlas::createFromText(readFixture("character.atlas"), "", [page](AtlasPage& p) {
            Texture2D* texture = Texture2D::create();
            texture->initWithImage(page);
            p.setTexture(texture);
        });
        ASSERT_NE(atlas, nullptr);
        SkeletonData* data = SkeletonJson(atlas).readSkeletonData(readFixture("character.json"), "character.json");
        ASSERT_NE(data, nullptr);
        character = SkeletonAnimation::createWithData(data);
        character->setPosition(Vec2(300.0f, 100.0f));
        scene->addChild(character);
    }

    /// Draws and, when TOVILI_SHOT_DIR names a folder, saves the frame there for people to look at.
    void drawAndKeep(const std::string& name)
    {
        drawFrame();
        if (const char* dir = std::getenv("TOVILI_SHOT_DIR"))
            shot->saveToFile(std::string(dir) + "/" + name, false);
    }

    /// Screen point of a skeleton point.
    Color4B at(float x, float y) const { return pixel(static_cast<int>(300.0f + x), static_cast<int>(100.0f + y)); }

    Vec2 legMiddle() const
    {
        const Bone& shin = *character->findBone("shin");
        return shin.localToWorld(Vec2(45.0f, 0.0f));
    }

    SkeletonAnimation* character = nullptr;
};

} // namespace

TEST_F(SkeletonDraw, MeshBodyIkLegAndClippedSlotAtTwoTimes)
{
    character->setAnimation(0, "walk", false);
    frame();
    drawAndKeep("skeleton-character-0.png");
    // The weighted mesh body above the hip, the straight leg reaching toward its target.
    EXPECT_TRUE(rendertest::sameColor(at(0, 275), kBody, 2)) << rendertest::describe(at(0, 275));
    const Vec2 straight = legMiddle();
    EXPECT_TRUE(rendertest::sameColor(at(straight.x, straight.y), kLeg, 2));
    // The pattern shows only inside the diamond window: its centre, not its corners.
    EXPECT_TRUE(rendertest::sameColor(at(150, 250), kPattern, 2)) << rendertest::describe(at(150, 250));
    EXPECT_TRUE(rendertest::sameColor(at(150, 205), kPattern, 2));
    EXPECT_TRUE(rendertest::sameColor(at(96, 196), kBlack, 2)) << rendertest::describe(at(96, 196));
    EXPECT_TRUE(rendertest::sameColor(at(204, 304), kBlack, 2));

    seconds(0.5);
    drawAndKeep("skeleton-character-1.png");
    // The target moved in: the leg bends, its middle somewhere else, and still drawn there.
    const Vec2 bent = legMiddle();
    EXPECT_GT(std::abs(bent.x - straight.x) + std::abs(bent.y - straight.y), 20.0f);
    EXPECT_TRUE(rendertest::sameColor(at(bent.x, bent.y), kLeg, 2));
    const Vec2 foot = character->findBone("shin")->localToWorld(Vec2(90.0f, 0.0f));
    EXPECT_NEAR(foot.x, -20.0f, 0.5f);
    EXPECT_NEAR(foot.y, 60.0f, 0.5f);
    // The body leaned 30 degrees: its top middle moved left of the hip line, the bottom stayed.
    EXPECT_TRUE(rendertest::sameColor(at(0, 205), kBody, 2));
    EXPECT_TRUE(rendertest::sameColor(at(-60, 320), kBody, 2)) << rendertest::describe(at(-60, 320));
    EXPECT_TRUE(rendertest::sameColor(at(150, 250), kPattern, 2));
    EXPECT_TRUE(rendertest::sameColor(at(96, 196), kBlack, 2));
}

TEST_F(SkeletonDraw, BoundsCoverTheMeshAndRegionsButNotTheClipPolygon)
{
    const Rect box = character->getBoundingBox();
    // The mesh reaches x -40 .. 40 and y 200 .. 350; the pattern region 90 .. 210; the leg down to y ~ 20.
    EXPECT_NEAR(box.getMinX(), 300.0f - 40.0f, 1.0f);
    EXPECT_NEAR(box.getMaxX(), 300.0f + 210.0f, 1.0f);
    EXPECT_NEAR(box.getMaxY(), 100.0f + 350.0f, 1.0f);
}
