/*
 * Checks an action that starts a sound effect when it begins and stops it once its duration has
 * run out. It is meant to sit in a sequence next to an animation, so that the following step
 * begins in silence. The stop belongs to the normal end of the action: if the action is taken away
 * earlier, the sound goes on. The tests read the effect's id from the action and ask the Stage
 * whether that id still plays.
 */
#include "toolkit/SoundAction.h"
#include "ToolkitFixtures.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/Sequence.h"
#include "skeleton/Animation.h"
#include "skeleton/TrackEntry.h"
#include "toolkit/SetAnimationAction.h"
#include "toolkit/SlotHelpers.h"

#include <gtest/gtest.h>

using game::SoundAction;
using toolkittest::Stage;

namespace {

// An empty track gives an empty name, so callers need no null check.
std::string currentName(const engine::SkeletonAnimation* node)
{
    const engine::TrackEntry* entry = node->getCurrent(0);
    return entry != nullptr ? entry->getAnimation().getName() : "";
}

} // namespace

// The reaction chain: the animation, its sound for exactly its length, then the next step.
TEST(SoundAction, TheSoundStartsWithTheAnimationAndStopsWhenTheSequenceMovesOn)
{
    Stage stage;
    game::SkeletonAnimation* pet = stage.addPet();
    const float duration = game::GetAnimationDuration(pet, "Eat");
    ASSERT_FLOAT_EQ(duration, 1.5f);
    int framesRun = 0;
    int callbackFrame = -1;
    bool playingAtCallback = true;
    SoundAction* sound = SoundAction::create("Eat.mp3", duration, 0);
    // Kept past the sequence's end, which releases it.
    sound->retain();
    pet->runAction(engine::Sequence::create(game::SetAnimationAction::create(pet, "Eat", false), sound,
                                            engine::CallFunc::create([&] {
                                                callbackFrame = framesRun;
                                                playingAtCallback = Stage::isPlaying(sound->getID());
                                            })));

    // Raised before the frame runs, so the callback sees the number of the frame it runs in,
    // counted from 1.
    ++framesRun;
    stage.harness.frames(1);
    // Both start in the same frame.
    ASSERT_EQ(stage.effectIds("Eat.mp3").size(), 1u);
    EXPECT_EQ(sound->getID(), stage.effectIds("Eat.mp3").front());
    EXPECT_EQ(currentName(pet), "Eat");
    EXPECT_TRUE(Stage::isPlaying(sound->getID()));
    // The limit of 200 frames ends the loop if the callback never comes, and the check on
    // callbackFrame then fails instead of the test hanging.
    while (callbackFrame < 0 && framesRun < 200)
    {
        EXPECT_TRUE(Stage::isPlaying(sound->getID())) << "frame " << framesRun;
        ++framesRun;
        stage.harness.frames(1);
    }
    // 90 frames (1.5 s) after the frame it started in, the sound is cut just before the callback runs.
    EXPECT_EQ(callbackFrame, 91);
    EXPECT_FALSE(playingAtCallback);
    EXPECT_EQ(stage.stops(sound->getID()), 1);
    EXPECT_EQ(sound->getFileName(), "Eat.mp3");
    EXPECT_EQ(sound->getIDD(), 0);
    sound->release();
}

TEST(SoundAction, RemovedHalfwayItKeepsSounding)
{
    struct Case
    {
        const char* what;
        bool destroyNode;
    };
    for (const Case& c : {Case{"actions stopped", false}, Case{"node destroyed", true}})
    {
        SCOPED_TRACE(c.what);
        Stage stage;
        engine::Node* node = engine::Node::create();
        stage.layer->addChild(node);
        SoundAction* sound = SoundAction::create("Touch1.mp3", 1.0f, 1);
        // Our own reference keeps the action readable after the node has let go of it.
        sound->retain();
        node->runAction(engine::Sequence::create(sound, engine::CallFunc::create([] {})));
        stage.harness.seconds(0.5);
        if (c.destroyNode)
            node->removeFromParent();
        else
            node->stopAllActions();
        // Together with the first half second this makes 1.5 s, past the action's 1.0 s, so a stop
        // that was still pending would have happened by now.
        stage.harness.seconds(1.0);
        EXPECT_TRUE(Stage::isPlaying(sound->getID()));
        EXPECT_EQ(stage.stops(sound->getID()), 0);
        sound->release();
        // After the release the action must not be touched, so the id comes from the Stage.
        // Letting go of the action does not stop the sound either.
        stage.harness.frames(1);
        EXPECT_TRUE(Stage::isPlaying(stage.effectIds("Touch1.mp3").front()));
    }
}

TEST(SoundAction, DurationZeroStopsOneFrameLater)
{
    Stage stage;
    engine::Node* node = engine::Node::create();
    stage.layer->addChild(node);
    SoundAction* sound = SoundAction::create("Yawn.mp3", 0.0f, 0);
    // A zero length is replaced by a small positive one.
    EXPECT_GT(sound->getDuration(), 0.0f);
    node->runAction(sound);
    // The effect starts within runAction, before any frame has run; at(0) would throw if it had
    // not.
    const unsigned id = stage.effectIds("Yawn.mp3").at(0);
    stage.harness.frames(1);
    EXPECT_TRUE(Stage::isPlaying(id));
    stage.harness.frames(1);
    EXPECT_FALSE(Stage::isPlaying(id));
    EXPECT_EQ(stage.stops(id), 1);
}

TEST(SoundAction, TheLoopFlagLoopsTheEffect)
{
    Stage stage;
    engine::Node* node = engine::Node::create();
    stage.layer->addChild(node);
    node->runAction(SoundAction::create("Eat.mp3", 0.5f, 1));
    const auto events = stage.harness.events("audio");
    ASSERT_FALSE(events.empty());
    // A missing loop field reads as false and fails the check.
    EXPECT_EQ(events.back().value("loop", false), true);
}

TEST(SoundAction, CloneAndReverseAreTheSameSound)
{
    Stage stage;
    SoundAction* sound = SoundAction::create("Burp.mp3", 1.2f, 1);
    for (SoundAction* copy : {sound->clone(), sound->reverse()})
    {
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getFileName(), "Burp.mp3");
        EXPECT_FLOAT_EQ(copy->getDuration(), 1.2f);
        EXPECT_EQ(copy->getIDD(), 1);
        // An id of 0 means not started: a copy takes over the file, length and loop flag but no
        // playing effect.
        EXPECT_EQ(copy->getID(), 0u);
    }
}
