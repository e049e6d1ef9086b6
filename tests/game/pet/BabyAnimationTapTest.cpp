/*
 * Checks how the pet reacts to touches: which zone answers, which room flags block it, how far a
 * finger may travel and when quick head taps add up to one bigger reaction. A tap goes to the
 * screen point of a zone and plays a reaction on track 0 with a slap sound, while the multi-tap
 * reaction runs on track 1. Listening by the host is stopped at the start and resumed after the
 * end. The tests step an exact number of frames around each deadline, so the waits are part of
 * what they check.
 */
#include "PetFixture.h"
#include "scene/Scene.h"
#include "skeleton/RegionAttachment.h"

#include <gtest/gtest.h>

#include <cmath>

using pettest::isEven;
using pettest::PetTest;
using pettest::seedWhere;

namespace {

using Names = std::vector<std::string>;

constexpr int kFramesPerSecond = 60;

int framesFor(float seconds)
{
    return static_cast<int>(std::lround(seconds * kFramesPerSecond));
}

// Indexes into the pet's zones and the fixture's zone table, which share one order.
constexpr int kHead = 0;
constexpr int kLeftEye = 4;
constexpr int kLeftHand = 11;
constexpr int kLeftLeg = 2;

} // namespace

class PetTapTest : public PetTest
{
protected:
    void SetUp() override { runPet(); }

    void tapZone(int zone)
    {
        // The point is asked for at each tap, because the zones move with the bones and an earlier
        // point may be off by now.
        const engine::Vec2 point = tapPointOf(zone);
        harness.tap(point.x, point.y);
    }
    /// The pet reacted to the last tap: the slap sound right away.
    bool reacted() const
    {
        // Searches everything recorded since the last clearRecords(), so a test must clear the
        // records first or an older slap counts as well.
        const Names played = harness.playedEffects();
        return std::find(played.begin(), played.end(), "Slap Tap.mp3") != played.end();
    }
    /// Lets a tap reaction run out: its animation, the idle turn, the pause.
    void finishReaction(const std::string& animation) { harness.frames(framesFor(duration(animation) + 0.5f) + 3); }
};

TEST_F(PetTapTest, EachZoneInTestOrderPlaysItsReactionWithItsSound)
{
    for (int zone : pettest::kTapOrder)
    {
        const pettest::ZoneRow& row = pettest::kZoneRows[zone];
        SCOPED_TRACE(row.name);
        // Reset by hand, so that each zone proves it sets the flag itself.
        IsCharacterTouched = false;
        harness.clearRecords();
        tapZone(zone);
        EXPECT_EQ(track(0), Names{row.animation});
        EXPECT_TRUE(IsCharacterTouched);
        EXPECT_EQ(harness.playedEffects(), Names{"Slap Tap.mp3"});
        EXPECT_EQ(audio("stopAllEffects").size(), 1u);
        EXPECT_EQ(harness.hostMethods(), Names{"stopListnening"});

        // The zone's sound starts with its animation and stops when the animation is over.
        harness.frames(1);
        EXPECT_EQ(harness.playedEffects(), (Names{"Slap Tap.mp3", row.sound}));
        const unsigned id = effectId(row.sound);
        // With the frame above this makes exactly the animation's length, the last moment at which
        // the sound may still play. Two more frames must end it.
        harness.frames(framesFor(duration(row.animation)) - 1);
        EXPECT_FALSE(wasStopped(id));
        harness.frames(2);
        EXPECT_TRUE(wasStopped(id));
        EXPECT_TRUE(current() == "Idle" || current() == "Idle_EB");

        // Listening resumes half a second after the idle turn took over.
        harness.frames(framesFor(0.5f) - 3);
        EXPECT_EQ(hostCalls("startListening"), 0);
        harness.frames(4);
        EXPECT_EQ(hostCalls("startListening"), 1);
    }
}

