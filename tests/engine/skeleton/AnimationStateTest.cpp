/*
 * Exercises the per-track playback of AnimationState: setting, queueing, looping, ending and
 * clearing entries, and the pose that results on a skeleton. Each step advances the tracks and
 * then poses the bones, so the tests can check both the current entry and the bone values. A
 * queued entry starts in the update after its start time was passed, and the time past that point
 * is carried into it. Most durations and steps are binary fractions such as 0.125, which keeps the
 * sums exact.
 */
#include "SkeletonFixtures.h"

#include "base/AutoreleasePool.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Bone.h"
#include "skeleton/Skeleton.h"
#include "skeleton/TrackEntry.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace skeletontest;

namespace {

/// tracks.json: idle 1 s (rotates a 0 to 90), jump 0.5 s (moves a to x 50), eat 0.25 s (rotates a 10 to 20),
/// tilt 0.5 s (a at 45), wave 0.5 s (rotates b 0 to 30), still 0 s.
class AnimationStateTest : public ::testing::Test
{
protected:
    AnimationStateTest()
        : data(loadSkeleton("tracks.json")), skeleton(data.get()), state(data.get(), AnimationState::Policy::EmptyTrack)
    {
    }

    /// One frame as the skeleton node runs it.
    void step(float dt)
    {
        // The order matters: the pose has to use the time just reached, and the world transforms
        // are derived from the bones that were just posed.
        state.update(dt);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
    }

    std::string currentName(int track) const
    {
        // The null check lets a test compare names on an emptied track without dereferencing a
        // missing entry.
        const TrackEntry* entry = state.getCurrent(track);
        return entry == nullptr ? "" : entry->getAnimation().getName();
    }

    Bone& a() { return *skeleton.findBone("a"); }
    Bone& b() { return *skeleton.findBone("b"); }

    // Members are initialised in this order, and the skeleton and the state are both built from
    // data, so it has to stay first.
    Retained<SkeletonData> data;
    Skeleton skeleton;
    AnimationState state;
};

} // namespace

TEST_F(AnimationStateTest, SetAnimationReplacesTheCurrentEntryAndDropsTheQueue)
{
    ASSERT_NE(state.setAnimation(0, "idle", true), nullptr);
    state.addAnimation(0, "jump", false, 0);
    ASSERT_NE(state.getCurrent(0)->getNext(), nullptr);
    step(0.25f);
    TrackEntry* eat = state.setAnimation(0, "eat", false);
    EXPECT_EQ(state.getCurrent(0), eat);
    // Replacing the current entry also discards what was queued behind it: jump is gone, and eat
    // starts at time 0.
    EXPECT_EQ(eat->getNext(), nullptr);
    EXPECT_FLOAT_EQ(eat->getTrackTime(), 0);
    step(0.125f);
    // Halfway through eat's 0.25 s the angle is halfway from 10 to 20.
    EXPECT_NEAR(a().getRotation(), 15, 1e-4);
}

TEST_F(AnimationStateTest, AddOnAnEmptyTrackStartsAtOnceOrAfterAPositiveDelay)
{
    TrackEntry* jump = state.addAnimation(0, "jump", false, 0);
    EXPECT_EQ(state.getCurrent(0), jump);
    step(0.25f);
    EXPECT_NEAR(a().getX(), 25, 1e-4);

    TrackEntry* wave = state.addAnimation(1, "wave", false, 0.5f);
    // On an empty track the entry becomes current at once even with a delay; only its clock waits.
    EXPECT_EQ(state.getCurrent(1), wave);
    step(0.25f);
    EXPECT_FLOAT_EQ(b().getRotation(), 0);
    EXPECT_FLOAT_EQ(wave->getTrackTime(), 0);
    step(0.5f);
    // 0.25 s of the delay was left, so this step of 0.5 s puts the entry 0.25 s in. That is half
    // of wave, hence 15 of its 30 degrees.
    EXPECT_FLOAT_EQ(wave->getTrackTime(), 0.25f);
    EXPECT_NEAR(b().getRotation(), 15, 1e-4);
}

