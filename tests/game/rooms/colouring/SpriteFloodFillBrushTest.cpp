/*
 * Drives the colouring layer's brush with simulated drags and taps and checks the paint and the
 * sounds that follow. Each test starts a Harness, builds a ColouringRoom on it and, where it
 * paints, sets up the 300 × 200 stroke picture first, because there is no canvas before that. The
 * brush paints only while brushMode is on and touches are enabled. The last two tests swap the
 * image shown in the paint and the picture itself, then fill again to see which pixels the layer
 * goes by.
 */
#include "ColouringFixtures.h"

#include <gtest/gtest.h>

using namespace colouringtest;
using testsupport::Harness;

namespace {

const char kPaintSound[] = "color paint.mp3";

/// 300 × 200 white with a vertical outline at x = 150 and a box in the lower left.
Picture strokePicture()
{
    Picture p(300, 200);
    p.line(150, 0, 150, 199);
    p.frame(10, 10, 40, 30);
    return p;
}

// The event list grows for as long as the harness lives, so callers compare with an earlier count.
// An entry without an "op" counts as none.
int stops(const Harness& harness)
{
    int n = 0;
    for (const auto& e : harness.events("audio"))
        n += e.value("op", "") == "stopEffect" ? 1 : 0;
    return n;
}

} // namespace

TEST(SpriteFloodFillBrush, TheBrushIsCapturedAsOneRunPerColumnOfItsShape)
{
    Harness harness;
    ColouringRoom room(harness);
    const engine::Rect box = room.layer->getBrushSprite()->getBoundingBox();
    EXPECT_FLOAT_EQ(box.size.width, 120.0f) << "the 60-pixel brush at scale 2";
    EXPECT_FALSE(room.layer->getBrushSprite()->isVisible());
    EXPECT_EQ(room.layer->getLastBrushColumn(), 119);
    const auto& first = room.layer->getColumnFirstBrightRows();
    const auto& count = room.layer->getColumnBrightCounts();
    ASSERT_EQ(first.size(), 120u);
    // A disc: the middle column spans nearly the whole height, the outer ones far less.
    EXPECT_LE(first[60], 2);
    EXPECT_GE(first[60] + count[60], 117);
    EXPECT_TRUE(first[1] == -1 || count[1] < 40);
    // Column 20 lies 40 from the centre of a disc of radius 60, where half the height is √(3600 −
    // 1600) ≈ 44.7, so its run starts near row 15, while that of column 60 starts near row 0.
    EXPECT_GT(first[20], first[60]);

    // A brush wider than any fixed table still gets one entry a column.
    room.layer->setBrushSize(5.0f);
    EXPECT_EQ(room.layer->getLastBrushColumn(), 299);
    EXPECT_EQ(room.layer->getColumnFirstBrightRows().size(), 300u);
}

TEST(SpriteFloodFillBrush, AStrokePaintsAlongThePathOverTheOutlineAndOnlyInsideTheCanvas)
{
    Harness harness;
    ColouringRoom room(harness);
    room.setUp(strokePicture());
    room.layer->brushMode = true;
    harness.drag(60, 100, 240, 100, 0.5);
    harness.frames(1);
    for (int x = 60; x <= 240; x += 10)
        EXPECT_EQ(room.canvas(x, 100), kRed) << x;
    EXPECT_EQ(room.canvas(150, 100), kRed) << "the stroke paints over the outline";
    // The brush reaches 60 to either side of its path at y = 100: row 140 is 40 away and painted,
    // row 190 is 90 away and not.
    EXPECT_EQ(room.canvas(150, 140), kRed);
    EXPECT_EQ(room.canvas(150, 190), kBlack) << "beyond the brush's reach";
    EXPECT_EQ(room.canvas(100, 190), Color4B(255, 255, 255, 0));
    EXPECT_EQ(room.layer->pictureAt(100, 100), kRed);

    // Stamps that reach past the corner paint the pixels inside and nothing else.
    harness.drag(2, 2, 2, 60, 0.3);
    harness.frames(1);
    EXPECT_EQ(room.canvas(0, 0), kRed);
    EXPECT_EQ(room.canvas(0, 60), kRed);
}

TEST(SpriteFloodFillBrush, TheEndStampLeavesTheOutlineAndTheAreaOutsideAlone)
{
    Harness harness;
    ColouringRoom room(harness);
    room.setUp(strokePicture());
    room.layer->brushMode = true;
    // A tap has no path to paint along, so this shows the stamp made when the touch ends. Unlike
    // the stroke it keeps the outline at x = 150 and paints 30 pixels to either side of it.
    harness.tap(150, 100);
    harness.frames(1);
    EXPECT_EQ(room.canvas(150, 100), kBlack);
    EXPECT_EQ(room.canvas(120, 100), kRed);
    EXPECT_EQ(room.canvas(180, 100), kRed);
    EXPECT_EQ(room.canvas(150, 100 + 30), kBlack);
}

