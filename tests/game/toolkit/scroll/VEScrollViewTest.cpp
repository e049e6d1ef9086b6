/*
 * Runs a scroll view through touches and frames and checks its layout, bar, dragging, gliding,
 * springing back, cell taps and clipping. Tests stage the view with stageView() and mostly read
 * its content offset. For a row the offset goes from 0 at the start down to window length minus
 * content length at the far end, so ten cells give 300 - 1000 = -700. A column counts the other
 * way, up to +700.
 */
#include "toolkit/scroll/VEScrollView.h"
#include "Harness.h"
#include "SceneFixtures.h"
#include "render/Image.h"
#include "render/Renderer.h"
#include "render/Sprite.h"
#include "toolkit/scroll/NineSliceSprite.h"

#include <gtest/gtest.h>

#include <cmath>

using testsupport::Harness;

namespace {

// The view's window: 300 points along the scroll axis, centred on (384, 512).
constexpr float kViewX = 384.0f;
constexpr float kViewY = 512.0f;
// The window shows three cells at a time, and its edges lie 150 points either side of the view's
// centre.
constexpr float kViewLength = 300.0f;
constexpr float kCellLength = 100.0f;

// Keeps the reported cells in call order, so a test can check both how many taps arrived and which
// cell each one hit.
class TapTarget : public engine::Ref
{
public:
    void onCell(engine::Node* cell) { tapped.push_back(cell); }
    std::vector<engine::Node*> tapped;
};

/// A view of `cells` cells of 100 points in an empty running scene.
game::VEScrollView* stageView(Harness& harness, int scrollType, int cells)
{
    engine::Scene* scene = scenetest::runEmptyScene(harness);
    game::VEScrollView* view = game::VEScrollView::create();
    view->setScrollType(scrollType);
    const bool horizontal = scrollType == game::VEScrollView::kScrollHorizontal;
    // A type other than horizontal gets the column shape, which includes the invalid type used in
    // one test below.
    view->setViewSize(horizontal ? engine::Size(kViewLength, 100.0f) : engine::Size(100.0f, kViewLength));
    view->setPosition(kViewX, kViewY);
    for (int i = 0; i < cells; ++i)
    {
        engine::Sprite* cell = engine::Sprite::create();
        // The sprite has no picture, so the rectangle gives it its size and the red colour makes
        // it visible to the pixel test.
        cell->setTextureRect(engine::Rect(0.0f, 0.0f, kCellLength, kCellLength));
        cell->setColor(engine::Color3B(255, 0, 0));
        view->addCell(cell);
    }
    scene->addChild(view);
    harness.frames(1);
    return view;
}

/// One drag step of `dx` from the view's middle, released at once without a further move.
void flick(Harness& harness, float dx)
{
    // No frame runs after the release, so the caller can read the offset before any gliding has
    // changed it.
    harness.down(kViewX, kViewY);
    harness.frames(1);
    harness.move(kViewX + dx, kViewY);
    harness.frames(1);
    harness.up(kViewX + dx, kViewY);
}

} // namespace

TEST(VEScrollView, LaysCellsOutFromTheWindowsStart)
{
    Harness harness;
    game::VEScrollView* row = stageView(harness, game::VEScrollView::kScrollHorizontal, 4);
    EXPECT_EQ(row->getScrollContentSize(), engine::Size(400.0f, 100.0f));
    std::vector<float> xs;
    for (const engine::Node* cell : row->getAllCells())
        xs.push_back(cell->getPositionX());
    // Positions are relative to the window's centre. The window starts at -150, so the first
    // cell's centre is at -150 + 50 = -100 and the fourth, at 200, lies beyond the right edge.
    EXPECT_EQ(xs, std::vector<float>({-100.0f, 0.0f, 100.0f, 200.0f}));

    game::VEScrollView* column = stageView(harness, game::VEScrollView::kScrollVertical, 3);
    EXPECT_EQ(column->getScrollContentSize(), engine::Size(100.0f, 300.0f));
    std::vector<float> ys;
    for (const engine::Node* cell : column->getAllCells())
        ys.push_back(cell->getPositionY());
    // A column fills downwards from the top edge at 150, so its first centre is at 150 - 50 = 100.
    EXPECT_EQ(ys, std::vector<float>({100.0f, 0.0f, -100.0f}));
}