TEST_F(AnimationStateTest, QueuedEntryStartsAfterTheOneBeforeItWasPosedAtItsEndCarryingTheOvershoot)
{
    state.setAnimation(0, "jump", false);
    TrackEntry* eat = state.addAnimation(0, "eat", false, 0);
    step(0.375f);
    EXPECT_EQ(currentName(0), "jump");
    step(0.25f); // jump is posed at its end once more
    // The track time is now 0.625, past jump's 0.5 s, yet the switch waits for the next update.
    // This guarantees that the final pose is applied even when a step jumps over the end.
    EXPECT_EQ(currentName(0), "jump");
    EXPECT_FLOAT_EQ(a().getX(), 50);
    step(0.125f);
    EXPECT_EQ(state.getCurrent(0), eat);
    EXPECT_FLOAT_EQ(eat->getTrackTime(), 0.25f); // 0.125 past jump's end, plus this update
    EXPECT_NEAR(a().getRotation(), 20, 1e-4);
}

TEST_F(AnimationStateTest, QueuedBehindALoopStartsAtTheEndOfTheCurrentPass)
{
    struct Case
    {
        float playedBefore;
        float delay;
        float startsAt;
    };
    // A delay of zero or less counts from the end of the pass being played: 1.5 s into a
    // one-second loop gives 2.0, and -0.25 during the first pass gives 1 - 0.25 = 0.75.
    const Case cases[] = {
        {0.25f, 0.0f, 1.0f},    // during the first pass
        {1.5f, 0.0f, 2.0f},     // during the second pass
        {0.25f, -0.25f, 0.75f}, // a negative delay starts it that much earlier
        {0.25f, 0.5f, 0.5f},    // a positive delay counts from the loop's start
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.playedBefore << " " << c.delay);
        Skeleton posed(data.get());
        AnimationState tracks(data.get());
        const auto frame = [&](float dt) {
            tracks.update(dt);
            tracks.apply(posed);
        };
        tracks.setAnimation(1, "idle", true);
        frame(c.playedBefore);
        TrackEntry* jump = tracks.addAnimation(1, "jump", false, c.delay);
        // The entry reports the resolved start on the loop's own clock, not the argument that was
        // passed in.
        EXPECT_FLOAT_EQ(jump->getDelay(), c.startsAt);
        // Stops 0.125 s short of the start. The next step then ends 0.125 s past it.
        frame(c.startsAt - c.playedBefore - 0.125f);
        EXPECT_EQ(tracks.getCurrent(1)->getAnimation().getName(), "idle");
        frame(0.25f); // posed past the start: the switch comes with the next update
        EXPECT_EQ(tracks.getCurrent(1)->getAnimation().getName(), "idle");
        frame(0.125f);
        EXPECT_EQ(tracks.getCurrent(1), jump);
        // 0.125 s of overshoot plus the 0.125 s of the last update.
        EXPECT_FLOAT_EQ(jump->getTrackTime(), 0.25f);
    }
}

TEST_F(AnimationStateTest, AStartAlreadyPastHappensAtTheNextUpdatePartWayIn)
{
    state.setAnimation(0, "idle", true);
    step(0.75f);
    TrackEntry* jump = state.addAnimation(0, "jump", false, 0.25f);
    step(0.125f);
    EXPECT_EQ(state.getCurrent(0), jump);
    // The start lay 0.75 - 0.25 = 0.5 s back, and this update adds 0.125. The entry is past its
    // own 0.5 s length but still current, so one that has just started is not emptied in the same
    // update.
    EXPECT_FLOAT_EQ(jump->getTrackTime(), 0.625f);
}

