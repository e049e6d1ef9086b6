/*
 * Drives the bedroom through a simulated game: each test builds its own harness, enters the room,
 * taps fixed points, advances the clock and then reads the room's getters, the pet's animation
 * track, the sounding effects and the recorded host calls. The global isLightOn runs against its
 * name throughout: it is true while the room is dark and the pet sleeps. Records add up until
 * clearRecords, so a test clears them just before the action whose sounds or calls it counts. The
 * tests cover the two lamps, the sleep meter, the sleep music and its delayed return, the toy and
 * weather panel, the ambient taps and the way out.
 */
#include "CareRoomFixtures.h"

#include "core/GameGlobals.h"
#include "pet/BabyAnimation.h"
#include "render/ParticleSystemQuad.h"
#include "rooms/CareView.h"
#include "rooms/SleepingView.h"
#include "toolkit/CreationHelpers.h"
#include "toolkit/SlotHelpers.h"

#include <gtest/gtest.h>

using engine::Vec2;
using game::SleepingView;
using roomtest::countOf;
using roomtest::inputOn;
using roomtest::shows;
using roomtest::sounding;
using roomtest::tapAt;
using testsupport::Harness;

namespace {

// These points go to tapAt. The arrows and kOnThePanel matter to the panel only while it is open;
// with it closed, kOnThePanel reaches the blanket behind it.
const Vec2 kRoomLamp(384.0f, 1050.0f);
const Vec2 kSleepingPet(400.0f, 600.0f);
const Vec2 kToyButton(700.0f, 650.0f);
const Vec2 kWeatherButton(700.0f, 500.0f);
const Vec2 kRightArrow(370.0f, 390.0f);
const Vec2 kLeftArrow(10.0f, 390.0f);
const Vec2 kOnThePanel(200.0f, 450.0f);
// Seconds for which a switch of the light keeps input off. Waiting exactly this long is enough:
// the lamp test finds input on again right after it.
constexpr double kLightLock = 0.6;

// Reads the meter drawn on the room bar's bed button, not the saved View117 value, which the fill
// test compares separately.
float sleepLevel(SleepingView* room)
{
    return roomtest::meter(room->getHud(), game::TAG_BUTTON_BED)->getPercentage();
}

// The length comes from the pet's own skeleton, so the waits built on it follow the animation data
// instead of fixed seconds.
float duration(SleepingView* room, const char* animation)
{
    return game::GetAnimationDuration(room->getPet()->skeleton, animation);
}

// Gives the room one second to settle before the test acts. The result can be null, so callers
// assert it before they use it.
SleepingView* enterBedroom(Harness& harness)
{
    SleepingView* room = roomtest::enterRoom<SleepingView>(harness);
    harness.seconds(1.0);
    return room;
}

/// Long stretches in minutes, dropping the records between them so that they do not pile up.
void longWait(Harness& harness, double seconds)
{
    // The comparison is strict, so a last stretch of up to a minute stays for the call below and
    // keeps its records. 900 s runs as 14 cleared minutes and one uncleared minute.
    for (; seconds > 60.0; seconds -= 60.0)
    {
        harness.seconds(60.0);
        harness.clearRecords();
    }
    harness.seconds(seconds);
}

/// The room's lamp tapped and the input lock waited out.
void switchLight(Harness& harness)
{
    // This toggles, so the caller must know which state the room is in. Without the wait below, a
    // following tap would fall into the lock and be lost.
    tapAt(harness, kRoomLamp);
    harness.seconds(kLightLock);
}

} // namespace

