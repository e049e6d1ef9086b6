/*
 * Plays fades on a node frame by frame and checks the opacity halfway and at the end, then checks
 * that a reversed fade-out brightens and a reversed fade-in darkens.
 */
#include "ActionFrames.h"

#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/FadeTo.h"

#include <functional>

using namespace engine;

namespace {

class FadeToTest : public actiontest::ActionFrames
{
};

TEST_F(FadeToTest, FadesFromTheStartOpacityToItsEnd)
{
    struct Case
    {
        const char* name;
        std::function<Action*()> make;
        std::uint8_t start;
        int halfway;
        std::uint8_t end;
    };
    const Case cases[] = {
        {"FadeTo", [] { return FadeTo::create(1.0f, 100); }, 200, 150, 100},
        {"FadeIn", [] { return FadeIn::create(1.0f); }, 0, 128, 255},
        {"FadeOut", [] { return FadeOut::create(1.0f); }, 100, 50, 0},
        {"FadeIn from half", [] { return FadeIn::create(1.0f); }, 128, 192, 255},
    };
    for (const Case& c : cases)
    {
        Node* node = addNode();
        node->setOpacity(c.start);
        node->runAction(c.make());
        // The first step runs at elapsed 0, so 31 steps cover 30 frames of 1/60 s, half of the
        // one-second fade. FadeIn from 0 is then at 127.5, hence the tolerance of 1.
        step(31);
        EXPECT_NEAR(node->getOpacity(), c.halfway, 1) << c.name;
        stepUntilIdle(node);
        EXPECT_EQ(node->getOpacity(), c.end) << c.name;
    }
}

TEST_F(FadeToTest, FadeInAndFadeOutReverseEachOther)
{
    Node* node = addNode();
    // A start of 10 is neither end value, so reaching 255 shows that the opacity really climbed.
    node->setOpacity(10);
    node->runAction(FadeOut::create(0.2f)->reverse());
    stepUntilIdle(node);
    EXPECT_EQ(node->getOpacity(), 255);
    node->runAction(FadeIn::create(0.2f)->reverse());
    stepUntilIdle(node);
    EXPECT_EQ(node->getOpacity(), 0);
}

} // namespace
