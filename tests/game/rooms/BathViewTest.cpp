/*
 * Plays the bath room with a simulated finger: the sponge reveals hidden foam blobs on the pet,
 * the shower rinses them away and raises the bath meter, and a tap on the pet pops them without
 * raising it. The helpers compute where the finger has to be for the sponge or the spray to cover
 * a blob, and they ask for the blob's place again at every move because the animated pet carries
 * it along. Foam has to be soaped on before a rinse can raise the meter. Other cases cover
 * cancelled touches, ambient taps and the back key.
 */
#include "CareRoomFixtures.h"

#include "core/GameGlobals.h"
#include "pet/BabyAnimation.h"
#include "rooms/BathView.h"
#include "toolkit/SkeletonSprite.h"

#include <gtest/gtest.h>

using engine::Vec2;
using game::BathView;
using roomtest::countOf;
using roomtest::downAt;
using roomtest::moveTo;
using roomtest::sounding;
using roomtest::upAt;
using testsupport::Harness;

namespace {

const Vec2 kSpongeHome(110.0f, 795.0f);
// The grip lies 25 above the shower's resting position, so the touch point and the place it
// returns to are different constants.
const Vec2 kShowerGrip(390.0f, 950.0f);
const Vec2 kShowerHome(390.0f, 925.0f);
// Tags of blobs on the full pet skeleton (tag = list position + 1).
constexpr int kFaceTag = 17;
constexpr int kFirstHandTag = 34; // "L_H4", which stands twice
constexpr int kSecondHandTag = 37;

/// The finger under the sponge that puts the sponge's centre on the point.
Vec2 spongeFingerFor(Vec2 point)
{
    // The sponge rides above the finger so that the finger does not cover it. With I5_Width at 0,
    // a blob at y 500 needs the finger at y 445.
    return {point.x, point.y - 55.0f - static_cast<float>(I5_Width)};
}

/// The finger under the shower head that puts its spray's middle on the point.
Vec2 showerFingerFor(Vec2 point)
{
    // The spray falls below the shower head: to wet a blob at y 500 the finger has to be at y 680.
    return {point.x, point.y + 180.0f};
}

float bathLevel(BathView* room)
{
    return roomtest::meter(room->getHud(), game::TAG_BUTTON_BATH)->getPercentage();
}

int visibleFoam(BathView* room)
{
    int count = 0;
    // Tags start at 1 and the last one equals the foam count, so the bound is inclusive.
    for (int tag = 1; tag <= room->getFoamCount(); ++tag)
        count += room->getFoam(tag)->isVisible() ? 1 : 0;
    return count;
}

/// The sponge grabbed, taken out of its holder, rubbed over the blob of the tag, and let go; the foam
/// has grown when it returns.
void soapBlob(Harness& harness, BathView* room, int tag)
{
    downAt(harness, kSpongeHome);
    // The sponge has to leave its holder before it scrubs. This point is still outside the scrub
    // area, so no foam appears on the way.
    moveTo(harness, {110.0f, 700.0f});
    moveTo(harness, spongeFingerFor(room->foamPoint(tag)));
    moveTo(harness, spongeFingerFor(room->foamPoint(tag)));
    upAt(harness, spongeFingerFor(room->foamPoint(tag)));
    // Long enough for both animations started here: the foam's growth and the sponge's way home.
    harness.seconds(0.4);
}

/// The shower grabbed and held over the blob of the tag for the seconds, following it as the pet moves.
void rinseBlob(Harness& harness, BathView* room, int tag, double seconds)
{
    // The shower is still held when this returns, so the caller chooses where and how to let go.
    // One second gives 60 moves.
    downAt(harness, kShowerGrip);
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame)
        moveTo(harness, showerFingerFor(room->foamPoint(tag)));
}

} // namespace

