/*
 * Plays small animations from mixing.json and checks bone rotations, slot state and the exact
 * order of events as tracks crossfade, finish, queue and empty. Each test builds a Rig, sets
 * entries on its AnimationState and steps time with frame(), which updates, applies and poses in
 * that order. A listener on the state writes each event into a list, and tests remember the list's
 * size to compare only what came later. Tests where the policies matter run once under Hold and
 * once under EmptyTrack.
 */
#include "SkeletonFixtures.h"

#include "skeleton/AnimationEvent.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Attachment.h"
#include "skeleton/Bone.h"
#include "skeleton/EventData.h"
#include "skeleton/Skeleton.h"
#include "skeleton/Slot.h"
#include "skeleton/TrackEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace skeletontest;

namespace {

using Policy = AnimationState::Policy;

constexpr Policy kPolicies[] = {Policy::Hold, Policy::EmptyTrack};

std::string policyName(Policy policy)
{
    return policy == Policy::Hold ? "Hold" : "EmptyTrack";
}

// The switch has no default label, so a compiler can warn when an enumerator is added without a
// name here. The final return covers values outside the enumerators.
const char* typeName(EventType type)
{
    switch (type)
    {
    case EventType::Start:
        return "start";
    case EventType::Interrupt:
        return "interrupt";
    case EventType::End:
        return "end";
    case EventType::Dispose:
        return "dispose";
    case EventType::Complete:
        return "complete";
    case EventType::Event:
        return "event";
    }
    return "?";
}

/// mixing.json on one state: bones B and D, slot S (setup attachment "a"), and the animations the cases name.
class Rig
{
public:
    // Skeleton and state are both built from data, so data must stay declared before them; members
    // are built in declaration order and destroyed in reverse. The listener captures this, so a
    // Rig must not be copied or moved.
    explicit Rig(Policy policy) : data(loadSkeleton("mixing.json")), skeleton(data.get()), state(data.get(), policy)
    {
        state.addListener([this](TrackEntry& entry, EventType type, const AnimationEvent* event) {
            std::string line = std::string(typeName(type)) + ":" + entry.getAnimation().getName();
            // Only keyed events bring an AnimationEvent. Their line names the event rather than
            // the animation, as in "event:m".
            if (event != nullptr)
                line = "event:" + event->data->name;
            heard.push_back(line);
        });
    }

    // The order matters: update moves the track times, apply writes local bone and slot values
    // from them, and the last call turns those into world transforms.
    void frame(float dt)
    {
        state.update(dt);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
    }
    // Local rotation in degrees, as the last apply or a direct setRotation left it. The bone is
    // dereferenced unchecked, so B must exist in the data.
    float b() const { return skeleton.findBone("B")->getRotation(); }
    float d() const { return skeleton.findBone("D")->getRotation(); }
    Slot& s() const { return *skeleton.findSlot("S"); }
    // Joins the lines from the given index on with single spaces. When nothing was added since,
    // the result is an empty string.
    std::string heardSince(std::size_t from) const
    {
        std::string text;
        for (std::size_t i = from; i < heard.size(); ++i)
            text += (text.empty() ? "" : " ") + heard[i];
        return text;
    }

    Retained<SkeletonData> data;
    Skeleton skeleton;
    AnimationState state;
    std::vector<std::string> heard;
};

} // namespace

TEST(Mixing, CrossfadeHoldsWhatBothKeyAndFadesWhatOnlyTheOldOneKeys)
{
    for (const Policy policy : kPolicies)
    {
        SCOPED_TRACE(policyName(policy));
        Rig rig(policy);
        ASSERT_NE(rig.data.get(), nullptr);
        rig.state.setMix("A", "C", 0.25f);
        rig.state.setAnimation(0, "A", true);
        rig.frame(0);
        TrackEntry* c = rig.state.setAnimation(0, "C", true);
        EXPECT_FLOAT_EQ(c->getMixDuration(), 0.25f);
        struct Step
        {
            float b, d;
        };
        // A holds B at 10 and D at 30, and C holds B at 50. After 0.1 s of the 0.25 s mix the
        // fraction is 0.4, so B = 10 + 40 * 0.4 = 26 and D = 30 * 0.6 = 18. At 0.2 s it is 0.8,
        // giving 42 and 6; at 0.3 s it is capped at 1.
        for (const Step expected : {Step{26, 18}, Step{42, 6}, Step{50, 0}})
        {
            rig.frame(0.1f);
            EXPECT_NEAR(rig.b(), expected.b, 1e-3);
            EXPECT_NEAR(rig.d(), expected.d, 1e-3);
        }
        // The frame that completes the mix still applies A once. A is dropped, with its end and
        // dispose events, only in the following frame.
        EXPECT_NE(c->getMixingFrom(), nullptr);
        const std::size_t before = rig.heard.size();
        rig.frame(0.1f);
        EXPECT_EQ(c->getMixingFrom(), nullptr);
        EXPECT_EQ(rig.heardSince(before), "end:A dispose:A");
    }
}