TEST_F(PetTapTest, AfterATapReactionTheEyesFollowTheFingerAgain)
{
    // Being tired makes the following idle a "Sleepy" one, the state in which the eyes are checked
    // below.
    isTired = 1;
    idleWith(1);
    tapZone(kLeftHand);
    finishReaction("02Attention");
    ASSERT_TRUE(current() == "Sleepy" || current() == "Sleepy_EB");
    // The finger stays down while the eye is checked, since the eyeball image is expected during
    // the touch, and is lifted at the end.
    harness.down(150.0f, 900.0f);
    harness.frames(2);
    const engine::RegionAttachment* eye =
        dynamic_cast<const engine::RegionAttachment*>(skeleton()->findSlot("L_Eye")->getAttachment());
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->getPath(), "L_EBall.png");
    harness.up(150.0f, 900.0f);
}

TEST_F(PetTapTest, OnlyTheBusyOpacityIgnoresTaps)
{
    // Opacity 254 alone marks the pet as busy. The neighbours 253 and 255 and even 0 react, so the
    // check is for equality and not a threshold.
    const std::vector<std::pair<std::uint8_t, bool>> rows = {{254, false}, {255, true}, {253, true}, {0, true}};
    for (const auto& [opacity, reacts] : rows)
    {
        SCOPED_TRACE(int(opacity));
        skeleton()->setOpacity(opacity);
        harness.clearRecords();
        tapZone(kLeftHand);
        EXPECT_EQ(reacted(), reacts);
        finishReaction("02Attention");
    }
}

