/*
 * Checks which click callback a content layer calls for a given gesture. A probe layer that counts
 * both callbacks is put into an empty scene, the harness sends touches between frames, and the
 * counts are compared once the finger is up.
 */
#include "toolkit/scroll/ContentLayer.h"
#include "Harness.h"
#include "SceneFixtures.h"

#include <gtest/gtest.h>

using testsupport::Harness;

namespace {

class ClickProbe : public game::ContentLayer
{
public:
    void onSingleClick(engine::Touch*) override { ++singleClicks; }
    void onLongClick(engine::Touch*) override { ++longClicks; }

    int singleClicks = 0;
    int longClicks = 0;

private:
    // The base class's create() template builds the probe, so it needs access to the private
    // constructor.
    friend class game::ContentLayer;
    ClickProbe() = default;
};

ClickProbe* stageProbe(Harness& harness)
{
    engine::Scene* scene = scenetest::runEmptyScene(harness);
    ClickProbe* probe = game::ContentLayer::create<ClickProbe>();
    scene->addChild(probe);
    harness.frames(1);
    return probe;
}

} // namespace

TEST(ContentLayer, TellsAShortClickFromALongPress)
{
    struct Case
    {
        const char* what;
        double holdFor;
        float step; // points of each of the moves made while held
        int singleClicks;
        int longClicks;
    };
    // The slow drag covers 36 × 2 = 72 points and still counts as a long press, while a single
    // step of 6 points cancels both clicks. The expected tolerance is therefore per move, not for
    // the total distance.
    const Case cases[] = {{"quick tap", 0.2, 0.0f, 1, 0},
                          {"held still", 0.6, 0.0f, 0, 1},
                          {"slow drag of small steps", 0.6, 2.0f, 0, 1},
                          {"one step of six points", 0.6, 6.0f, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Harness harness;
        ClickProbe* probe = stageProbe(harness);
        harness.down(300.0f, 300.0f);
        float x = 300.0f;
        // 0.2 s gives 12 frames and 0.6 s gives 36.
        const int frames = static_cast<int>(c.holdFor * 60.0);
        for (int i = 0; i < frames; ++i)
        {
            harness.frames(1);
            // One move of the step, or a move a frame for the slow drag.
            if (c.step > 0.0f && (c.step < 5.0f || i == 0))
                harness.move(x += c.step, 300.0f);
        }
        // Releasing at the last moved position adds no further movement to the gesture.
        harness.up(x, 300.0f);
        harness.frames(1);
        EXPECT_EQ(probe->singleClicks, c.singleClicks);
        EXPECT_EQ(probe->longClicks, c.longClicks);
    }
}

TEST(ContentLayer, TouchesSwitchedOffReachNothing)
{
    Harness harness;
    ClickProbe* probe = stageProbe(harness);
    probe->setTouchEnabled(false);
    harness.tap(300.0f, 300.0f);
    EXPECT_EQ(probe->singleClicks, 0);
    probe->setTouchEnabled(true);
    // The count of exactly 1 also shows that the earlier tap was dropped, not held back until
    // touches were on again.
    harness.tap(300.0f, 300.0f);
    EXPECT_EQ(probe->singleClicks, 1);
}