TEST(Mixing, CrossfadeTurnsTheShortWay)
{
    Rig rig(Policy::Hold);
    rig.state.setDefaultMix(0.25f);
    rig.state.setAnimation(0, "near", true);
    rig.frame(0);
    rig.state.setAnimation(0, "far", true);
    rig.frame(0.1f);
    // The fraction is 0.1 / 0.25 = 0.4, counted along the smaller of the two arcs between the
    // poses.
    EXPECT_NEAR(rig.b(), 178, 1e-3);
}

TEST(Mixing, PairMixOverridesTheDefault)
{
    Rig rig(Policy::Hold);
    rig.state.setDefaultMix(0.5f);
    rig.state.setMix("A", "C", 0.125f);
    rig.state.setAnimation(0, "A", true);
    EXPECT_FLOAT_EQ(rig.state.getCurrent(0)->getMixDuration(), 0); // nothing to mix from
    rig.frame(0);
    // The pair is directed: A to C uses 0.125, while C back to A below has no pair of its own and
    // falls back to the default 0.5.
    EXPECT_FLOAT_EQ(rig.state.setAnimation(0, "C", true)->getMixDuration(), 0.125f);
    rig.frame(0);
    EXPECT_FLOAT_EQ(rig.state.setAnimation(0, "A", true)->getMixDuration(), 0.5f);
    // No frame ran since A was set, so A was not applied. The new entry therefore mixes from the C
    // that was last shown, not from A.
    EXPECT_EQ(rig.state.setAnimation(0, "C", true)->getMixingFrom()->getAnimation().getName(), "C");
}

TEST(Mixing, EventsFireOncePerKeyInTimeOrderAroundTheLoopsWrap)
{
    struct Case
    {
        float timeScale;
        std::vector<std::string> perApply; // after each update of 0.4 s
    };
    // At scale 1 the applied times are 0.4, 0.8 and 1.2 s, so m at 0.5 s waits for the second
    // apply. At scale 2 they are 0.8 and 1.6 s, and the second apply covers the end of one loop
    // and m of the next. The complete event falls between the last key of the old loop and the
    // first key of the new one.
    const Case cases[] = {
        {1.0f, {"start:beats event:s", "event:m", "event:e complete:beats event:s"}},
        {2.0f, {"start:beats event:s event:m", "event:e complete:beats event:s event:m"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.timeScale);
        Rig rig(Policy::Hold);
        rig.state.setAnimation(0, "beats", true)->setTimeScale(c.timeScale);
        std::size_t before = 0;
        for (const std::string& expected : c.perApply)
        {
            rig.frame(0.4f);
            EXPECT_EQ(rig.heardSince(before), expected);
            before = rig.heard.size();
        }
    }
}

TEST(Mixing, EventsCarryTheKeyValuesOverTheSetupValues)
{
    Rig rig(Policy::Hold);
    std::vector<AnimationEvent> fired;
    rig.state.setAnimation(0, "beats", false)->setListener([&](TrackEntry&, EventType type, const AnimationEvent* e) {
        // The type is checked first because other event types bring no AnimationEvent. The event
        // is copied, so the checks below don't depend on the pointer after the callback.
        if (type == EventType::Event)
            fired.push_back(*e);
    });
    rig.frame(1.0f);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[1].intValue, 3);
    EXPECT_EQ(fired[1].stringValue, "mid");
    EXPECT_FLOAT_EQ(fired[1].time, 0.5f);
    EXPECT_FLOAT_EQ(fired[2].floatValue, 0.5f);
    EXPECT_EQ(fired[2].stringValue, "end");
    rig.frame(1.0f);
    EXPECT_EQ(fired.size(), 3u); // a finished entry fires nothing more
}