TEST(BathView, EntryBuildsFoamOnEveryListedBoneHiddenAndGreetsWithBathStart)
{
    Harness harness;
    harness.frames(1);
    harness.clearRecords();
    // Both globals are set to the opposite of what the entry should leave, so the checks below
    // prove that the entry writes them.
    isSwipeDisable = false;
    isBubbleOnCharacter = true;
    BathView* room = roomtest::enterRoom<BathView>(harness);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(harness.sceneClass(), "BathView");
    EXPECT_TRUE(isSwipeDisable);
    EXPECT_FALSE(isBubbleOnCharacter);
    EXPECT_EQ(countOf(harness.hostMethods(), "sendScreen"), 1);
    EXPECT_EQ(countOf(harness.playedEffects(), "Bath_Start.mp3"), 1);

    // Every listed bone exists, the doubled ones included: one blob each, tags 1..38 on the pet's skeleton.
    ASSERT_EQ(room->getFoamCount(), 38);
    for (int tag = 1; tag <= 38; ++tag)
    {
        auto* blob = dynamic_cast<game::SkeletonSprite*>(room->getFoam(tag));
        ASSERT_NE(blob, nullptr) << tag;
        EXPECT_EQ(blob->getParent(), room->getPet()->skeleton);
        EXPECT_FALSE(blob->isVisible()) << tag;
        EXPECT_FALSE(blob->GetAttachedRotation());
        EXPECT_FALSE(blob->GetAttachedScaling());
        const Vec2 scale = BathView::foamScaleOfTag(tag);
        EXPECT_EQ(Vec2(blob->getScaleX(), blob->getScaleY()), scale) << tag;
    }
    // One bone is listed twice, so two different tags share a place. A maintainer who removes the
    // double shifts the tags of the blobs after it.
    EXPECT_EQ(room->getFoam(kFirstHandTag)->getPosition(), room->getFoam(kSecondHandTag)->getPosition());
    EXPECT_FLOAT_EQ(dynamic_cast<game::SkeletonSprite*>(room->getFoam(kFaceTag))->GetOffsetY(), 30.0f);
    EXPECT_EQ(room->getPet()->getPosition(), Vec2(131.0f, 25.0f));
    EXPECT_FLOAT_EQ(room->getPet()->getScale(), 0.7f);

    harness.seconds(1.0);
    harness.frames(1);
    EXPECT_FALSE(isBubbleOnCharacter) << "no foam until the sponge reveals it";
}