// Checks the state the room sets up on entry, before any touch.
TEST(SleepingView, EntryLightsTheRoomWithThePanelClosedAndNoToy)
{
    Harness harness;
    harness.frames(1);
    // Drops what the launch recorded, so that the single sendScreen expected below belongs to the
    // entry.
    harness.clearRecords();
    // Set to the opposite of what is expected after entry; otherwise the check that the room
    // resets the flag could pass without any reset.
    isLightOn = true;
    SleepingView* room = roomtest::enterRoom<SleepingView>(harness);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(harness.sceneClass(), "SleepingView");
    EXPECT_EQ(countOf(harness.hostMethods(), "sendScreen"), 1);
    EXPECT_TRUE(isSleepingView);
    EXPECT_TRUE(isSwipeDisable);
    EXPECT_FALSE(isLightOn);
    EXPECT_TRUE(room->getHud()->lamp->isVisible());
    EXPECT_TRUE(shows(room->getRoomLamp(), "SleepingView_lamp1.png"));
    EXPECT_FALSE(room->getDarkOverlay()->isVisible());
    EXPECT_EQ(room->getDarkOverlay()->getChildrenCount(), 1u) << "the darkness is doubled";
    EXPECT_FLOAT_EQ(room->getPanel()->getScale(), 0.0f);
    EXPECT_EQ(room->getPanelMode(), SleepingView::kPanelClosed);
    EXPECT_FALSE(room->getBedToy()->isVisible());
    EXPECT_EQ(room->getChosenWeather(), 1);
    EXPECT_FALSE(room->getRainbow()->isVisible());
    EXPECT_EQ(room->getPet()->skeleton->getPosition(), Vec2(395.0f, 220.0f));
    EXPECT_FLOAT_EQ(room->getPet()->skeleton->getScale(), 0.6f);
}

// Runs one full cycle of dark and light for each lamp, in a fresh game each time, because both
// must lead to the same state of lamps, overlay, music and pet.
TEST(SleepingView, EitherLampDarkensTheRoomAndPutsThePetToSleepAndBack)
{
    struct Case
    {
        const char* name;
        bool roomBarLamp;
    };
    for (const Case c : {Case{"the room's lamp", false}, Case{"the room bar's lamp", true}})
    {
        SCOPED_TRACE(c.name);
        Harness harness;
        SleepingView* room = enterBedroom(harness);
        ASSERT_NE(room, nullptr);
        // The bar's lamp is tapped where its node stands, so this case follows the bar's layout;
        // the room's lamp uses the fixed point.
        const Vec2 lamp = c.roomBarLamp ? room->getHud()->lamp->getPosition() : kRoomLamp;
        harness.clearRecords();

        tapAt(harness, lamp);
        EXPECT_TRUE(isLightOn);
        EXPECT_EQ(countOf(harness.playedEffects(), "light on.mp3"), 1);
        EXPECT_TRUE(sounding("sleep music.mp3", true));
        EXPECT_TRUE(shows(room->getRoomLamp(), "SleepingView_lamp0.png"));
        EXPECT_TRUE(shows(room->getHud()->lamp, "HUD_Lamp_Of.png"));
        EXPECT_TRUE(room->getDarkOverlay()->isVisible());
        EXPECT_EQ(roomtest::playing(room->getPet()->skeleton), "Bed_Sleep1_1");
        // The falling-asleep animation plays first and the sleeping idle waits behind it, so the
        // snore may only begin once the first one ends.
        EXPECT_EQ(roomtest::queuedAfter(room->getPet()->skeleton), std::vector<std::string>({"Bed_Sleep2_Idle"}));
        EXPECT_EQ(countOf(harness.hostMethods(), "stopListnening"), 1);
        EXPECT_FALSE(inputOn()) << "each switch locks input for 0.6 s";
        harness.seconds(kLightLock);
        EXPECT_TRUE(inputOn());

        // The lock has already used 0.6 s of this animation, so the full length ends about 0.6 s
        // into the sleeping idle.
        harness.seconds(duration(room, "Bed_Sleep1_1"));
        EXPECT_EQ(countOf(harness.playedEffects(), "Bed_Sleep1_1.mp3"), 1);
        EXPECT_TRUE(sounding("Bed_Sleep2_Idle.mp3", true)) << "the snore follows the falling-asleep sound";
        // One more idle length passes the end of the first sleeping idle, by which time the sleep
        // particles must show.
        harness.seconds(duration(room, "Bed_Sleep2_Idle"));
        EXPECT_TRUE(room->getSleepParticle()->isVisible());

        // The same lamp now wakes the pet; clearing first keeps the sounds of falling asleep out
        // of the waking counts.
        harness.clearRecords();
        tapAt(harness, lamp);
        EXPECT_FALSE(isLightOn);
        EXPECT_FALSE(sounding("sleep music.mp3", true));
        EXPECT_FALSE(sounding("Bed_Sleep2_Idle.mp3", true));
        EXPECT_TRUE(shows(room->getRoomLamp(), "SleepingView_lamp1.png"));
        EXPECT_TRUE(shows(room->getHud()->lamp, "HUD_Lamp_On.png"));
        EXPECT_FALSE(room->getDarkOverlay()->isVisible());
        EXPECT_FALSE(room->getSleepParticle()->isVisible());
        // The lamps, overlay and music are checked right after the tap, but the waking sound and
        // pose are given one frame to start.
        harness.frames(1);
        EXPECT_EQ(countOf(harness.playedEffects(), "Bed_Sleep3_2.mp3"), 1);
        EXPECT_EQ(roomtest::playing(room->getPet()->skeleton), "Bed_Sleep3_2");
    }
}