TEST(Mixing, AFinishedEntryHoldsOrEmptiesItsTrackByPolicy)
{
    for (const Policy policy : kPolicies)
    {
        SCOPED_TRACE(policyName(policy));
        Rig rig(policy);
        TrackEntry* rise = rig.state.setAnimation(0, "rise", false);
        rig.frame(0.6f);
        EXPECT_EQ(rig.heardSince(0), "start:rise");
        const std::size_t before = rig.heard.size();
        // Update and apply are called apart here to look between them. Under EmptyTrack the track
        // is already empty after update, yet the following apply must still show the final pose of
        // 20 and send the closing events.
        rig.state.update(0.6f);
        EXPECT_EQ(rig.state.getCurrent(0), policy == Policy::Hold ? rise : nullptr);
        rig.state.apply(rig.skeleton);
        EXPECT_NEAR(rig.b(), 20, 1e-4);
        EXPECT_EQ(rig.heardSince(before),
                  policy == Policy::Hold ? "complete:rise" : "complete:rise end:rise dispose:rise");
        // A value that no animation writes shows who owns the bone afterwards: Hold keeps applying
        // the entry and brings back 20, while an emptied track leaves the 7 alone.
        rig.skeleton.findBone("B")->setRotation(7);
        const std::size_t after = rig.heard.size();
        rig.frame(0.6f);
        rig.frame(0.6f);
        // Two more frames past the end add no events, so a held entry doesn't complete again.
        EXPECT_EQ(rig.heard.size(), after);
        EXPECT_NEAR(rig.b(), policy == Policy::Hold ? 20 : 7, 1e-4);
    }
}

TEST(Mixing, AReplacementWithoutMixReturnsWhatOnlyTheOldOneKeyedToSetupUnderHold)
{
    for (const Policy policy : kPolicies)
    {
        SCOPED_TRACE(policyName(policy));
        Rig rig(policy);
        rig.state.setAnimation(0, "hide", true);
        rig.frame(0.1f);
        EXPECT_FLOAT_EQ(rig.s().getColor().a, 0);
        EXPECT_EQ(rig.s().getAttachment()->getName(), "b");
        const std::size_t before = rig.heard.size();
        rig.state.setAnimation(0, "nudge", true);
        rig.frame(0.1f);
        EXPECT_NEAR(rig.b(), 5, 1e-4);
        const bool hold = policy == Policy::Hold;
        // nudge doesn't key the slot. Under Hold, hide stays for one more apply, which returns
        // colour and attachment to setup; under EmptyTrack it ends at once and the slot keeps
        // alpha 0 and attachment "b".
        EXPECT_FLOAT_EQ(rig.s().getColor().a, hold ? 1.0f : 0.0f);
        EXPECT_EQ(rig.s().getAttachment()->getName(), hold ? "a" : "b");
        // nudge lasts 0 s, so as a loop it completes at every application.
        EXPECT_EQ(rig.heardSince(before), hold ? "interrupt:hide start:nudge complete:nudge"
                                               : "interrupt:hide end:hide dispose:hide start:nudge complete:nudge");
        const std::size_t switched = rig.heard.size();
        // Under Hold the end and dispose of hide arrive one frame after the switch, once that last
        // apply is done.
        rig.frame(0.1f);
        EXPECT_EQ(rig.heardSince(switched), hold ? "end:hide dispose:hide complete:nudge" : "complete:nudge");
    }
}

TEST(Mixing, BeforeItsFirstKeyTrackZeroShowsSetupUnderHoldOnly)
{
    for (const Policy policy : kPolicies)
    {
        SCOPED_TRACE(policyName(policy));
        Rig rig(policy);
        rig.state.setAnimation(0, "hold10", true);
        rig.frame(0.1f);
        EXPECT_NEAR(rig.b(), 10, 1e-4);
        rig.state.setAnimation(0, "late", true);
        rig.frame(0.2f);
        // At 0.2 s late has not reached its first key. Hold puts B at its setup value 0, whereas
        // EmptyTrack leaves the 10 written by the entry before.
        EXPECT_NEAR(rig.b(), policy == Policy::Hold ? 0 : 10, 1e-4);
    }
}