TEST_F(AnimationStateTest, FinishedNonLoopingEntryWithNothingQueuedEmptiesItsTrackAndKeepsItsLastPose)
{
    for (int track : {0, 1})
    {
        state.setAnimation(track, "jump", false);
        step(0.375f);
        ASSERT_NE(state.getCurrent(track), nullptr) << track;
        step(0.25f);
        // The step that passes the end empties the track, and the bone still gets the end value of
        // 50 rather than staying at the 37.5 of the step before.
        EXPECT_EQ(state.getCurrent(track), nullptr) << track;
        EXPECT_FLOAT_EQ(a().getX(), 50) << track;
        step(0.25f);
        EXPECT_FLOAT_EQ(a().getX(), 50) << track;
        // Both rounds pose the same bone, so without this the second track's 50 could be left over
        // from the first.
        skeleton.setToSetupPose();
    }
}

TEST_F(AnimationStateTest, LoopingEntryAndEntryWithAQueueAreNotCleared)
{
    state.setAnimation(0, "eat", true);
    state.setAnimation(1, "eat", false);
    state.addAnimation(1, "jump", false, 0);
    step(0.3f);
    EXPECT_EQ(currentName(0), "eat");
    // This track is past its 0.25 s too, but the queued jump keeps it occupied until the next
    // update makes the switch.
    EXPECT_EQ(currentName(1), "eat");
    step(0.05f);
    EXPECT_EQ(currentName(1), "jump");
    // 0.35 s in total is one full pass of 0.25 s plus 0.1 s; the animation time wraps while the
    // entry stays.
    EXPECT_NEAR(state.getCurrent(0)->getAnimationTime(), 0.1f, 1e-5);
}

TEST_F(AnimationStateTest, AtMostOneQueuedEntryStartsPerUpdateAndEachCarriesTheOvershoot)
{
    state.setAnimation(0, "eat", false);
    state.addAnimation(0, "eat", false, 0);
    TrackEntry* last = state.addAnimation(0, "jump", false, 0);
    // One large step passes the start of both queued entries. The zero-length steps then let them
    // in one at a time: the second eat begins at 0.625 - 0.25 = 0.375, and jump at 0.375 - 0.25 =
    // 0.125.
    step(0.625f);
    step(0);
    EXPECT_EQ(currentName(0), "eat");
    EXPECT_NE(state.getCurrent(0), last);
    step(0);
    EXPECT_EQ(state.getCurrent(0), last);
    EXPECT_FLOAT_EQ(last->getTrackTime(), 0.125f);
    // 0.125 of 0.5 s is a quarter of the way to x = 50.
    EXPECT_NEAR(a().getX(), 12.5f, 1e-4);
}

TEST_F(AnimationStateTest, ZeroDurationEntryEndsAtTheNextUpdate)
{
    state.setAnimation(0, "still", false);
    TrackEntry* jump = state.addAnimation(0, "jump", false, 0);
    step(0.125f);
    step(0.125f);
    EXPECT_EQ(state.getCurrent(0), jump);
    state.setAnimation(1, "still", false);
    // Only update runs here, so the track is emptied without the entry ever having been applied.
    state.update(0.125f);
    EXPECT_EQ(state.getCurrent(1), nullptr);
}

TEST_F(AnimationStateTest, ClearTrackAndClearTracksEmptyTracksAndLeaveThePose)
{
    state.setAnimation(0, "idle", true);
    state.setAnimation(1, "wave", true);
    state.addAnimation(1, "jump", false, 0);
    step(0.25f);
    const float poseA = a().getRotation();
    const float poseB = b().getRotation();
    state.clearTrack(1);
    EXPECT_EQ(state.getCurrent(1), nullptr);
    EXPECT_EQ(currentName(0), "idle");
    state.clearTracks();
    EXPECT_EQ(state.getCurrent(0), nullptr);
    step(0.25f);
    EXPECT_FLOAT_EQ(a().getRotation(), poseA);
    EXPECT_FLOAT_EQ(b().getRotation(), poseB);
    // A track that was never used and a negative index are both accepted; the test only needs
    // these calls to return.
    state.clearTrack(7);
    state.clearTrack(-1);
}

