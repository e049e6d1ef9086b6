/*
 * Checks when a sprite's picture is swapped by the action: at the end of its delay, on the next
 * frame without one, and also when the action alone is stopped early. The Swap fixture holds a
 * sprite showing one picture and the texture it should change to, and changed() compares the two.
 */
#include "toolkit/ImageChangeAction.h"
#include "ToolkitFixtures.h"
#include "render/Sprite.h"
#include "render/TextureCache.h"

#include <gtest/gtest.h>

using game::ImageChangeAction;
using toolkittest::Stage;

namespace {

// The stage is the first member, so it is ready before the constructor body creates the sprite and
// loads textures.
struct Swap
{
    Stage stage;
    engine::Sprite* sprite = nullptr;
    engine::Texture2D* newImage = nullptr;

    Swap()
    {
        sprite = engine::Sprite::create("Rig.png");
        stage.layer->addChild(sprite);
        // Loading the target up front gives a pointer to compare with; the check holds because the
        // action takes its picture from the same cache.
        newImage = engine::TextureCache::getInstance().addImage("L_EBall.png");
    }
    bool changed() const { return sprite->getTexture() == newImage; }
};

} // namespace

TEST(ImageChangeAction, WithADelayTheImageChangesWhenTheActionEnds)
{
    Swap swap;
    ImageChangeAction* action = ImageChangeAction::create("L_EBall.png", 0.1f);
    EXPECT_FLOAT_EQ(action->getDuration(), 0.1f);
    // The sprite lets go of a finished action, and the loop still asks isDone() after that, so the
    // test holds its own reference.
    action->retain();
    swap.sprite->runAction(action);
    int frames = 0;
    // The limit of 60 frames makes an action that never finishes fail the test instead of hanging
    // it.
    while (!action->isDone() && frames < 60)
    {
        EXPECT_FALSE(swap.changed()) << "frame " << frames;
        swap.stage.harness.frames(1);
        ++frames;
    }
    // First step at elapsed 0, then 0.1 s of steps.
    EXPECT_EQ(frames, 7);
    EXPECT_TRUE(swap.changed());
    // The sprite takes the new picture's size along with its texture.
    EXPECT_EQ(swap.sprite->getContentSize().width, 20.0f);
    swap.stage.harness.seconds(0.5);
    EXPECT_TRUE(swap.changed());
    action->release();
}

TEST(ImageChangeAction, WithoutADelayTheImageChangesOnTheNextFrame)
{
    Swap swap;
    ImageChangeAction* action = ImageChangeAction::create("L_EBall.png");
    EXPECT_EQ(action->getDuration(), 0.0f);
    swap.sprite->runAction(action);
    // Starting the action changes nothing by itself; even a zero delay needs one step.
    EXPECT_FALSE(swap.changed());
    swap.stage.harness.frames(1);
    EXPECT_TRUE(swap.changed());
}

TEST(ImageChangeAction, StoppingItAloneKeepsTheChangeStoppingAllCancelsIt)
{
    struct Case
    {
        const char* what;
        bool stopAll;
        bool changes;
    };
    for (const Case& c : {Case{"this action stopped", false, true}, Case{"all actions stopped", true, false}})
    {
        SCOPED_TRACE(c.what);
        Swap swap;
        engine::Action* action = swap.sprite->runAction(ImageChangeAction::create("L_EBall.png", 0.5f));
        swap.stage.harness.seconds(0.2);
        if (c.stopAll)
            swap.sprite->stopAllActions();
        else
            swap.sprite->stopAction(action);
        // This brings the time to 0.7 s, past the 0.5 s delay, so a cancelled action that still
        // fired would be caught.
        swap.stage.harness.seconds(0.5);
        EXPECT_EQ(swap.changed(), c.changes);
    }
}

TEST(ImageChangeAction, CloneKeepsTheFileAndTheDelay)
{
    Stage stage;
    ImageChangeAction* copy = ImageChangeAction::create("L_EBall.png", 0.25f)->clone();
    EXPECT_EQ(copy->getFileName(), "L_EBall.png");
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.25f);
    // An action made without a delay is cloned separately, since its copy must not gain one.
    EXPECT_EQ(ImageChangeAction::create("L_EBall.png")->clone()->getDuration(), 0.0f);
}