TEST(BathView, TheSpongeRevealsFoamUnderItAndGoesHomeWhenLetGo)
{
    Harness harness;
    BathView* room = roomtest::enterRoom<BathView>(harness);
    ASSERT_NE(room, nullptr);
    // The wait lets the entry greeting pass before the records are cleared, so the sounds found
    // later belong to the sponge.
    harness.seconds(1.5);
    harness.clearRecords();

    downAt(harness, kSpongeHome);
    EXPECT_EQ(room->getSponge()->getOpacity(), PET_BUSY_OPACITY);
    EXPECT_EQ(room->getSponge()->getLocalZOrder(), 20);
    EXPECT_TRUE(disableTapAnimation);
    EXPECT_EQ(roomtest::playing(room->getPet()->skeleton), "Pet1");
    moveTo(harness, {110.0f, 700.0f});
    EXPECT_FALSE(sounding("soap rub.mp3", true)) << "outside the scrub area";
    EXPECT_FALSE(room->getHud()->home_button->isVisible());

    // The face blob's place is fixed once here; the finger is then set so that the sponge's centre
    // meets it.
    const Vec2 face = room->foamPoint(kFaceTag);
    moveTo(harness, spongeFingerFor(face));
    EXPECT_TRUE(sounding("soap rub.mp3", true));
    game::SkeletonSprite* blob = dynamic_cast<game::SkeletonSprite*>(room->getFoam(kFaceTag));
    ASSERT_TRUE(blob->isVisible());
    // Read straight after the reveal, when the growth has just begun. At 0.3 s the blob has
    // reached its full scale of 2.
    EXPECT_LT(blob->getScaleX(), 2.0f) << "it grows from 0";
    harness.frames(1);
    EXPECT_TRUE(isBubbleOnCharacter);
    harness.seconds(0.3);
    EXPECT_FLOAT_EQ(blob->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(blob->getScaleY(), 2.0f);
    // The reveal goes by distance to the sponge, so one rub must not bring out all 38 blobs.
    EXPECT_LT(visibleFoam(room), room->getFoamCount()) << "only blobs under the sponge";

    // The hand bone carries two blobs: they come together.
    moveTo(harness, spongeFingerFor(room->foamPoint(kFirstHandTag)));
    EXPECT_TRUE(room->getFoam(kFirstHandTag)->isVisible());
    EXPECT_TRUE(room->getFoam(kSecondHandTag)->isVisible());

    upAt(harness, spongeFingerFor(room->foamPoint(kFirstHandTag)));
    EXPECT_FALSE(sounding("soap rub.mp3", true));
    EXPECT_EQ(room->getSponge()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(room->getSponge()->getRotation(), 1.0f);
    // The release animation runs on track 1, apart from the one the grab started, which is read
    // from the default track.
    EXPECT_EQ(roomtest::playing(room->getPet()->skeleton, 1), "Pet3");
    harness.seconds(0.4);
    EXPECT_EQ(room->getSponge()->getPosition(), kSpongeHome);
    EXPECT_EQ(room->getSponge()->getLocalZOrder(), 1);
    EXPECT_TRUE(room->getHud()->home_button->isVisible());
    EXPECT_TRUE(blob->isVisible()) << "the foam stays until rinsed or popped";
}

// The entry and leave bounds overlap between y 720 and 764. A finger moving at y 740 satisfies
// both, so the state flips with every move: on at moves 0 and 2, off at 1 and 3, which gives two
// starts of the loop.
TEST(BathView, TheSpongeTogglesTheScrubBetweenTheEntryAndLeaveBounds)
{
    Harness harness;
    BathView* room = roomtest::enterRoom<BathView>(harness);
    ASSERT_NE(room, nullptr);
    downAt(harness, kSpongeHome);
    moveTo(harness, {110.0f, 700.0f});
    harness.clearRecords();
    // Inside the x bounds at 720 < y < 764 the entry bounds start the scrub and the leave bounds stop it.
    for (int move = 0; move < 4; ++move)
    {
        moveTo(harness, {400.0f, 740.0f});
        EXPECT_EQ(sounding("soap rub.mp3", true), move % 2 == 0) << move;
    }
    EXPECT_EQ(countOf(harness.playedEffects(), "soap rub.mp3"), 2);
    upAt(harness, {400.0f, 740.0f});
}

TEST(BathView, TheShowerRinsesFoamRaisingTheMeterEachFrameUntilTheBlobHides)
{
    Harness harness;
    BathView* room = roomtest::enterRoom<BathView>(harness);
    ASSERT_NE(room, nullptr);
    harness.seconds(1.5);
    soapBlob(harness, room, kFaceTag);
    // Neighbouring blobs may have been under the sponge as well. Their number is kept because the
    // meter's possible gain grows with it.
    const int soaped = visibleFoam(room);
    ASSERT_GT(soaped, 0);
    // A known middle value leaves room to rise without touching the limit of 100, so the gain can
    // be measured.
    roomtest::meter(room->getHud(), game::TAG_BUTTON_BATH)->setPercentage(50.0f);
    harness.clearRecords();

    downAt(harness, kShowerGrip);
    EXPECT_EQ(room->getShower()->getOpacity(), PET_BUSY_OPACITY);
    EXPECT_FALSE(sounding("Shower.mp3", true)) << "the shower runs from its first move";
    moveTo(harness, showerFingerFor(room->foamPoint(kFaceTag)));
    EXPECT_TRUE(sounding("Shower.mp3", true));
    EXPECT_EQ(countOf(harness.playedEffects(), "Shower2.mp3"), 1) << "at once inside the rinse band";
    EXPECT_EQ(roomtest::playing(room->getPet()->skeleton), "Shower1");
    EXPECT_EQ(roomtest::queuedAfter(room->getPet()->skeleton), std::vector<std::string>({"Shower2"}));
    EXPECT_TRUE(disableTapAnimation);

    float last = bathLevel(room);
    EXPECT_GT(last, 50.0f);
    int risingFrames = 0;
    for (int frame = 0; frame < 60; ++frame)
    {
        moveTo(harness, showerFingerFor(room->foamPoint(kFaceTag)));
        const float now = bathLevel(room);
        EXPECT_GE(now, last);
        // Counts the frames in which the meter really went up, which tells a rinse that ends with
        // its blob from one that would go on as long as the shower is held.
        risingFrames += now > last ? 1 : 0;
        last = now;
    }
    EXPECT_FALSE(room->getFoam(kFaceTag)->isVisible()) << "rinsed off";
    // About 15 frames of 0.3 for each blob under the spray, no more once hidden.
    EXPECT_GE(risingFrames, 10);
    EXPECT_LE(risingFrames, 25);
    const float rinsed = bathLevel(room);
    EXPECT_GT(rinsed, 52.0f);
    // The ceiling allows 20 frames of 0.3 for every soaped blob, a little above the expected 15.
    // With two blobs that is 50 + 12, so 62 at most; a single blob's 15 frames give 4.5, which
    // clears the lower bound of 52.
    EXPECT_LE(rinsed, 50.0f + 0.3f * 20.0f * static_cast<float>(soaped));
    // The shower is still held. With the second of moves above, about three seconds have passed:
    // beyond the first repeat at 2 s and short of the next at 4 s, so the sound has played twice.
    harness.seconds(2.0);
    EXPECT_EQ(countOf(harness.playedEffects(), "Shower2.mp3"), 2) << "again 2 s later";

    upAt(harness, showerFingerFor(room->foamPoint(kFaceTag)));
    EXPECT_FALSE(sounding("Shower.mp3", true));
    EXPECT_EQ(room->getShower()->getOpacity(), 255);
    EXPECT_EQ(countOf(harness.playedEffects(), "Shower3.mp3"), 1);
    EXPECT_EQ(countOf(harness.playedEffects(), "Bath_Happy.mp3"), 0);
    harness.seconds(0.4);
    EXPECT_EQ(room->getShower()->getPosition(), kShowerHome);
    // The level is read after the release and again half a second later. Equal values show that
    // the rinse does not go on without the shower.
    const float released = bathLevel(room);
    harness.seconds(0.5);
    EXPECT_FLOAT_EQ(bathLevel(room), released) << "the rinse stopped with the shower";
}

// The happy sound needs three things at once: the meter is full, it was below full during this
// visit, and the release happens inside the rinse band. Each row after the first takes one of them
// away. In the first, 99.5 needs two steps of 0.3 to pass 100 and is held there.
TEST(BathView, ReleasingTheShowerAtAFullMeterIsHappyOnlyAfterTheMeterWasBelowFull)
{
    struct Case
    {
        const char* name;
        float stored;        // the bath meter the room finds
        bool soap;           // foam to rinse first
        bool releaseOutside; // the finger left the rinse band before the release
        int shower3;
        int happy;
    };
    const Case cases[] = {
        {"reaches 100 from below", 99.5f, true, false, 1, 1},
        {"full on entry and never below", 100.0f, true, false, 1, 0},
        {"below full but not yet full", 40.0f, false, false, 1, 0},
        {"released outside the band", 99.5f, true, true, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Harness harness;
        // The room reads its stored meter when it is entered, so the value has to be written
        // before that.
        harness.setFloat("View116", c.stored);
        BathView* room = roomtest::enterRoom<BathView>(harness);
        ASSERT_NE(room, nullptr);
        harness.seconds(1.5);
        if (c.soap)
            soapBlob(harness, room, kFaceTag);
        harness.clearRecords();
        rinseBlob(harness, room, kFaceTag, 1.0);
        EXPECT_LE(bathLevel(room), 100.0f);
        if (c.soap)
        {
            EXPECT_FLOAT_EQ(bathLevel(room), 100.0f);
        }
        // The blob has moved with the pet during the rinse, so the release point is worked out
        // again.
        Vec2 release = showerFingerFor(room->foamPoint(kFaceTag));
        if (c.releaseOutside)
        {
            release = {150.0f, 700.0f};
            moveTo(harness, release);
            harness.frames(1);
            // The closing sound comes when the finger leaves the band. The release afterwards must
            // not play it again, which is why the row still expects a count of 1.
            EXPECT_EQ(countOf(harness.playedEffects(), "Shower3.mp3"), 1) << "leaving the band ends the pose";
        }
        upAt(harness, release);
        // Waits long enough for a happy sound that follows the release with a delay.
        harness.seconds(3.0);
        EXPECT_EQ(countOf(harness.playedEffects(), "Shower3.mp3"), c.shower3);
        EXPECT_EQ(countOf(harness.playedEffects(), "Bath_Happy.mp3"), c.happy);
    }
}

TEST(BathView, ATapOnTheFoamyPetPopsEveryBlobWithoutRaisingTheMeter)
{
    Harness harness;
    BathView* room = roomtest::enterRoom<BathView>(harness);
    ASSERT_NE(room, nullptr);
    harness.seconds(1.5);
    soapBlob(harness, room, kFaceTag);
    soapBlob(harness, room, kFirstHandTag);
    ASSERT_GT(visibleFoam(room), 2);
    harness.frames(1);
    ASSERT_TRUE(isBubbleOnCharacter);

    // Outside the pop area the foam stays.
    harness.clearRecords();
    // Together with the tap at x 590 below, this places the right edge of the pop area between 590
    // and 610 at this height.
    roomtest::tapAt(harness, {610.0f, 500.0f});
    harness.seconds(0.6);
    EXPECT_EQ(countOf(harness.playedEffects(), "Bath_Touch.mp3"), 0);
    EXPECT_GT(visibleFoam(room), 2);

    // Popping hides foam just as rinsing does, but only rinsing earns points, so the level must be
    // the same afterwards.
    const float before = bathLevel(room);
    roomtest::tapAt(harness, {590.0f, 500.0f});
    harness.frames(1);
    EXPECT_EQ(countOf(harness.playedEffects(), "Bath_Touch.mp3"), 1);
    EXPECT_EQ(roomtest::playing(room->getPet()->skeleton), "Bath_Touch");
    harness.seconds(0.6);
    EXPECT_EQ(visibleFoam(room), 0);
    EXPECT_FALSE(isBubbleOnCharacter);
    EXPECT_FLOAT_EQ(bathLevel(room), before);
}

// A cancelled touch has to clean up like a release: the loop ends, the tool regains its opacity
// and goes home, and the home button returns. It must not count as a tap, or the foam under the
// finger would pop.
TEST(BathView, ACancelledTouchPutsTheHeldToolBackAndEndsItsLoop)
{
    struct Case
    {
        const char* name;
        bool shower;
    };
    for (const Case c : {Case{"shower", true}, Case{"sponge", false}})
    {
        SCOPED_TRACE(c.name);
        Harness harness;
        BathView* room = roomtest::enterRoom<BathView>(harness);
        ASSERT_NE(room, nullptr);
        harness.seconds(1.5);
        // Foam on the pet gives a rinse left running something to raise the meter with, so the
        // check after the cancel can fail.
        soapBlob(harness, room, kFaceTag);
        harness.clearRecords();
        const Vec2 finger =
            c.shower ? showerFingerFor(room->foamPoint(kFaceTag)) : spongeFingerFor(room->foamPoint(kFaceTag));
        downAt(harness, c.shower ? kShowerGrip : kSpongeHome);
        // The sponge is taken out of its holder first, while the shower can go straight to the
        // blob.
        moveTo(harness, c.shower ? finger : Vec2(110.0f, 700.0f));
        moveTo(harness, finger);
        const char* loop = c.shower ? "Shower.mp3" : "soap rub.mp3";
        ASSERT_TRUE(sounding(loop, true));

        roomtest::cancelAt(harness, finger);
        EXPECT_FALSE(sounding(loop, true));
        engine::Sprite* tool = c.shower ? room->getShower() : room->getSponge();
        EXPECT_EQ(tool->getOpacity(), 255);
        // Taken right after the cancel as the baseline; what the shower earned before it is
        // already included.
        const float level = bathLevel(room);
        harness.seconds(0.5);
        EXPECT_EQ(tool->getPosition(), c.shower ? kShowerHome : kSpongeHome);
        EXPECT_FLOAT_EQ(bathLevel(room), level) << "no rinse after the cancel";
        EXPECT_TRUE(room->getHud()->home_button->isVisible());
        EXPECT_EQ(countOf(harness.playedEffects(), "Bath_Touch.mp3"), 0) << "a cancel is no tap";
    }
}

TEST(BathView, AmbientTapsSoundByAreaAndEachStopsTheLast)
{
    Harness harness;
    BathView* room = roomtest::enterRoom<BathView>(harness);
    ASSERT_NE(room, nullptr);
    harness.seconds(1.5);
    struct Case
    {
        Vec2 point;
        const char* sound; // nullptr: none
    };
    const Case cases[] = {
        {{700.0f, 200.0f}, "tiles tap.mp3"},
        {{700.0f, 600.0f}, "wall tap 1.mp3"},
        {{700.0f, -10.0f}, nullptr}, // below the squeezed layer
    };
    // Zero stands for no earlier tap, so the first row skips the check that its predecessor was
    // stopped.
    unsigned lastTap = 0;
    for (const Case& c : cases)
    {
        harness.clearRecords();
        roomtest::tapAt(harness, c.point);
        const std::vector<std::string> played = harness.playedEffects();
        if (c.sound == nullptr)
        {
            EXPECT_TRUE(played.empty());
            continue;
        }
        ASSERT_EQ(played, std::vector<std::string>({c.sound}));
        if (lastTap != 0)
        {
            EXPECT_TRUE(roomtest::wasStopped(harness, lastTap));
        }
        // The records were cleared before this tap, so the first id found for the sound is the one
        // just started. The next row expects it to be stopped.
        lastTap = roomtest::effectIds(harness, c.sound).front();
    }

    // The kitchen button is no exception to the ambient taps, the other room buttons are.
    harness.clearRecords();
    roomtest::tapAt(harness, room->getHud()->button_kitchen->getPosition());
    // The two counts are added because it does not matter here which area the button lies in, just
    // that one ambient sound came.
    EXPECT_EQ(countOf(harness.playedEffects(), "tiles tap.mp3") + countOf(harness.playedEffects(), "wall tap 1.mp3"),
              1);
    harness.clearRecords();
    roomtest::tapAt(harness, room->getHud()->button_care->getPosition());
    EXPECT_EQ(countOf(harness.playedEffects(), "tiles tap.mp3") + countOf(harness.playedEffects(), "wall tap 1.mp3"),
              0);
}

// The press straight after the entry is lost and the room stays. After a second the same key leads
// to the title, with two frames allowed for the change of scene.
TEST(BathView, TheBackKeyReturnsToTheTitleFromOneSecondOn)
{
    Harness harness;
    roomtest::enterRoom<BathView>(harness);
    harness.backKey();
    harness.frames(1);
    EXPECT_EQ(harness.sceneClass(), "BathView");
    harness.seconds(1.0);
    harness.backKey();
    harness.frames(2);
    EXPECT_EQ(harness.sceneClass(), "MainScreen");
}