TEST(SpriteFloodFillBrush, WithTheBrushOffDragsPaintNothingButTheEndStillStopsThePaintSound)
{
    Harness harness;
    ColouringRoom room(harness);
    room.setUp(strokePicture());
    const std::vector<Color4B> before = room.canvasPixels();
    const int stopsBefore = stops(harness);
    harness.drag(60, 100, 240, 100, 0.3);
    harness.frames(1);
    EXPECT_EQ(room.canvasPixels(), before);
    EXPECT_EQ(stops(harness), stopsBefore + 1);
    EXPECT_EQ(room.effects(kPaintSound), 0);

    // Switched off, the layer hears no touch at all.
    room.layer->brushMode = true;
    room.layer->TouchOff();
    harness.drag(60, 100, 240, 100, 0.3);
    harness.frames(1);
    EXPECT_EQ(room.canvasPixels(), before);
    EXPECT_EQ(stops(harness), stopsBefore + 1);
    // The same drag paints again once touches are back, which shows that TouchOff held it back and
    // not the brush mode.
    room.layer->TouchOn();
    harness.drag(60, 100, 240, 100, 0.3);
    EXPECT_NE(room.canvasPixels(), before);
}

TEST(SpriteFloodFillBrush, ThePaintSoundStartsAtMostOnceEveryFourTenthsOfASecondOverThePicture)
{
    Harness harness;
    ColouringRoom room(harness);
    room.setUp(strokePicture());
    room.layer->brushMode = true;
    // The see-through overlay, 10 × 10 at the canvas centre, is the picture box.
    const engine::Rect box = room.layer->getPictureBox();
    EXPECT_FLOAT_EQ(box.origin.x, 145.0f);
    EXPECT_FLOAT_EQ(box.size.width, 10.0f);
    harness.down(142, 100);
    harness.frames(1);
    for (int frame = 0; frame < 60; ++frame)
    {
        // Swings each frame between 153, inside the box (145 to 155), and 142, left of it, so the
        // box is entered again and again and only the time limit keeps the count at 3. A fourth
        // sound would be due at 1.2 s.
        harness.move(frame % 2 == 0 ? 153.0f : 142.0f, 100);
        harness.frames(1);
    }
    EXPECT_EQ(room.effects(kPaintSound), 3) << "at 0, 0.4 and 0.8 s";
    harness.up(142, 100);
    harness.frames(1);
    // Strokes away from the picture box make no sound.
    harness.drag(20, 180, 100, 180, 0.3);
    EXPECT_EQ(room.effects(kPaintSound), 3);
}

TEST(SpriteFloodFillBrush, ChangeTextureShowsTheImageInPaintedAreasAndFillsStillSeeThePaint)
{
    Harness harness;
    ColouringRoom room(harness);
    room.setUp(strokePicture());
    room.fill(20, 20); // the small box
    Picture texture(300, 200, Color4B(0, 200, 0, 255));
    texture.line(0, 0, 299, 19, Color4B(0, 0, 200, 255)); // a blue band along the bottom
    const std::string file = harness.writablePath() + "/texture.png";
    texture.save(file);
    room.layer->Change_Texture(file);
    EXPECT_EQ(room.canvas(20, 20), Color4B(0, 200, 0, 255));
    // Row 15 lies in the blue band of rows 0 to 19. Upside down, it would show row 199 − 15 = 184,
    // which is green.
    EXPECT_EQ(room.canvas(20, 15), Color4B(0, 0, 200, 255)) << "the image keeps its orientation";
    EXPECT_EQ(room.canvas(10, 20), kBlack);
    EXPECT_EQ(room.canvas(100, 100), Color4B(255, 255, 255, 0));
    EXPECT_EQ(room.layer->pictureAt(20, 20), kRed);
    EXPECT_EQ(room.layer->getBrushSprite()->getPosition(), Vec2(100000, 100000));

    room.layer->change_color(Color4B(0, 0, 255, 255));
    // On the canvas the box now has two colours, split between rows 19 and 20, while pictureAt
    // still gives the one red that was painted.
    room.fill(20, 20);
    EXPECT_EQ(room.canvas(25, 25), Color4B(0, 0, 255, 255));
}

TEST(SpriteFloodFillBrush, ChangePictureReplacesTheOutlineAndTheBlankPicture)
{
    Harness harness;
    ColouringRoom room(harness);
    room.setUp(strokePicture());
    room.fill(100, 100);
    Picture next(300, 200);
    next.frame(200, 20, 280, 60); // one box, lower right
    const std::string file = harness.writablePath() + "/next.png";
    next.save(file);
    room.layer->Change_Picture(file, room.overlay, kClear);
    EXPECT_EQ(room.canvas(100, 100), kWhite) << "earlier paint is gone, the canvas opaque";
    EXPECT_EQ(room.canvas(150, 100), kWhite) << "the old outline is gone";
    EXPECT_EQ(room.canvas(200, 40), kBlack);
    EXPECT_EQ(room.layer->patternAt(200, 40), kBlack);
    room.fill(240, 40);
    EXPECT_EQ(room.canvas(240, 40), kRed);
    EXPECT_EQ(room.canvas(100, 100), kWhite);
    // Clearing takes away the paint in the new box but keeps the new outline, whose corner is
    // (280, 60).
    room.layer->clearTexture();
    EXPECT_EQ(room.canvas(240, 40), kWhite);
    EXPECT_EQ(room.canvas(280, 60), kBlack);
}