TEST(VEScrollView, TheBarIsTheWindowsShareOfTheContentAndAtLeastThirtyLong)
{
    struct Case
    {
        int cells;
        float barLength;
    };
    // Ten cells are 1000 points long, so the bar is 300 × 300 / 1000 = 90. A hundred cells would
    // give 9, which is raised to the minimum of 30.
    for (const Case& c : {Case{10, 90.0f}, Case{100, 30.0f}})
    {
        SCOPED_TRACE(c.cells);
        Harness harness;
        game::VEScrollView* view = stageView(harness, game::VEScrollView::kScrollHorizontal, c.cells);
        harness.down(kViewX, kViewY);
        harness.frames(1);
        // The bar is read while the finger is still down; the release comes only after the checks.
        const game::NineSliceSprite* bar = view->getScrollBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_FLOAT_EQ(bar->getContentSize().width, c.barLength);
        EXPECT_EQ(bar->getLocalZOrder(), 2);
        harness.up(kViewX, kViewY);
    }
}

TEST(VEScrollView, AtTheFarEndTheBarEndsAtTheWindowsRightEdge)
{
    Harness harness;
    game::VEScrollView* view = stageView(harness, game::VEScrollView::kScrollHorizontal, 10);
    // 300 - 1000 = -700 is the far end of ten cells.
    view->setContentOffset(engine::Vec2(-700.0f, 0.0f));
    harness.down(kViewX, kViewY);
    harness.frames(1);
    const game::NineSliceSprite* bar = view->getScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getAnchorPoint(), engine::Vec2(1.0f, 0.5f));
    EXPECT_NEAR(bar->getBoundingBox().getMaxX(), kViewLength / 2, 1e-3);
    // The window is 100 points high, so its bottom is at -50. The bar's middle lies 6 points above
    // that and half its height is 5, which puts its lower edge at -49.
    EXPECT_NEAR(bar->getBoundingBox().getMinY(), -50.0f + 6.0f - 5.0f, 1e-3);
}

TEST(VEScrollView, ContentThatFitsShowsNoBarAndSpringsBackAfterADrag)
{
    // Covers an empty view and one whose 200 points of content are shorter than the window.
    for (int cells : {0, 2})
    {
        SCOPED_TRACE(cells);
        Harness harness;
        game::VEScrollView* view = stageView(harness, game::VEScrollView::kScrollHorizontal, cells);
        harness.drag(kViewX, kViewY, kViewX + 100.0f, kViewY, 0.3);
        EXPECT_EQ(view->getScrollBar(), nullptr);
        // The drag still moves content that fits, so the offset is positive until the spring has
        // had time to act.
        EXPECT_GT(view->getContentOffset().x, 0.0f);
        harness.seconds(2.0);
        EXPECT_EQ(view->getContentOffset().x, 0.0f);
    }
}

TEST(VEScrollView, AReleaseGlidesOnePointLessEachFrame)
{
    Harness harness;
    game::VEScrollView* view = stageView(harness, game::VEScrollView::kScrollHorizontal, 10);
    // Starting well away from both ends keeps the spring out of the sum: the glide stops at -366,
    // inside -700 to 0.
    view->setContentOffset(engine::Vec2(-300.0f, 0.0f));
    flick(harness, -11.0f);
    EXPECT_FLOAT_EQ(view->getContentOffset().x, -311.0f);
    // One second is 60 frames, far more than the 10 the glide needs, so the offset has come to
    // rest.
    harness.seconds(1.0);
    // 10 + 9 + ... + 1 after the 11-point step.
    EXPECT_FLOAT_EQ(view->getContentOffset().x, -366.0f);
}