TEST_F(PetTapTest, RoomFlagsBlockTaps)
{
    struct Row
    {
        std::string name;
        std::function<void(bool)> set;
    };
    const std::vector<Row> rows = {
        {"bubbles", [](bool on) { isBubbleOnCharacter = on; }},
        {"dress-up room", [](bool on) { isDressupView = on; }},
        {"DJ deck", [](bool on) { isDjView = on; }},
        {"friends prop", [](bool on) { isHeartView = on; }},
        {"dark bedroom", [](bool on) { isLightOn = on; }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // One flag at a time, so each is shown to block on its own. It is switched off again
        // before a new idle turn sets up the next row.
        row.set(true);
        harness.clearRecords();
        tapZone(kLeftHand);
        EXPECT_FALSE(reacted());
        row.set(false);
        idleWith(1);
    }
}

TEST_F(PetTapTest, DisableTapAnimationBlocksExactlyTheNextTap)
{
    // The flag works once: the tap it blocks also clears it, and the next one reacts.
    disableTapAnimation = true;
    harness.clearRecords();
    tapZone(kLeftHand);
    EXPECT_FALSE(reacted());
    EXPECT_FALSE(disableTapAnimation);
    tapZone(kLeftHand);
    EXPECT_TRUE(reacted());
}

TEST_F(PetTapTest, ATouchThatTravelsTenOrMoreIsNoTap)
{
    const std::vector<std::pair<float, bool>> rows = {{9.9f, true}, {10.0f, false}, {15.0f, false}};
    for (const auto& [travel, reacts] : rows)
    {
        SCOPED_TRACE(travel);
        const engine::Vec2 free = tapPointOf(kHead);
        // Whole coordinates keep the sum with the travel exact. From a fractional start, a travel
        // of 10 could come out just below the limit and count as a tap.
        const engine::Vec2 start{std::round(free.x), std::round(free.y)};
        harness.clearRecords();
        harness.down(start.x, start.y);
        harness.frames(1);
        harness.up(start.x + travel, start.y);
        EXPECT_EQ(reacted(), reacts);
        finishReaction("Touch1");
        harness.seconds(1.0); // past the multi-tap timers
    }
}

TEST_F(PetTapTest, KitchenTakesNoTapsBelowItsCounter)
{
    isKitchenView = true;
    // Guards the test itself: the leg must lie below the counter's height of 411 and the hand
    // above it, or the results would say nothing about the limit.
    ASSERT_LT(tapPointOf(kLeftLeg).y, 411.0f);
    harness.clearRecords();
    tapZone(kLeftLeg);
    EXPECT_FALSE(reacted());
    ASSERT_GT(tapPointOf(kLeftHand).y, 411.0f);
    tapZone(kLeftHand);
    EXPECT_TRUE(reacted());
}

TEST_F(PetTapTest, TapsOffTheZonesDoNothing)
{
    harness.clearRecords();
    harness.tap(100.0f, 900.0f);
    EXPECT_FALSE(reacted());
    EXPECT_FALSE(IsCharacterTouched);
}

TEST_F(PetTapTest, EyeInsideTheHeadWinsAndCountsNoHeadTap)
{
    const engine::Vec2 eye = tapPointOf(kLeftEye);
    // The point must lie in both zones, otherwise the test would not show which one wins. The box
    // is in the skeleton's space, so the screen point is converted first.
    ASSERT_TRUE(zones()[kHead]->getBoundingBox().containsPoint(skeleton()->convertToNodeSpace(eye)));
    // Six taps, one more than the multi-tap needs: had they counted for the head, track 1 would be
    // playing after the wait.
    for (int tap = 0; tap < 6; ++tap)
    {
        harness.tap(eye.x, eye.y);
        EXPECT_EQ(current(), "26oops");
        harness.seconds(0.2);
    }
    harness.seconds(1.0);
    EXPECT_EQ(current(1), "");
}

TEST_F(PetTapTest, FiveQuickHeadTapsGiveOneMultiTapReaction)
{
    struct Row
    {
        std::string name;
        bool evenDraw;
        std::function<void()> needs;
        std::string animation;
        std::string sound;
    };
    // An even draw gives the second kind, an odd one the third, and a need switches to the
    // "_Sleepy" animation. The second kind then changes its sound too, while the third keeps
    // "Touch3.mp3".
    const std::vector<Row> rows = {
        {"second kind", true, [] {}, "Touch2", "Touch2.mp3"},
        {"third kind", false, [] {}, "Touch3", "Touch3.mp3"},
        {"second kind, hungry", true, [] { isHungry = 1; }, "Touch2_Sleepy", "Touch2_Sleepy.mp3"},
        {"third kind, sleepy", false, [] { isSleepy = 1; }, "Touch3_Sleepy", "Touch3.mp3"},
        {"third kind, toilet", false, [] { isWantToilet = 1; }, "Touch3_Sleepy", "Touch3.mp3"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        runPet();
        for (int tap = 0; tap < 5; ++tap)
        {
            tapZone(kHead);
            harness.seconds(0.2);
        }
        // Set after the fifth tap and still effective, so the needs are read when the reaction
        // starts and not when the taps are counted.
        row.needs();
        // Seeded after the taps, so that their own draws cannot use up the number that decides the
        // kind.
        engine::Random::getInstance().seed(
            seedWhere([&row](engine::Random& r) { return isEven(r.next()) == row.evenDraw; }));
        harness.clearRecords();
        // The last tap is already 12 frames old. With 34 more nothing has started, with 3 further
        // it has, which puts the start 46 to 49 frames after the tap, about 0.8 s.
        harness.frames(framesFor(0.6f) - 2);
        EXPECT_EQ(current(1), "");
        harness.frames(3);
        EXPECT_EQ(current(1), row.animation);
        // The reaction has track 1 to itself; track 0 is emptied for it.
        EXPECT_EQ(current(0), "");
        EXPECT_TRUE(disableTapAnimation);
        EXPECT_EQ(harness.hostMethods(), Names{"stopListnening"});
        EXPECT_EQ(audio("stopAllEffects").size(), 1u);
        harness.frames(1);
        EXPECT_EQ(harness.playedEffects(), Names{row.sound});

        // The pet's listener is off while it plays: a tap is not even seen.
        tapZone(kLeftHand);
        EXPECT_EQ(current(1), row.animation);
        // A touch that reached the pet would have cleared this flag, so its still being set shows
        // the listener was off.
        EXPECT_TRUE(disableTapAnimation);

        harness.frames(framesFor(duration(row.animation)));
        EXPECT_TRUE(wasStopped(effectId(row.sound)));
        EXPECT_EQ(hostCalls("startListening"), 1);
        // Listening again: the next touch end only clears the block, the one after reacts.
        harness.clearRecords();
        tapZone(kLeftHand);
        EXPECT_FALSE(reacted());
        EXPECT_FALSE(disableTapAnimation);
        tapZone(kLeftHand);
        EXPECT_TRUE(reacted());
        // These are globals and would turn the next row's reaction into a "_Sleepy" one.
        isHungry = isSleepy = isWantToilet = 0;
    }
}

TEST_F(PetTapTest, FourHeadTapsGiveNoneAndASixthPushesTheReactionBack)
{
    for (int tap = 0; tap < 4; ++tap)
    {
        tapZone(kHead);
        harness.seconds(0.2);
    }
    harness.seconds(1.0);
    EXPECT_EQ(current(1), "");

    // The count went back to 0: four more are still not enough.
    for (int tap = 0; tap < 4; ++tap)
    {
        tapZone(kHead);
        harness.seconds(0.2);
    }
    harness.seconds(1.0);
    EXPECT_EQ(current(1), "");

    // At 0.5 s apart, each tap comes before the 0.8 s of the previous one have run out, so the
    // count goes on. When the loop ends, the fifth tap is 1 s old and still nothing plays: the
    // sixth restarted the wait. Another 0.35 s makes 0.85 s since the sixth.
    for (int tap = 0; tap < 6; ++tap)
    {
        tapZone(kHead);
        harness.seconds(0.5);
    }
    EXPECT_EQ(current(1), "");
    harness.seconds(0.35);
    EXPECT_NE(current(1), "");
}

TEST_F(PetTapTest, MultiTapNeedsTheLastTouchStillOnTheHead)
{
    // Enough taps for a reaction, so only the touch that follows can prevent it.
    for (int tap = 0; tap < 5; ++tap)
    {
        tapZone(kHead);
        harness.seconds(0.1);
    }
    // A touch off the pet moves the last touch point away.
    harness.tap(100.0f, 900.0f);
    harness.seconds(1.0);
    EXPECT_EQ(current(1), "");
}

TEST_F(PetTapTest, LitBedroomReactsOnlyOnTheHeadAndCountsNothing)
{
    isSleepingView = true;
    harness.clearRecords();
    tapZone(kLeftHand);
    EXPECT_FALSE(reacted());
    // The eye lies on the head: the head's reaction, no "oops".
    tapZone(kLeftEye);
    EXPECT_EQ(track(0), Names{"Touch1"});

    for (int tap = 0; tap < 5; ++tap)
    {
        // Cleared before each tap, so the checks after the loop count the calls from the last tap
        // onward.
        harness.clearRecords();
        tapZone(kHead);
        EXPECT_TRUE(reacted());
        EXPECT_EQ(track(0), Names{"Touch1"});
        EXPECT_EQ(harness.hostMethods(), Names{"stopListnening"});
        harness.seconds(0.2);
    }
    EXPECT_FALSE(IsCharacterTouched);
    // Together with the last 0.2 s this is far past the 0.8 s at which a multi-tap would have
    // started.
    harness.seconds(1.6);
    EXPECT_EQ(current(1), "");
    EXPECT_TRUE(wasStopped(effectId("Touch1.mp3")));
    EXPECT_EQ(hostCalls("startListening"), 1);

    // Turns the lit bedroom into the dark one, where even the head no longer reacts.
    isLightOn = true;
    harness.clearRecords();
    tapZone(kHead);
    EXPECT_FALSE(reacted());
}
