/*
 * Drives the toilet room through a simulated game: the globals isPotty and isWantToilet, set just
 * before entry, decide whether the pet idles, sits on the potty or uses the toilet seen from
 * behind. The sequences are followed by waiting out the lengths of the skeletons' own animations
 * and checking which view shows, where the door stands, what sounds and how full the meter is. The
 * remaining tests enter without the need and work the door, the flush and the ambient areas by
 * touch. Records are cleared before the action whose sounds or host calls are counted.
 */
#include "CareRoomFixtures.h"

#include "core/GameGlobals.h"
#include "pet/BabyAnimation.h"
#include "rooms/ToiletView.h"
#include "toolkit/SlotHelpers.h"

#include <gtest/gtest.h>

using engine::Vec2;
using game::ToiletView;
using roomtest::countOf;
using roomtest::downAt;
using roomtest::moveTo;
using roomtest::sounding;
using roomtest::tapAt;
using roomtest::upAt;
using testsupport::Harness;

namespace {

// The door's two resting positions on x, 470 apart. A drag can take it no further than the closed
// one, and once released it returns to the open one.
constexpr float kDoorOpenX = -90.0f;
constexpr float kDoorClosedX = 380.0f;

// The globals are written after the launch frame and before the room is created, because the room
// chooses its opening sequence from them. With wantToilet 0 nothing starts, whatever potty says.
ToiletView* enterToilet(Harness& harness, bool potty, int wantToilet)
{
    harness.frames(1);
    isPotty = potty;
    isWantToilet = wantToilet;
    return roomtest::enterRoom<ToiletView>(harness);
}

// This level is shown on the room bar's friends button; the tests preset it through the View115
// setting.
float toiletLevel(ToiletView* room)
{
    return roomtest::meter(room->getHud(), game::TAG_BUTTON_FRIENDS)->getPercentage();
}

// Takes the skeleton as an argument because the potty view and the back view each have their own
// animations.
float duration(engine::SkeletonAnimation* skeleton, const char* animation)
{
    return game::GetAnimationDuration(skeleton, animation);
}

// Counts only the starts since the last clearRecords, so the result depends on where the test
// cleared.
int listenings(const Harness& harness)
{
    return countOf(harness.hostMethods(), "startListening");
}

} // namespace

// The potty is chosen here but not needed, which shows that the choice alone starts no sequence.
TEST(ToiletView, WithoutTheNeedThePetIdlesAtTheOriginAndNeitherViewShows)
{
    Harness harness;
    harness.clearRecords();
    ToiletView* room = enterToilet(harness, true, 0);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(harness.sceneClass(), "ToiletView");
    EXPECT_EQ(countOf(harness.hostMethods(), "sendScreen"), 1);
    EXPECT_TRUE(isSwipeDisable);
    EXPECT_TRUE(room->getPet()->skeleton->isVisible());
    EXPECT_EQ(room->getPet()->getPosition(), Vec2(0.0f, 0.0f));
    EXPECT_FALSE(room->getBackView()->isVisible());
    EXPECT_FALSE(room->getPottyView()->isVisible());
    EXPECT_EQ(room->getDoor()->getPosition(), Vec2(kDoorOpenX, 553.0f));
}

// Follows the whole potty sequence: two poses from the front, one from behind, a third from the
// front, then the door closes, the flush sounds, the door opens and the pet idles again.
TEST(ToiletView, ThePottyRunsItsPosesClosesTheDoorAndFlushesWhileTheMeterFills)
{
    Harness harness;
    harness.setFloat("View115", 20.0f);
    ToiletView* room = enterToilet(harness, true, 2);
    ASSERT_NE(room, nullptr);
    engine::SkeletonAnimation* potty = room->getPottyView();
    engine::SkeletonAnimation* back = room->getBackView();
    EXPECT_FALSE(room->getPet()->skeleton->isVisible());
    EXPECT_TRUE(potty->isVisible());
    EXPECT_FALSE(back->isVisible());
    harness.frames(1);
    EXPECT_EQ(roomtest::playing(potty), "Toilet_Pose1");
    EXPECT_EQ(countOf(harness.playedEffects(), "Toilet_Pose1.mp3"), 1);

    // The view changes only after both front poses, so their lengths are added; the extra 0.05 s
    // steps just past the change.
    const float pose12 = duration(potty, "Toilet_Pose1") + duration(potty, "Toilet_Pose2");
    harness.seconds(pose12 + 0.05);
    EXPECT_TRUE(back->isVisible()) << "the back pose";
    EXPECT_FALSE(potty->isVisible());
    EXPECT_EQ(roomtest::playing(back), "Back_Pose1");

    harness.seconds(duration(back, "Pose1") + 0.05);
    EXPECT_TRUE(potty->isVisible());
    EXPECT_FALSE(back->isVisible());
    // The 0.6 s beyond pose 3 leave the door time to slide shut, and the next check must fall
    // before it opens again.
    harness.seconds(duration(potty, "Toilet_Pose3") + 0.6);
    EXPECT_FLOAT_EQ(room->getDoor()->getPositionX(), kDoorClosedX) << "closed after pose 3";
    harness.clearRecords();
    harness.seconds(1.5);
    EXPECT_FLOAT_EQ(room->getDoor()->getPositionX(), kDoorOpenX);
    EXPECT_EQ(countOf(harness.playedEffects(), "toilet flush.mp3"), 1);
    EXPECT_TRUE(room->getPet()->skeleton->isVisible());
    EXPECT_EQ(room->getPet()->getPosition(), Vec2(0.0f, 0.0f));
    EXPECT_FALSE(potty->isVisible());
    EXPECT_FALSE(back->isVisible());

    harness.seconds(8.0);
    EXPECT_FLOAT_EQ(toiletLevel(room), 100.0f);
    // At least one, because the records were last cleared before the flush and the whole stretch
    // since then counts.
    EXPECT_GE(listenings(harness), 1) << "listening again 4 s after the flush";
}