// The second tap comes 0.3 s into the 0.6 s lock. The check at 0.8 s, after the lock has ended,
// shows that the tap was dropped and not merely delayed: the room is still dark.
TEST(SleepingView, ATapWithinTheLockOfASwitchIsLost)
{
    Harness harness;
    SleepingView* room = enterBedroom(harness);
    ASSERT_NE(room, nullptr);
    tapAt(harness, kRoomLamp);
    harness.seconds(0.3);
    tapAt(harness, kRoomLamp);
    harness.seconds(0.5);
    EXPECT_TRUE(isLightOn);
}

TEST(SleepingView, TheSleepMeterFillsToFullInThirtyMinutesOfDarkAndStopsWhenTheLightGoesOn)
{
    // Quarter-second frames: the fill is linear in time, the room bar decays on its one-second timer.
    testsupport::HarnessOptions options;
    // Larger steps keep the simulated half hour affordable: each 900 s stretch takes 3600 frames.
    options.frameSeconds = 0.25f;
    Harness harness(options);
    // The saved level must be in place before the room is entered, since the meter starts from it.
    harness.setFloat("View117", 50.0f);
    SleepingView* room = enterBedroom(harness);
    ASSERT_NE(room, nullptr);
    tapAt(harness, kRoomLamp);
    ASSERT_TRUE(isLightOn);
    // The fill starts once the pet has fallen asleep; the room bar's decay cannot hold it back.
    harness.seconds(duration(room, "Bed_Sleep1_1"));
    // Nothing has been gained while the pet was falling asleep, so the half hour is counted from
    // here.
    EXPECT_NEAR(sleepLevel(room), 50.0f, 0.05f);
    longWait(harness, 900.0);
    // From 50 to 100 in 1800 s, half the time gives half the gain: 50 + 25 = 75. The tolerance of
    // 0.05 equals 1.8 s of filling at this rate.
    EXPECT_NEAR(sleepLevel(room), 75.0f, 0.05f);
    EXPECT_NEAR(harness.getFloat("View117"), 75.0f, 0.05f);
    longWait(harness, 900.0);
    // The two stretches add up to exactly 1800 s; one more frame carries the fill past its end
    // before the exact comparison with 100.
    harness.frames(1);
    EXPECT_FLOAT_EQ(sleepLevel(room), 100.0f);

    tapAt(harness, kRoomLamp);
    harness.seconds(kLightLock);
    ASSERT_FALSE(isLightOn);
    // Taken after the light is on, so the comparison below sees only the two lit minutes and none
    // of the fill.
    const float lit = sleepLevel(room);
    longWait(harness, 120.0);
    EXPECT_LT(sleepLevel(room), lit) << "in the light the meter only falls";
}