TEST_F(AnimationStateTest, TrackOneOverridesOnlyThePropertiesItKeys)
{
    state.setAnimation(0, "idle", true);
    state.setAnimation(1, "tilt", true);
    step(0.5f);
    EXPECT_NEAR(a().getRotation(), 45, 1e-4);
    state.setAnimation(1, "wave", true);
    step(0.25f);
    // wave keys b alone, so a follows idle on track 0 again: 0.75 s of 90 degrees per second is
    // 67.5.
    EXPECT_NEAR(a().getRotation(), 67.5f, 1e-4);
    EXPECT_NEAR(b().getRotation(), 15, 1e-4);
}

TEST_F(AnimationStateTest, TimeScaleMultipliesEveryUpdate)
{
    state.setTimeScale(2);
    state.setAnimation(0, "jump", false);
    state.setAnimation(1, "idle", true);
    step(0.125f);
    EXPECT_FLOAT_EQ(state.getCurrent(1)->getTrackTime(), 0.25f);
    EXPECT_NEAR(a().getX(), 25, 1e-4);
    step(0.125f);
    // Two steps of 0.125 at double speed make 0.5 s, and reaching the end exactly already counts
    // as finished.
    EXPECT_EQ(state.getCurrent(0), nullptr);
    state.setTimeScale(-1);
    step(0.125f);
    // A negative scale holds the clock at 0.5 instead of running it backwards.
    EXPECT_FLOAT_EQ(state.getCurrent(1)->getTrackTime(), 0.5f);
}

TEST_F(AnimationStateTest, UnknownNamesAndBadTracksLogOneLineAndChangeNothing)
{
    TrackEntry* idle = state.setAnimation(0, "idle", true);
    LogCapture log;
    // Names are case-sensitive, so this differs from the existing idle.
    EXPECT_EQ(state.setAnimation(0, "Idle", true), nullptr);
    EXPECT_EQ(state.addAnimation(0, "nope", false, 0), nullptr);
    EXPECT_EQ(state.setAnimation(-1, "idle", true), nullptr);
    // kMaxTracks is itself out of range; the last valid index is one below it.
    EXPECT_EQ(state.addAnimation(AnimationState::kMaxTracks, "idle", true, 0), nullptr);
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(state.getCurrent(0), idle);
    EXPECT_EQ(idle->getNext(), nullptr);
    EXPECT_EQ(state.getCurrent(3), nullptr);
}

TEST_F(AnimationStateTest, ADroppedEntryStaysReadableUntilThePoolDrains)
{
    // Drains what earlier code left in the pool, so that the later drain concerns only the entries
    // made here.
    AutoreleasePool::getInstance().clear();
    TrackEntry* first = state.setAnimation(0, "idle", true);
    state.setAnimation(0, "jump", false);
    // The replaced entry is read through a plain pointer, which is valid only because the pool
    // still holds a reference to it.
    EXPECT_EQ(first->getAnimation().getName(), "idle");
    Retained<TrackEntry> kept(state.getCurrent(0));
    state.clearTracks();
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(kept->getAnimation().getName(), "jump");
    // After the clear and the drain, neither the state nor the pool holds the entry, and the
    // test's own reference is the last one.
    EXPECT_EQ(kept->getReferenceCount(), 1u);
}

TEST_F(AnimationStateTest, ApplyRefusesASkeletonOfOtherData)
{
    // This skeleton comes from a different file than the state's data, and the mismatch is
    // reported once for the whole call.
    Skeleton other(loadSkeleton("chain.json"));
    state.setAnimation(0, "idle", true);
    LogCapture log;
    state.apply(other);
    EXPECT_EQ(log.lines().size(), 1u);
}