TEST(ToiletView, TheToiletPlaysTheBackViewWithPeePeeThenFlushes)
{
    Harness harness;
    harness.setFloat("View115", 20.0f);
    // At 2 the pet's first idle leaves the toilet choice alone (at 1 its toilet dance draws it anew).
    ToiletView* room = enterToilet(harness, false, 2);
    ASSERT_NE(room, nullptr);
    engine::SkeletonAnimation* back = room->getBackView();
    EXPECT_TRUE(back->isVisible());
    EXPECT_FALSE(room->getPottyView()->isVisible());
    EXPECT_EQ(roomtest::playing(back), "Back_Start");
    // Five idles wait behind the start animation, which fixes how long the pet sits and is what
    // the sum below relies on.
    EXPECT_EQ(roomtest::queuedAfter(back), std::vector<std::string>(5, "Back_Idle"));
    EXPECT_TRUE(sounding("PeePee.mp3", true));

    const float sitting = duration(back, "Back_Start") + 5.0f * duration(back, "Back_Idle");
    harness.seconds(4.0);
    // From 20 the meter has 80 to gain, so after 4 of the 8 s it stands at 20 + 40 = 60.
    EXPECT_NEAR(toiletLevel(room), 60.0f, 1.0f) << "half way to 100 over 8 s";
    harness.clearRecords();
    // Four seconds of the sitting have already passed, so only the rest is waited out, plus a
    // small margin to get past the flush.
    harness.seconds(sitting - 4.0 + 0.05);
    EXPECT_FALSE(sounding("PeePee.mp3", true));
    EXPECT_EQ(countOf(harness.playedEffects(), "toilet flush.mp3"), 1);
    EXPECT_FALSE(back->isVisible());
    EXPECT_TRUE(room->getPet()->skeleton->isVisible());
    EXPECT_EQ(room->getPet()->getPosition(), Vec2(0.0f, 0.0f));
    harness.seconds(8.0);
    EXPECT_FLOAT_EQ(toiletLevel(room), 100.0f);
}

