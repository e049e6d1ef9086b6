/*
 * Plays scalings on a node and checks that ScaleTo sets the scales, ScaleBy multiplies them and a
 * reversed ScaleBy restores them.
 */
#include "ActionFrames.h"

#include "actions/ScaleBy.h"
#include "actions/ScaleTo.h"

#include <functional>

using namespace engine;

namespace {

class ScaleToTest : public actiontest::ActionFrames
{
};

TEST_F(ScaleToTest, EndsOnItsScales)
{
    struct Case
    {
        const char* name;
        std::function<Action*()> make;
        float endX;
        float endY;
    };
    // Each starts from a scale of 1.5 × 0.5.
    const Case cases[] = {
        {"ScaleTo uniform", [] { return ScaleTo::create(0.5f, 2.0f); }, 2.0f, 2.0f},
        {"ScaleTo per axis", [] { return ScaleTo::create(0.5f, 0.3f, 1.7f); }, 0.3f, 1.7f},
        {"ScaleBy uniform", [] { return ScaleBy::create(0.5f, 2.0f); }, 3.0f, 1.0f},
        {"ScaleBy per axis", [] { return ScaleBy::create(0.5f, 0.5f, 3.0f); }, 0.75f, 1.5f},
    };
    for (const Case& c : cases)
    {
        Node* node = addNode();
        // Unequal start scales tell setting from multiplying: a uniform 2 gives 2 × 2 with ScaleTo
        // but 3 × 1 with ScaleBy.
        node->setScale(1.5f, 0.5f);
        node->runAction(c.make());
        stepUntilIdle(node);
        EXPECT_EQ(node->getScaleX(), c.endX) << c.name;
        EXPECT_EQ(node->getScaleY(), c.endY) << c.name;
    }
}

TEST_F(ScaleToTest, ScaleByReverseUndoesIt)
{
    Node* node = addNode();
    node->setScale(2.0f);
    ScaleBy* grow = ScaleBy::create(0.2f, 4.0f, 0.5f);
    ScaleBy* back = grow->reverse();
    // The reversed action waits for several frames before it runs, so the test holds it until
    // runAction has been called.
    back->retain();
    node->runAction(grow);
    stepUntilIdle(node);
    node->runAction(back);
    back->release();
    stepUntilIdle(node);
    // x goes 2 to 8 and back by a quarter; y goes 2 to 1 and back by 2.
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 2.0f);
    // A factor of 0 has no inverse, so there is nothing to return.
    EXPECT_EQ(ScaleBy::create(0.2f, 0.0f)->reverse(), nullptr);
}

} // namespace
