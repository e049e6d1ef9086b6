/*
 * Each test builds a small picture in memory, hands it to a colouring layer through ColouringRoom,
 * taps it and compares the resulting pixels. Expected results come from a separate breadth of
 * code: region() walks the picture itself, and expectFilled() checks both the canvas and the
 * layer's picture against that walk. setUp() has to come before a fill, since the layer has no
 * canvas until then. Sound counts tell a tap that was taken up from one that was ignored. Tests on
 * frame-by-frame filling, recolouring, clearing and reference counts follow the same pattern.
 */
#include "ColouringFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace colouringtest;
using game::SpriteFloodFill;
using testsupport::Harness;

namespace {

const char kTapSound[] = "colour fill  tap.mp3";

/// 40 × 30: two boxes side by side ([5, 18] and [18, 34] × [5, 24], sharing the line x = 18) on white that
/// reaches the canvas edges.
Picture twoBoxes()
{
    // The right edge of the first frame and the left edge of the second are both x = 18, so a
    // single black column keeps the two insides apart. A fill that leaks across one pixel shows up
    // at once.
    Picture p(40, 30);
    p.frame(5, 5, 18, 24);
    p.frame(18, 5, 34, 24);
    return p;
}

/// The pixels a fill from the given point should paint: 4-connected white reached from it.
std::vector<bool> region(const Picture& p, int x0, int y0)
{
    // One flag for each pixel, row by row: (x, y) is at y * width + x, the same index that
    // expectFilled() uses.
    std::vector<bool> in(p.pixels.size(), false);
    std::vector<std::pair<int, int>> todo{{x0, y0}};
    while (!todo.empty())
    {
        auto [x, y] = todo.back();
        todo.pop_back();
        // Points are checked when taken off the list, not when added, so neighbours may lie
        // outside the picture or be queued several times. The bounds tests must come before the
        // index is used, and the flag test is what ends the walk. Colours are compared with the
        // starting pixel, so starting on black would collect the connected outline.
        if (x < 0 || y < 0 || x >= p.width || y >= p.height || in[y * p.width + x] ||
            !sameRgb(p.at(x, y), p.at(x0, y0)))
            continue;
        in[y * p.width + x] = true;
        todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    return in;
}

/// Every canvas pixel is the paint inside the region, opaque black on the outline, transparent elsewhere.
void expectFilled(const ColouringRoom& room, const Picture& p, const std::vector<bool>& in, Color4B paint)
{
    // Only the first five wrong canvas pixels are printed, but all are counted, so a badly failing
    // fill still gives a readable report and the true total.
    int wrong = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
        {
            // The region is tested first, then the outline. What remains is white with alpha 0 on
            // the canvas, whereas the layer's picture has kWhite at the same place, which is why
            // the two expectations differ in their last branch.
            const Color4B want = in[y * p.width + x]           ? paint
                                 : sameRgb(p.at(x, y), kBlack) ? kBlack
                                                               : Color4B(255, 255, 255, 0);
            const Color4B got = room.canvas(x, y);
            if (got != want && wrong++ < 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(got.r) << "," << int(got.g) << ","
                              << int(got.b) << "," << int(got.a);
            EXPECT_EQ(room.layer->pictureAt(x, y),
                      in[y * p.width + x] ? paint : (sameRgb(p.at(x, y), kBlack) ? kBlack : kWhite));
        }
    EXPECT_EQ(wrong, 0);
}

} // namespace

TEST(SpriteFloodFill, TheCanvasIsTheOutlineAloneOverATransparentBackground)
{
    Harness harness;
    ColouringRoom room(harness);
    ASSERT_NE(room.layer, nullptr);
    Picture p = twoBoxes();
    // The pair pins the limit between outline and background: 99 in all three channels becomes
    // black, while a single channel at 100 keeps the pixel background even though the other two
    // are 0.
    p.at(1, 1) = Color4B(99, 99, 99, 255); // dark enough to count as outline
    p.at(2, 1) = Color4B(100, 0, 0, 255);  // one channel at 100 is background
    room.setUp(p);
    ASSERT_NE(room.layer->getCanvas(), nullptr);
    EXPECT_EQ(room.layer->getCanvasWidth(), 40);
    EXPECT_EQ(room.layer->getCanvasHeight(), 30);
    // The set-up decides this number: setUp() gives 40 ranges, and setUp1() further down gives 10.
    EXPECT_EQ(room.layer->getRangesPerFrame(), 40u);
    EXPECT_EQ(room.layer->getCurrentColour(), kRed);
    EXPECT_EQ(room.canvas(5, 10), kBlack);
    EXPECT_EQ(room.canvas(1, 1), kBlack);
    EXPECT_EQ(room.canvas(2, 1), Color4B(255, 255, 255, 0));
    EXPECT_EQ(room.canvas(10, 10), Color4B(255, 255, 255, 0));
    EXPECT_EQ(room.layer->patternAt(1, 1), kBlack);
    EXPECT_EQ(room.layer->patternAt(2, 1), kWhite);
    // What the canvas sprite shows is the uploaded canvas.
    EXPECT_EQ(room.layer->getCanvasSprite()->getTexture(), room.layer->getCanvas());
    // Four bytes a pixel, 40 pixels a row: (10 * 40 + 5) * 4 is the first byte of (5, 10), and + 3
    // is its alpha. The outline must be opaque in the uploaded bytes too, not just in the layer's
    // own copy.
    EXPECT_EQ(room.layer->getCanvas()->getPixels()[(10 * 40 + 5) * 4 + 3], 255);
}

TEST(SpriteFloodFill, AFillPaintsExactlyTheRegionUnderTheTap)
{
    struct Case
    {
        const char* what;
        std::function<Picture()> picture;
        int x, y;
    };
    const Case cases[] = {
        {"the left box", twoBoxes, 10, 10},
        {"the right box", twoBoxes, 30, 20},
        {"the white around the boxes, touching every canvas edge", twoBoxes, 0, 0},
        {"two boxes joined by a one-pixel corridor",
         [] {
             // The lines at y = 14 and y = 16 wall in row 15 between the boxes, and the two white
             // pixels at x = 15 and x = 24 open the frames onto it. The fill has to pass through a
             // run of rows only one pixel high.
             Picture p(40, 30);
             p.frame(2, 2, 15, 27);
             p.frame(24, 2, 37, 27);
             p.line(15, 14, 24, 14);
             p.line(15, 16, 24, 16);
             p.at(15, 15) = kWhite;
             p.at(24, 15) = kWhite;
             return p;
         },
         5, 5},
        {"boxes touching only at a corner stay apart",
         [] {
             // (9, 9) and (10, 10) touch diagonally only. A fill that also stepped diagonally
             // would spill into the second box.
             Picture p(20, 20, kBlack);
             p.line(2, 2, 9, 9, kWhite);
             p.line(10, 10, 17, 17, kWhite);
             return p;
         },
         3, 3},
        {"a comb whose teeth hang from one bar",
         [] {
             Picture p(31, 20, kBlack);
             // Teeth start at x = 1, 5, 9 and so on to 29, each two pixels wide, so the last one
             // ends at x = 30, the final column of 31. Starting at the top of the first tooth, the
             // fill must go down to the bar and climb up every other tooth.
             p.line(1, 17, 29, 18, kWhite);
             for (int x = 1; x < 30; x += 4)
                 p.line(x, 1, x + 1, 17, kWhite);
             return p;
         },
         1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new harness for each picture keeps the sound count at one tap and the canvas free of
        // earlier paint.
        Harness harness;
        ColouringRoom room(harness);
        const Picture p = c.picture();
        room.setUp(p);
        room.fill(c.x, c.y);
        EXPECT_EQ(room.effects(kTapSound), 1);
        expectFilled(room, p, region(p, c.x, c.y), kRed);
        // + 1 picks the green byte of the tapped pixel. It is 255 while the pixel is unpainted and
        // 50 in kRed, so this fails if the paint never reached the texture.
        EXPECT_EQ(room.layer->getCanvas()->getPixels()[(c.y * p.width + c.x) * 4 + 1], 50) << "uploaded";
    }
}

TEST(SpriteFloodFill, FrameByFrameEndsWithTheSamePixelsAsAtOnceAndIgnoresTapsMeanwhile)
{
    Picture p(120, 90, kBlack);
    // A spiral-ish maze of corridors: many runs, so the fill spans several frames.
    p.line(1, 1, 118, 88, kWhite);
    // Walls stand at x = 5, 11, 17 and so on, two pixels wide. Those with x % 12 == 5 run from y =
    // 1 to 83 and leave a gap at the bottom (84 to 88); the others run from 6 to 88 and leave one
    // at the top (1 to 5). The way through therefore winds up and down across the whole picture.
    for (int x = 5; x < 115; x += 6)
        p.line(x, x % 12 == 5 ? 1 : 6, x + 1, x % 12 == 5 ? 83 : 88, kBlack);

    // The reference pixels come from a harness of their own, which is gone before the second one
    // is made.
    std::vector<Color4B> atOnce;
    {
        Harness harness;
        ColouringRoom room(harness);
        room.setUp(p);
        room.fill(2, 2);
        atOnce = room.canvasPixels();
    }
    Harness harness;
    ColouringRoom room(harness);
    room.setUp(p);
    room.layer->frameByFrameFill = true;
    room.fill(2, 2);
    EXPECT_TRUE(room.layer->isFillBusy());
    EXPECT_EQ(room.canvas(2, 2), kRed) << "the first run is painted at once";
    // Guards the test itself: if the first call had already finished the job, the final comparison
    // would prove nothing about filling in steps.
    EXPECT_NE(room.canvasPixels(), atOnce);
    // Both the new colour and the second tap arrive in mid-fill. (116, 86) is part of the same
    // white maze, so blue pixels would appear in the last comparison if the running fill picked up
    // the new colour or the tap were obeyed.
    room.layer->change_color(Color4B(0, 0, 255, 255));
    room.fill(116, 86); // ignored while the fill runs
    int frames = 0;
    // The cap of 1000 frames turns a fill that never finishes into a failed comparison instead of
    // a hanging test.
    while (room.layer->isFillBusy() && frames < 1000)
    {
        harness.frames(1);
        ++frames;
    }
    EXPECT_GT(frames, 3);
    EXPECT_EQ(room.canvasPixels(), atOnce);
    EXPECT_EQ(room.effects(kTapSound), 1);
}

TEST(SpriteFloodFill, TapsThatPaintNothing)
{
    struct Case
    {
        const char* what;
        std::function<void(ColouringRoom&)> act;
        // How often the tap sound is expected. It separates taps refused outright (0) from those
        // accepted that then find nothing to paint (1).
        int sounds;
    };
    const Case cases[] = {
        {"on the black outline", [](ColouringRoom& r) { r.fill(5, 10); }, 0},
        {"outside the canvas", [](ColouringRoom& r) { r.layer->fillFromPoint(Vec2(45, 10), kClear); }, 0},
        {"NaN", [](ColouringRoom& r) { r.layer->fillFromPoint(Vec2(std::nanf(""), 10), kClear); }, 0},
        {"on a near-black pixel, which the set-up made outline", [](ColouringRoom& r) { r.fill(2, 2); }, 0},
        {"on an area that already has the colour",
         [](ColouringRoom& r) {
             r.layer->change_color(kWhite);
             r.fill(10, 10);
         },
         1},
        {"half a pixel left of the canvas: the sound, no fill",
         [](ColouringRoom& r) { r.layer->fillFromPoint(Vec2(-0.5f, 10), kClear); }, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Harness harness;
        ColouringRoom room(harness);
        Picture p = twoBoxes();
        p.at(2, 2) = Color4B(5, 5, 5, 255);
        room.setUp(p);
        // Taken after setUp(), so changes made by the set-up itself, such as (5, 5, 5) turning
        // into outline, are already in it.
        const std::vector<Color4B> before = room.canvasPixels();
        c.act(room);
        EXPECT_EQ(room.effects(kTapSound), c.sounds);
        EXPECT_EQ(room.canvasPixels(), before);
    }
}

TEST(SpriteFloodFill, TheFillColourComesFromTheCurrentColourAndTooDarkGivesRed)
{
    struct Case
    {
        Color4B current, painted;
    };
    // The limit lies between 15 and 16: with a highest channel of 15 the paint becomes plain red,
    // while 16 in one channel is enough to keep the colour although the others are 0. The third
    // case shows that an alpha of 128 is carried through unchanged.
    const Case cases[] = {
        {{10, 12, 15, 255}, {255, 0, 0, 255}},
        {{16, 0, 0, 255}, {16, 0, 0, 255}},
        {{0, 200, 0, 128}, {0, 200, 0, 128}},
    };
    for (const Case& c : cases)
    {
        Harness harness;
        ColouringRoom room(harness);
        room.setUp(twoBoxes());
        room.layer->change_color(c.current);
        room.fill(10, 10);
        EXPECT_EQ(room.canvas(10, 10), c.painted);
        EXPECT_EQ(room.layer->pictureAt(10, 10), c.painted);
    }
}

TEST(SpriteFloodFill, CanvasesLargerThanTheWindowAreFilledToTheirOwnEdges)
{
    struct Case
    {
        int width, height;
    };
    // Wider than the window, taller than the window, and a whole portrait window.
    const Case cases[] = {{1300, 6}, {6, 1100}, {768, 1024}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Harness harness;
        ColouringRoom room(harness);
        Picture p(c.width, c.height);
        // The outline lies on the outermost pixels, so the inside runs from 1 to width - 2 and 1
        // to height - 2. For 1300 x 6 that leaves rows 1 to 4, and the start (2, 2) is inside in
        // each case. The three red checks are the corners farthest from the start.
        p.frame(0, 0, c.width - 1, c.height - 1);
        room.setUp(p);
        room.fill(2, 2);
        EXPECT_EQ(room.canvas(c.width - 2, c.height - 2), kRed);
        EXPECT_EQ(room.canvas(c.width - 2, 1), kRed);
        EXPECT_EQ(room.canvas(1, c.height - 2), kRed);
        EXPECT_EQ(room.canvas(c.width - 1, c.height - 1), kBlack);
    }
}

TEST(SpriteFloodFill, MultiColourModeTakesTheBlankPatternBack)
{
    Harness harness;
    ColouringRoom room(harness);
    room.setUp(twoBoxes());
    room.fill(10, 10);
    ASSERT_EQ(room.canvas(10, 10), kRed);
    // With the mode on, the tap on the red box gives back the blank, transparent white rather than
    // the blue just chosen. The other box and the outline must stay as they were.
    room.layer->multiColourMode = true;
    room.layer->change_color(Color4B(0, 0, 255, 255));
    room.fill(10, 10);
    EXPECT_EQ(room.canvas(10, 10), Color4B(255, 255, 255, 0));
    EXPECT_EQ(room.canvas(30, 10), Color4B(255, 255, 255, 0));
    EXPECT_EQ(room.canvas(5, 10), kBlack);
}

TEST(SpriteFloodFill, RecolouringAndClearing)
{
    {
        // After createTexture1 the unpainted pixels have alpha 0 and keep their colour.
        Harness harness;
        ColouringRoom room(harness);
        Picture p = twoBoxes();
        room.setUp1(p);
        EXPECT_EQ(room.layer->getRangesPerFrame(), 10u);
        EXPECT_EQ(room.canvas(10, 10), Color4B(255, 255, 255, 0));
        // The outline differs as well: it is kClear on the canvas after setUp1(), but kBlack after
        // setUp().
        EXPECT_EQ(room.canvas(5, 10), kClear);
        room.fill(10, 10);
        room.layer->ChangeColorWithColor(kRed, Color4B(0, 255, 0, 255));
        EXPECT_EQ(room.canvas(10, 10), Color4B(0, 255, 0, 255));
        // White is asked for, yet (30, 10) is white with alpha 0 and must not turn blue, in the
        // canvas or in the picture.
        room.layer->ChangeColorWithColor(kWhite, Color4B(0, 0, 255, 255));
        EXPECT_EQ(room.canvas(30, 10), Color4B(255, 255, 255, 0));
        EXPECT_EQ(room.layer->pictureAt(30, 10), Color4B(255, 255, 255, 0));
    }
    Harness harness;
    ColouringRoom room(harness);
    room.setUp(twoBoxes());
    room.fill(10, 10);
    room.layer->clearTexture();
    // Clearing does not return to the state after setUp(): background pixels, painted or not,
    // become kWhite instead of white with alpha 0. The outline survives.
    EXPECT_EQ(room.canvas(10, 10), kWhite);
    EXPECT_EQ(room.canvas(0, 0), kWhite);
    EXPECT_EQ(room.canvas(5, 10), kBlack);
    EXPECT_EQ(room.layer->pictureAt(10, 10), kWhite);
}

// setUp() is left out on purpose, so each public entry point, and a brush drag through real
// touches, runs while getCanvas() is null. They must return without making a canvas or playing a
// sound.
TEST(SpriteFloodFill, BeforeACanvasNothingPaintsOrFails)
{
    Harness harness;
    ColouringRoom room(harness);
    room.layer->fillFromPoint(Vec2(10, 10), kRed);
    room.layer->floodFillTexture(Vec2(10, 10), kRed);
    room.layer->linearFillFromX(1, 1, kRed);
    room.layer->fillPlace(1, 1, kRed);
    room.layer->ChangeColorWithColor(kWhite, kRed);
    room.layer->clearTexture();
    room.layer->Change_Texture("Pencil_Brush.png");
    room.layer->Change_Picture("Pencil_Brush.png", "Pencil_Brush.png", kRed);
    room.layer->brushMode = true;
    harness.drag(10, 10, 100, 100, 0.2);
    harness.frames(2);
    EXPECT_EQ(room.layer->getCanvas(), nullptr);
    EXPECT_EQ(room.effects(kTapSound), 0);
    EXPECT_EQ(room.effects("color paint.mp3"), 0);
}

TEST(SpriteFloodFill, ASecondSetUpReleasesTheFirstCanvas)
{
    Harness harness;
    ColouringRoom room(harness);
    room.setUp(twoBoxes());
    // These pointers keep the old objects alive so that their counts can still be read. A count of
    // 1 then means that the layer and the scene tree have let go.
    engine::RefPtr<game::MutableTexture> first(room.layer->getCanvas());
    engine::RefPtr<engine::Sprite> firstSprite(room.layer->getCanvasSprite());
    room.setUp(Picture(20, 10));
    harness.frames(1);
    EXPECT_EQ(firstSprite->getParent(), nullptr);
    EXPECT_EQ(firstSprite->getReferenceCount(), 1u) << "only this test holds the first canvas sprite";
    // The sprite shows this canvas, so the test gives up the sprite before counting references to
    // the canvas; otherwise the sprite's own hold could be counted too.
    firstSprite.reset();
    EXPECT_EQ(first->getReferenceCount(), 1u) << "only this test holds the first canvas";
    EXPECT_EQ(room.layer->getCanvasWidth(), 20);
    room.fill(3, 3);
    // (19, 9) is the last pixel of the new 20 x 10 canvas, so the fill works with the new size and
    // not the old 40 x 30.
    EXPECT_EQ(room.canvas(19, 9), kRed);
}