// The upper point, at y 800, and the lower one, at y 500, must give different poses. Each case
// starts a new game, so the first touch cannot affect the second.
TEST(ToiletView, TapsOnThePetFromBehindPlayItsTouchPoses)
{
    struct Case
    {
        Vec2 point;
        const char* animation;
        const char* sound;
    };
    const Case cases[] = {
        {{400.0f, 800.0f}, "Back_Touch2", "Touch2.mp3"},
        {{400.0f, 500.0f}, "Back_Touch1", "Touch1.mp3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.animation);
        Harness harness;
        ToiletView* room = enterToilet(harness, false, 2);
        ASSERT_NE(room, nullptr);
        harness.seconds(1.0);
        harness.clearRecords();
        tapAt(harness, c.point);
        harness.frames(1);
        EXPECT_EQ(roomtest::playing(room->getBackView()), c.animation);
        EXPECT_EQ(countOf(harness.playedEffects(), c.sound), 1);
    }
}

TEST(ToiletView, TheDoorDragsUpToClosedAndSpringsBackOpen)
{
    Harness harness;
    // Without the need no sequence runs, so nothing but the drag moves the door.
    ToiletView* room = enterToilet(harness, false, 0);
    ASSERT_NE(room, nullptr);
    harness.seconds(1.0);
    engine::Sprite* door = room->getDoor();
    harness.clearRecords();

    // The door is grabbed at x 0 while it stands at -90; a drag shifts it by the finger's travel
    // and does not centre it on the finger.
    downAt(harness, {0.0f, 553.0f});
    EXPECT_EQ(door->getOpacity(), PET_BUSY_OPACITY);
    EXPECT_EQ(countOf(harness.playedEffects(), "door tap.mp3"), 1);
    moveTo(harness, {200.0f, 600.0f});
    // The finger moved 200 to the right: -90 + 200 = 110.
    EXPECT_FLOAT_EQ(door->getPositionX(), 110.0f);
    EXPECT_FLOAT_EQ(door->getPositionY(), 553.0f) << "only x follows";
    moveTo(harness, {700.0f, 553.0f});
    // Unlimited, the door would be at -90 + 700 = 610; it stops at the closed position.
    EXPECT_FLOAT_EQ(door->getPositionX(), kDoorClosedX);
    upAt(harness, {700.0f, 553.0f});
    EXPECT_EQ(door->getOpacity(), 255);
    // A moving door cannot be grabbed.
    downAt(harness, {door->getPositionX(), 553.0f});
    // Full opacity is the sign that the door was not taken, since a held door is dimmed.
    EXPECT_EQ(door->getOpacity(), 255);
    upAt(harness, {door->getPositionX(), 553.0f});
    harness.seconds(0.6);
    EXPECT_FLOAT_EQ(door->getPositionX(), kDoorOpenX);

    // A touch the system cancels lets go of the door too.
    downAt(harness, {0.0f, 553.0f});
    moveTo(harness, {200.0f, 553.0f});
    roomtest::cancelAt(harness, {200.0f, 553.0f});
    EXPECT_EQ(door->getOpacity(), 255);
    harness.seconds(0.6);
    EXPECT_FLOAT_EQ(door->getPositionX(), kDoorOpenX);
}

TEST(ToiletView, TheFlushStopsListeningAndRestartsItFourSecondsLater)
{
    Harness harness;
    ToiletView* room = enterToilet(harness, false, 0);
    ASSERT_NE(room, nullptr);
    harness.seconds(1.0);
    harness.clearRecords();
    // Beside the pet's box, which takes the taps it holds.
    tapAt(harness, {300.0f, 300.0f});
    EXPECT_EQ(countOf(harness.playedEffects(), "toilet flush.mp3"), 1);
    EXPECT_EQ(countOf(harness.hostMethods(), "stopListnening"), 1);
    EXPECT_EQ(listenings(harness), 0);
    // The checks at 3.9 s and 4.1 s enclose the four-second delay from both sides.
    harness.seconds(3.9);
    EXPECT_EQ(listenings(harness), 0);
    harness.seconds(0.2);
    EXPECT_EQ(listenings(harness), 1);
}

// Unlike the bedroom, a point here plays at most one sound, and a point exactly on an area's edge
// lies outside it.
TEST(ToiletView, AmbientTapsTakeTheFirstAreaWithStrictBounds)
{
    Harness harness;
    ToiletView* room = enterToilet(harness, false, 0);
    ASSERT_NE(room, nullptr);
    harness.seconds(1.0);
    struct Case
    {
        Vec2 point;
        const char* sound; // nullptr: none
    };
    const Case cases[] = {
        {{600.0f, 200.0f}, "carpet tap 1.mp3"},
        {{450.0f, 160.0f}, "carpet tap.mp3"},
        {{573.0f, 200.0f}, nullptr}, // on a bound of the first area and in no other
        {{700.0f, 400.0f}, "tiles tap.mp3"},
        {{400.0f, 950.0f}, "window tap.mp3"},
        {{600.0f, 900.0f}, "wall tap 1.mp3"},
    };
    // Holds the id of the latest ambient sound, with 0 for none yet, so that the next one can be
    // checked for cutting it off.
    unsigned last = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        harness.clearRecords();
        tapAt(harness, c.point);
        if (c.sound == nullptr)
        {
            EXPECT_TRUE(harness.playedEffects().empty());
            // The id is kept across the silent tap, so the tiles tap that follows must still stop
            // the carpet sound from two taps earlier.
            continue;
        }
        // This has to end the test on failure, because taking the first id below needs the sound
        // to have been played.
        ASSERT_EQ(harness.playedEffects(), std::vector<std::string>({c.sound}));
        if (last != 0)
        {
            EXPECT_TRUE(roomtest::wasStopped(harness, last));
        }
        last = roomtest::effectIds(harness, c.sound).front();
    }
}