TEST(Mixing, EmptyAnimationFadesToSetupThenEmptiesTheTrack)
{
    Rig rig(Policy::Hold);
    rig.state.setAnimation(0, "A", true);
    rig.frame(0);
    TrackEntry* empty = rig.state.setEmptyAnimation(0, 0.5f);
    // The track end equals the mix duration, so the empty entry lasts just as long as the fade.
    EXPECT_FLOAT_EQ(empty->getTrackEnd(), 0.5f);
    rig.frame(0.25f);
    // Halfway through the fade, A counts for half: B = 10 * 0.5 = 5 and D = 30 * 0.5 = 15.
    EXPECT_NEAR(rig.b(), 5, 1e-3);
    EXPECT_NEAR(rig.d(), 15, 1e-3);
    rig.frame(0.25f);
    EXPECT_NEAR(rig.b(), 0, 1e-3);
    // Reaching the track end isn't enough to empty the track; the entry stays current until a
    // later update.
    EXPECT_EQ(rig.state.getCurrent(0), empty);
    rig.frame(0.1f); // the mix is over: A goes
    rig.frame(0.1f); // past trackEnd: the track empties
    EXPECT_EQ(rig.state.getCurrent(0), nullptr);
    EXPECT_EQ(rig.heardSince(0),
              "start:A interrupt:A start:<empty> complete:<empty> end:A dispose:A end:<empty> dispose:<empty>");
}

TEST(Mixing, TrackEndAppliesTheEntryOnceMoreAtNoWeightAndEndsIt)
{
    Rig rig(Policy::Hold);
    rig.state.setAnimation(1, "A", true)->setTrackEnd(0.5f);
    rig.frame(0.25f);
    EXPECT_NEAR(rig.b(), 10, 1e-4);
    rig.frame(0.25f); // trackTime reaches trackEnd: applied at weight 0, so what it keyed is back at setup
    EXPECT_NEAR(rig.b(), 0, 1e-4);
    rig.frame(0.1f);
    EXPECT_EQ(rig.state.getCurrent(1), nullptr);
    // There is no interrupt event, because the entry ran out and wasn't replaced by another.
    EXPECT_EQ(rig.heardSince(0), "start:A end:A dispose:A");
}

TEST(Mixing, AddBlendOffsetsAnUpperTrackFromSetup)
{
    Rig rig(Policy::Hold);
    rig.state.setAnimation(0, "A", true);
    TrackEntry* add = rig.state.setAnimation(1, "nudge", true);
    add->setMixBlend(MixBlend::Add);
    add->setAlpha(0.5f);
    rig.frame(0.1f);
    // Track 0 sets B to 10 and the upper track adds nudge's 5 at alpha 0.5, so 10 + 2.5 = 12.5.
    // Track 0 writes the 10 again in the next frame, before the offset is added.
    EXPECT_NEAR(rig.b(), 12.5f, 1e-4);
    rig.frame(0.1f); // the offset does not pile up from frame to frame
    EXPECT_NEAR(rig.b(), 12.5f, 1e-4);
}

TEST(Mixing, QueuedEntryBehindAHeldOneMixesFromItsLastPose)
{
    Rig rig(Policy::Hold);
    rig.state.setMix("rise", "C", 0.5f);
    rig.state.setAnimation(0, "rise", false);
    rig.frame(2.0f); // finished and held at 20
    TrackEntry* c = rig.state.addAnimation(0, "C", true, 0);
    // With a delay argument of 0 the state works it out: the track time of 2.0 s is the larger
    // value, and 2.0 - 0.5 = 1.5.
    EXPECT_FLOAT_EQ(c->getDelay(), 1.5f); // max(duration, trackTime) - mix
    rig.frame(0.25f);                     // switches: the held entry was applied past the delay
    EXPECT_EQ(rig.state.getCurrent(0), c);
    // The 0.25 s of this frame already count towards the 0.5 s mix, which gives the fraction 0.5
    // and a rotation of 35.
    EXPECT_NEAR(rig.b(), 20 + (50 - 20) * 0.5f, 1e-3);
}

TEST(Mixing, ListenersMaySetAnimationsWhileEventsAreDelivered)
{
    Rig rig(Policy::Hold);
    rig.state.setAnimation(0, "rise", false)->setListener([&](TrackEntry&, EventType type, const AnimationEvent*) {
        // Without this check the listener would set C again on the entry's other events, such as
        // its interrupt and end.
        if (type == EventType::Complete)
            rig.state.setAnimation(0, "C", true);
    });
    rig.frame(1.5f);
    EXPECT_EQ(rig.state.getCurrent(0)->getAnimation().getName(), "C");
    rig.frame(0.1f);
    EXPECT_NEAR(rig.b(), 50, 1e-4);
    rig.frame(0.1f);
    // The events caused by the nested call come after the complete event that triggered it, and C
    // starts only after rise is interrupted.
    EXPECT_EQ(rig.heardSince(0), "start:rise complete:rise interrupt:rise start:C end:rise dispose:rise");
}
