/*
 * Checks how much of its sprite a ProgressTimer reveals, both in drawn pixels and in the stored
 * percentage. The two drawing tests put a white sprite on the black scene, draw a frame through
 * the fixture and compare screenshot pixels with a table of expected shapes. The other two read
 * the percentage back, after direct sets and while progress actions run.
 */
#include "render/ProgressTimer.h"
#include "RenderTestSupport.h"
#include "render/ProgressFromTo.h"
#include "render/ProgressTo.h"
#include "render/Sprite.h"

using namespace engine;
using rendertest::describe;
using rendertest::sameColor;

namespace {

using ProgressTimerTest = rendertest::RenderTest;

const Color4B kBlack(0, 0, 0, 255);

} // namespace

// The midpoint is the fixed point the bar grows from, and the rate says which axes shrink with the
// percentage. An axis with rate 0 keeps its full 40 pixels, while one with rate 1 at 50 percent
// shows 20. From the centre on both axes that leaves 10..30 each way.
TEST_F(ProgressTimerTest, BarShowsThePartGivenByMidpointRateAndPercentage)
{
    const std::string white = writeSolidPng("white.png", 40, 40, Color4B::WHITE);
    struct Case
    {
        const char* what;
        Vec2 midpoint;
        Vec2 rate;
        float percentage;
        Rect shown; // in the sprite's 40 × 40, from its bottom-left corner
    };
    const Case cases[] = {
        {"upward from the bottom, half", Vec2(0, 0), Vec2(0, 1), 50, Rect(0, 0, 40, 20)},
        {"upward from the bottom, a quarter", Vec2(0, 0), Vec2(0, 1), 25, Rect(0, 0, 40, 10)},
        {"rightward from the left, a quarter", Vec2(0, 0.5f), Vec2(1, 0), 25, Rect(0, 0, 10, 40)},
        {"from the right", Vec2(1, 0), Vec2(1, 0), 50, Rect(20, 0, 20, 40)},
        {"both axes from the centre", Vec2(0.5f, 0.5f), Vec2(1, 1), 50, Rect(10, 10, 20, 20)},
        {"full", Vec2(0, 0), Vec2(0, 1), 100, Rect(0, 0, 40, 40)},
    };
    for (const Case& c : cases)
    {
        // Drops the previous case's bar, whose pixels would otherwise show through where the new
        // one is hidden.
        scene->removeAllChildren();
        ProgressTimer* bar = ProgressTimer::create(Sprite::create(white));
        bar->setType(ProgressTimer::Type::BAR);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        bar->setPosition(120, 120); // the sprite covers 100..140
        scene->addChild(bar);
        drawFrame();
        // Every pixel of the sprite's square: shown exactly where expected.
        int wrong = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
            {
                // Testing pixel centres keeps clear of the rectangle's edges. With a shown height
                // of 20, row 19 is tested at 19.5 and is inside, row 20 at 20.5 and is outside.
                const bool inside = c.shown.containsPoint(Vec2(x + 0.5f, y + 0.5f));
                if (!sameColor(pixel(100 + x, 100 + y), inside ? Color4B::WHITE : kBlack, 0))
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

// The type is left at its default, which this test expects to be radial. At 80 percent the sweep
// has turned 288 degrees, into the top-left quadrant but short of its centre at 315, so that
// centre is still hidden.
TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelveOClock)
{
    const std::string white = writeSolidPng("white.png", 40, 40, Color4B::WHITE);
    struct Case
    {
        bool reverse;
        float percentage;
        bool topRight, bottomRight, bottomLeft, topLeft; // quadrant centres shown
    };
    const Case cases[] = {
        {false, 25, true, false, false, false}, {false, 50, true, true, false, false},
        {false, 80, true, true, true, false},   {true, 25, false, false, false, true},
        {false, 100, true, true, true, true},   {false, 0, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        scene->removeAllChildren();
        ProgressTimer* timer = ProgressTimer::create(Sprite::create(white));
        timer->setReverseDirection(c.reverse);
        timer->setPercentage(c.percentage);
        timer->setPosition(120, 120);
        scene->addChild(timer);
        drawFrame();
        auto shown = [&](int x, int y) { return sameColor(pixel(x, y), Color4B::WHITE); };
        const std::string what = std::to_string(c.percentage) + (c.reverse ? " reversed" : "");
        EXPECT_EQ(shown(130, 130), c.topRight) << what;
        EXPECT_EQ(shown(130, 110), c.bottomRight) << what;
        EXPECT_EQ(shown(110, 110), c.bottomLeft) << what;
        EXPECT_EQ(shown(110, 130), c.topLeft) << what;
    }
}

TEST_F(ProgressTimerTest, PercentageIsClampedOnEverySet)
{
    ProgressTimer* bar = ProgressTimer::create(Sprite::create(writeSolidPng("w.png", 2, 2, Color4B::WHITE)));
    // One bar takes all the values in turn, so 250 following 37.5 has to become 100 and cannot
    // simply be ignored.
    const std::pair<float, float> cases[] = {{-5, 0}, {37.5f, 37.5f}, {250, 100}, {100, 100}, {0, 0}};
    for (auto [set, expected] : cases)
    {
        bar->setPercentage(set);
        EXPECT_FLOAT_EQ(bar->getPercentage(), expected) << set;
    }
    // Listening starts only here, so the single line counted below comes from the create call with
    // no sprite.
    rendertest::LogLines log;
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(ProgressTimerTest, ProgressActionsMoveThePercentageLinearly)
{
    ProgressTimer* bar = ProgressTimer::create(Sprite::create(writeSolidPng("w.png", 2, 2, Color4B::WHITE)));
    scene->addChild(bar);
    bar->setPercentage(20);
    // The action heads for the unclamped 120: halfway it is at 20 + 100 × 0.5 = 70, where a target
    // cut to 100 beforehand would give 60.
    bar->runAction(ProgressTo::create(1.0f, 120));
    frame(); // first step: elapsed 0
    EXPECT_FLOAT_EQ(bar->getPercentage(), 20);
    seconds(0.5);
    EXPECT_NEAR(bar->getPercentage(), 70, 0.01);
    seconds(0.6);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100) << "the target is clamped";
    EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);

    // The start value is explicit, so the bar drops from 100 to 0 first and reaches 25 after 0.5
    // of 2 seconds.
    bar->runAction(ProgressFromTo::create(2.0f, 0, 100));
    frame();
    seconds(0.5);
    EXPECT_NEAR(bar->getPercentage(), 25, 0.01);
}