TEST(VEScrollView, DraggingPastTheStartPullsAtMostHalfTheWindowAndSpringsBack)
{
    Harness harness;
    game::VEScrollView* view = stageView(harness, game::VEScrollView::kScrollHorizontal, 10);
    harness.down(kViewX - 100.0f, kViewY);
    for (int i = 1; i <= 60; ++i)
    {
        harness.frames(1);
        // The finger travels 60 × 5 = 300 points in all, but the content may follow by less than
        // 150, so the pull past the start has to be damped.
        harness.move(kViewX - 100.0f + 5.0f * i, kViewY);
    }
    const float pulled = view->getContentOffset().x;
    EXPECT_GT(pulled, 100.0f);
    EXPECT_LT(pulled, kViewLength / 2);
    // This is where the last move ended (-100 + 300 = 200), so the release adds no step of its
    // own.
    harness.up(kViewX + 200.0f, kViewY);
    harness.seconds(2.0);
    EXPECT_EQ(view->getContentOffset().x, 0.0f);
}

TEST(VEScrollView, AColumnSpringsBackToItsFarEnd)
{
    Harness harness;
    game::VEScrollView* view = stageView(harness, game::VEScrollView::kScrollVertical, 10);
    // 50 points past the far end at 700. No touch is involved, so the frames alone must bring the
    // content back.
    view->setContentOffset(engine::Vec2(0.0f, 750.0f));
    harness.seconds(2.0);
    EXPECT_EQ(view->getContentOffset().y, 700.0f);
}

TEST(VEScrollView, ATapOnACellTellsTheTarget)
{
    Harness harness;
    game::VEScrollView* view = stageView(harness, game::VEScrollView::kScrollHorizontal, 10);
    TapTarget target;
    view->setCellTapTarget(&target, &TapTarget::onCell);
    // Cell 1 is centred on the view; a release 8 points away is still a tap, 12 points is a drag.
    harness.down(kViewX, kViewY);
    harness.frames(1);
    harness.up(kViewX + 8.0f, kViewY);
    ASSERT_EQ(target.tapped.size(), 1u);
    EXPECT_EQ(target.tapped[0], view->getAllCells()[1]);

    harness.seconds(1.0);
    harness.drag(kViewX, kViewY, kViewX + 12.0f, kViewY, 0.1);
    // Still the one tap from before: the 12-point drag added none.
    EXPECT_EQ(target.tapped.size(), 1u);
}

TEST(VEScrollView, TouchesOutsideTheWindowAreIgnored)
{
    Harness harness;
    game::VEScrollView* view = stageView(harness, game::VEScrollView::kScrollHorizontal, 10);
    // The window reaches only 50 points above its centre, so a touch 80 points up starts outside
    // it. Inside, the same drag would scroll the content.
    harness.drag(kViewX, kViewY + 80.0f, kViewX - 100.0f, kViewY + 80.0f, 0.2);
    EXPECT_EQ(view->getContentOffset().x, 0.0f);
    EXPECT_EQ(view->getScrollBar(), nullptr);
}

TEST(VEScrollView, AWrongScrollTypeMovesNothingAndStopsTheUpdates)
{
    Harness harness;
    game::VEScrollView* view = stageView(harness, 3, 2);
    EXPECT_GT(harness.logged("wrong scroll type"), 0);
    // With a valid type this offset would spring back to 0, since two cells fit the window.
    view->setContentOffset(engine::Vec2(50.0f, 0.0f));
    // Counted after the offset is set, so only messages logged by the following 60 frames could
    // raise the number.
    const int before = harness.logged("wrong scroll type");
    harness.seconds(1.0);
    EXPECT_EQ(view->getContentOffset().x, 50.0f);
    EXPECT_EQ(harness.logged("wrong scroll type"), before);
}

TEST(VEScrollView, DrawsOnlyInsideItsWindow)
{
    Harness harness;
    stageView(harness, game::VEScrollView::kScrollHorizontal, 5);
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::createHeadless();
    renderer->drawScene(harness.runningScene());
    engine::Image* image = renderer->newImage();
    ASSERT_NE(image, nullptr);
    const int row = static_cast<int>(1024.0f - kViewY);
    EXPECT_EQ(image->getPixel(static_cast<int>(kViewX), row).r, 255);
    // The fourth and fifth cells lie right of the window.
    EXPECT_EQ(image->getPixel(static_cast<int>(kViewX + 200.0f), row).r, 0);
    image->release();
}