// Starts with nothing left to gain. Any decay getting through during the minute of sleep would
// pull the meter below 100 and fail the exact comparison.
TEST(SleepingView, SwitchingTheLightOffAtAFullMeterLeavesItFull)
{
    Harness harness;
    harness.setFloat("View117", 100.0f);
    SleepingView* room = enterBedroom(harness);
    ASSERT_NE(room, nullptr);
    tapAt(harness, kRoomLamp);
    harness.seconds(duration(room, "Bed_Sleep1_1") + 60.0);
    EXPECT_FLOAT_EQ(sleepLevel(room), 100.0f);
}

// A tap on the sleeping pet stops the music and schedules its return 1.2 s later. Both cases run
// well past that moment and differ only in whether the light went on first.
TEST(SleepingView, TheLightGoingOnCancelsThePendingRestartOfTheSleepMusic)
{
    struct Case
    {
        const char* name;
        bool lightOnBeforeTheRestart;
        bool musicAfter;
    };
    const Case cases[] = {
        {"dark room: the music returns after 1.2 s", false, true},
        {"light on within 1.2 s: no music in the lit room", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Harness harness;
        SleepingView* room = enterBedroom(harness);
        ASSERT_NE(room, nullptr);
        switchLight(harness);
        harness.seconds(1.0);
        // Kept from before the tap on the pet, to show later that touching the pet does not stop
        // the fill.
        const float filling = sleepLevel(room);

        harness.clearRecords();
        tapAt(harness, kSleepingPet);
        EXPECT_EQ(countOf(harness.playedEffects(), "Bed_Touch1.mp3"), 1);
        EXPECT_FALSE(sounding("sleep music.mp3", true)) << "the tap silences the music";
        EXPECT_EQ(roomtest::playing(room->getPet()->skeleton), "Bed_Touch1");
        if (c.lightOnBeforeTheRestart)
        {
            // 0.3 s is well before the restart is due, so the restart is still pending when the
            // light goes on.
            harness.seconds(0.3);
            tapAt(harness, kRoomLamp);
            ASSERT_FALSE(isLightOn);
        }
        // Ends 2.0 s after the pet was tapped in the dark case and 2.3 s after in the lit one,
        // both beyond the 1.2 s delay.
        harness.seconds(2.0);
        EXPECT_EQ(sounding("sleep music.mp3", true), c.musicAfter);
        // The records were cleared before the tap on the pet, so the count sees only a restart and
        // not the music's first start.
        EXPECT_EQ(countOf(harness.playedEffects(), "sleep music.mp3"), c.musicAfter ? 1 : 0);
        if (!c.lightOnBeforeTheRestart)
        {
            EXPECT_GT(sleepLevel(room), filling) << "the meter kept filling";
        }
    }
}

// The restart must not outlive the room. The care button is used while it is pending, and the wait
// then goes on in the next scene.
TEST(SleepingView, LeavingTheRoomCancelsThePendingRestartOfTheSleepMusic)
{
    Harness harness;
    SleepingView* room = enterBedroom(harness);
    ASSERT_NE(room, nullptr);
    switchLight(harness);
    harness.seconds(1.0);
    tapAt(harness, kSleepingPet);
    harness.clearRecords();
    tapAt(harness, room->getHud()->button_care->getPosition());
    // Long enough for the scene to change, yet short of the 1.2 s delay; the 2.0 s below then pass
    // the moment when the music would have returned.
    harness.seconds(0.4);
    ASSERT_EQ(harness.sceneClass(), "CareView");
    harness.seconds(2.0);
    EXPECT_EQ(countOf(harness.playedEffects(), "sleep music.mp3"), 0);
    EXPECT_FALSE(sounding("sleep music.mp3", true));
}

// Opening the toy side for the first time also puts the toy in the room with a burst; closing and
// reopening the panel must not repeat that burst.
TEST(SleepingView, TheToyPanelPutsTheToyInTheRoomOnceAndItsArrowsWrap)
{
    Harness harness;
    SleepingView* room = enterBedroom(harness);
    ASSERT_NE(room, nullptr);
    harness.clearRecords();

    tapAt(harness, kToyButton);
    EXPECT_EQ(room->getPanelMode(), SleepingView::kPanelToys);
    EXPECT_FLOAT_EQ(room->getPanel()->getScale(), 1.0f);
    // The panel's toy pictures carry the tag 10 plus the toy's number, so 11 is toy 1.
    EXPECT_TRUE(room->getPanel()->getChildByTag(11)->isVisible());
    EXPECT_TRUE(room->getBedToy()->isVisible());
    EXPECT_TRUE(shows(room->getBedToy(), "SleepingView_Toy1.png"));
    EXPECT_EQ(countOf(harness.playedEffects(), "Other button.mp3"), 1);
    EXPECT_EQ(countOf(harness.playedEffects(), "particle 1.mp3"), 1);
    // In the lit room the toy makes the pet react and then fall asleep, though the light stays on.
    const std::string reaction = roomtest::playing(room->getPet()->skeleton);
    // Any of the three reactions is accepted, as the test does not fix which one plays.
    EXPECT_TRUE(reaction == "Right" || reaction == "Right_A" || reaction == "Right_A2") << reaction;
    EXPECT_EQ(roomtest::queuedAfter(room->getPet()->skeleton),
              std::vector<std::string>({"Bed_Sleep1_1", "Bed_Sleep2_Idle"}));
    EXPECT_FALSE(isLightOn);

    tapAt(harness, kToyButton);
    EXPECT_EQ(room->getPanelMode(), SleepingView::kPanelClosed);
    EXPECT_FLOAT_EQ(room->getPanel()->getScale(), 0.0f);
    tapAt(harness, kToyButton);
    EXPECT_EQ(room->getPanelMode(), SleepingView::kPanelToys);
    EXPECT_EQ(countOf(harness.playedEffects(), "particle 1.mp3"), 1) << "the toy is already in the room";

    struct Step
    {
        Vec2 arrow;
        int toy;
    };
    // The choice starts at toy 1, so left wraps to 5, right wraps back to 1, and right again gives
    // an ordinary step to 2.
    const Step steps[] = {{kLeftArrow, 5}, {kRightArrow, 1}, {kRightArrow, 2}};
    // The burst of the first opening is still in the records, so the three steps must bring the
    // count to 2, 3 and 4.
    int bursts = 1;
    for (const Step& step : steps)
    {
        tapAt(harness, step.arrow);
        EXPECT_EQ(room->getChosenToy(), step.toy);
        EXPECT_TRUE(shows(room->getBedToy(), game::getFormatedString("SleepingView_Toy%d.png", step.toy)));
        EXPECT_TRUE(room->getPanel()->getChildByTag(10 + step.toy)->isVisible());
        EXPECT_EQ(countOf(harness.playedEffects(), "particle 1.mp3"), ++bursts);
    }

    // A touch on the open panel away from its arrows does nothing at all.
    harness.clearRecords();
    // With the panel closed this same point plays the blanket sound, so the silence here shows
    // that the open panel takes the touch.
    tapAt(harness, kOnThePanel);
    EXPECT_TRUE(harness.playedEffects().empty());
    EXPECT_FALSE(isLightOn);
}

// The counterpart of the lit room, where two sleep animations are queued behind the reaction. In
// the dark nothing is queued, and the music plays on, unlike after a tap on the pet itself.
TEST(SleepingView, AToyChosenInTheDarkLeavesThePetInItsReactionPose)
{
    Harness harness;
    SleepingView* room = enterBedroom(harness);
    ASSERT_NE(room, nullptr);
    switchLight(harness);
    tapAt(harness, kToyButton);
    const std::string reaction = roomtest::playing(room->getPet()->skeleton);
    EXPECT_TRUE(reaction == "Right" || reaction == "Right_A" || reaction == "Right_A2") << reaction;
    EXPECT_TRUE(roomtest::queuedAfter(room->getPet()->skeleton).empty());
    EXPECT_TRUE(isLightOn);
    EXPECT_TRUE(sounding("sleep music.mp3", true));
}

TEST(SleepingView, TheWeatherArrowsShowEachSkyInTurn)
{
    Harness harness;
    SleepingView* room = enterBedroom(harness);
    ASSERT_NE(room, nullptr);
    tapAt(harness, kWeatherButton);
    EXPECT_EQ(room->getPanelMode(), SleepingView::kPanelWeather);
    EXPECT_TRUE(room->getPanel()->getChildByTag(21)->isVisible());
    EXPECT_EQ(room->getChosenWeather(), 1) << "opening changes no weather";

    struct Sky
    {
        int weather;
        bool snow;
        bool stars;
        bool rainbow;
        bool rain;
    };
    // Weather 1 is the starting choice, so five steps to the right visit 2 to 5 and wrap to 1.
    // Each row states every effect, so one left over from the previous sky also fails.
    const Sky skies[] = {
        {2, true, false, false, false}, {3, false, true, true, false},   {4, false, true, false, false},
        {5, false, false, false, true}, {1, false, false, false, false},
    };
    for (const Sky& sky : skies)
    {
        SCOPED_TRACE(sky.weather);
        tapAt(harness, kRightArrow);
        EXPECT_EQ(room->getChosenWeather(), sky.weather);
        EXPECT_EQ(room->getSnowFall()->isVisible(), sky.snow);
        // Active is checked beside visible, so that a hidden effect which keeps running is caught
        // too.
        EXPECT_EQ(room->getSnowFall()->isActive(), sky.snow);
        EXPECT_EQ(room->getStarLight()->isVisible(), sky.stars);
        EXPECT_EQ(room->getStarLight()->isActive(), sky.stars);
        EXPECT_EQ(room->getRainbow()->isVisible(), sky.rainbow);
        EXPECT_EQ(room->getRain()->isVisible(), sky.rain);
        EXPECT_EQ(room->getRain()->isActive(), sky.rain);
    }

    // The toy button switches the open panel over to the toys.
    tapAt(harness, kToyButton);
    EXPECT_EQ(room->getPanelMode(), SleepingView::kPanelToys);
    EXPECT_FALSE(room->getPanel()->getChildByTag(21)->isVisible());
}

TEST(SleepingView, AmbientTapsPlayEveryAreaThatHoldsThePoint)
{
    Harness harness;
    SleepingView* room = enterBedroom(harness);
    ASSERT_NE(room, nullptr);
    struct Case
    {
        Vec2 point;
        std::vector<std::string> sounds;
    };
    // The second point lies in two areas at once and must play both sounds, in this order.
    const Case cases[] = {
        {{300.0f, 200.0f}, {"bed tap.mp3"}},
        {{100.0f, 490.0f}, {"bed tap.mp3", "blanket tap 1.mp3"}},
        {{760.0f, 410.0f}, {"wall tap 1.mp3"}},
        {kOnThePanel, {"blanket tap 1.mp3"}}, // the closed panel takes no touches
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        harness.clearRecords();
        tapAt(harness, c.point);
        EXPECT_EQ(harness.playedEffects(), c.sounds);
        // Only a point in two areas has an earlier sound for the later one to cut.
        if (c.sounds.size() == 2)
        {
            EXPECT_TRUE(roomtest::wasStopped(harness, roomtest::effectIds(harness, c.sounds[0]).front()))
                << "the later area cuts the earlier one";
        }
    }
}

// The key is pressed in the lit room with the panel closed, and the scene is read two frames later
// to give the change time to happen.
TEST(SleepingView, TheBackKeyReturnsToTheTitle)
{
    Harness harness;
    enterBedroom(harness);
    harness.backKey();
    harness.frames(2);
    EXPECT_EQ(harness.sceneClass(), "MainScreen");
}
