/*
 * Drives a headless pet with touch downs, moves, lifts and cancels, and checks how it is stroked
 * and how its eyes follow the finger. A test injects touches through the harness, steps frames,
 * then reads the results from global flags such as isPetContinue, from the animation queue on
 * track 0, and from the recorded audio and host calls. Records pile up within a test, so
 * clearRecords marks the moment from which events count. The flags that table rows set are globals
 * and outlive a pet, so the row loops put them back by hand.
 */
#include "PetFixture.h"
#include "scene/Scene.h"
#include "skeleton/BoneData.h"
#include "skeleton/RegionAttachment.h"

#include <gtest/gtest.h>

#include <cmath>

using pettest::PetTest;

namespace {

using Names = std::vector<std::string>;

constexpr int kFramesPerSecond = 60;

int framesFor(float seconds)
{
    // Rounds to the nearest frame instead of cutting off: 1.21 s is 72.6 frames and gives 73, not
    // 72.
    return static_cast<int>(std::lround(seconds * kFramesPerSecond));
}

// Screen points: the pet layer fills the window, the skeleton stands at (385, 100).
const engine::Vec2 kBody{420.0f, 250.0f};
const engine::Vec2 kOffThePet{700.0f, 550.0f};
const engine::Vec2 kAboveThePet{150.0f, 900.0f};

} // namespace

// SetUp leaves a pet ready for stroking. Calling primedPet again inside a test swaps in a fresh
// scene and pet but keeps the same harness, so earlier records stay until they are cleared.
class PetTouchTest : public PetTest
{
protected:
    void SetUp() override { primedPet(); }

    /// A new pet that has seen one touch end (off the pet), so that it can be stroked.
    void primedPet()
    {
        runPet();
        harness.tap(kOffThePet.x, kOffThePet.y);
        harness.frames(1);
    }
    /// Down on the body, then one move `drag` higher.
    void stroke(float drag = 300.0f)
    {
        // With the default drag the finger goes from y 250 to y 550, well past the 200 that a
        // stroke needs.
        harness.down(kBody.x, kBody.y);
        harness.frames(1);
        harness.move(kBody.x, kBody.y + drag);
        harness.frames(1);
    }
    // Holds only during the opening animation. Once the queue moves on to Pet2 this is false
    // although isPetContinue is still true, so later checks read the flag and current()
    // separately.
    bool isStroking() const { return isPetContinue && current() == "Pet1"; }
};

TEST_F(PetTouchTest, TheFirstTouchOfANewPetCannotStroke)
{
    // Replaces the pet that SetUp primed with one that has not seen a touch end. The lift further
    // down is what lets the second stroke work.
    runPet();
    stroke();
    EXPECT_FALSE(isPetContinue);
    EXPECT_NE(current(), "Pet1");
    harness.up(kBody.x, kBody.y + 300.0f);
    stroke();
    EXPECT_TRUE(isStroking());
}

TEST_F(PetTouchTest, StrokingStartsOnADragOfMoreThan200AndLoopsThePurr)
{
    // The limit is exclusive: y 250 to 450 is exactly 200 and does not stroke, 451 does. The row
    // of -201 ends at y 49, so it does not show that downward drags fail; the case after the loop
    // covers those.
    const std::vector<std::pair<float, bool>> rows = {{200.0f, false}, {201.0f, true}, {-201.0f, false}};
    for (const auto& [drag, strokes] : rows)
    {
        SCOPED_TRACE(drag);
        primedPet();
        harness.clearRecords();
        stroke(drag);
        EXPECT_EQ(isStroking(), strokes);
        harness.up(kBody.x, kBody.y + drag);
    }

    // Downwards over the body: start high enough to stay on the pet.
    primedPet();
    harness.down(kBody.x, 700.0f);
    harness.frames(1);
    // Cleared after the touch down, so the host and audio checks see only what the move caused.
    harness.clearRecords();
    harness.move(kBody.x, 450.0f);
    // No frame runs between the move and these checks: the stroke has to start inside the move's
    // own handling.
    EXPECT_TRUE(isStroking());
    EXPECT_EQ(track(0), (Names{"Pet1", "Pet2"}));
    EXPECT_TRUE(skeleton()->getCurrent(0)->getNext()->getLoop());
    EXPECT_TRUE(disableTapAnimation);
    // The method name is compared letter for letter, so this spelling has to match the one the pet
    // sends.
    EXPECT_EQ(harness.hostMethods(), Names{"stopListnening"});
    EXPECT_EQ(audio("stopAllEffects").size(), 1u);
    const auto plays = audio("playEffect");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0]["file"], "Pet2.mp3");
    EXPECT_EQ(plays[0]["loop"], true);
}

TEST_F(PetTouchTest, ThePurrAndTheCareBonusLastAsLongAsTheFingerStaysOnThePet)
{
    stroke();
    // Taken before the records are cleared, because effectId searches them and would return 0
    // afterwards.
    const unsigned purr = effectId("Pet2.mp3");
    harness.clearRecords();
    for (int frame = 0; frame < 120; ++frame)
    {
        // Sweeps y from 550 up to 745 in steps of 5 and jumps back every 40 frames, which makes
        // three sweeps in two seconds.
        harness.move(kBody.x, kBody.y + 300.0f + static_cast<float>(frame % 40) * 5.0f);
        harness.frames(1);
    }
    EXPECT_TRUE(isPetContinue);
    EXPECT_EQ(current(), "Pet2");
    EXPECT_FALSE(wasStopped(purr));
    EXPECT_TRUE(audio("stopAllEffects").empty());
}

TEST_F(PetTouchTest, LiftingTheFingerEndsWithPet3ThenIdleAndListensASecondLater)
{
    for (float held : {0.1f, 1.5f}) // during the first stroke and during the loop
    {
        SCOPED_TRACE(held);
        primedPet();
        stroke();
        harness.seconds(held);
        harness.clearRecords();
        harness.up(kBody.x, kBody.y + 300.0f);
        EXPECT_FALSE(isPetContinue);
        EXPECT_EQ(audio("stopAllEffects").size(), 1u);
        EXPECT_EQ(track(0), Names{"Pet3"});
        // The end of a stroke is no tap.
        EXPECT_TRUE(harness.playedEffects().empty());
        EXPECT_FALSE(disableTapAnimation);

        harness.frames(framesFor(duration("Pet3")) + 2);
        EXPECT_TRUE(current() == "Idle" || current() == "Idle_EB");
        // Brackets the delay to within a few frames. With Pet3 lasting D frames, D + 2 + 56 = D +
        // 58 frames after the lift there is no call yet, and at D + 62 there is exactly one.
        harness.frames(framesFor(1.0f) - 4);
        EXPECT_EQ(hostCalls("startListening"), 0);
        harness.frames(4);
        EXPECT_EQ(hostCalls("startListening"), 1);
        EXPECT_TRUE(harness.hostMethods() == Names{"startListening"});
    }
}

TEST_F(PetTouchTest, SlidingOffThePetDuringTheFirstStrokeSkipsPet3)
{
    stroke();
    harness.clearRecords();
    harness.move(kOffThePet.x, kOffThePet.y);
    EXPECT_FALSE(isPetContinue);
    EXPECT_EQ(audio("stopAllEffects").size(), 1u);
    harness.frames(1);
    EXPECT_TRUE(current() == "Idle" || current() == "Idle_EB");
    // Without Pet3 the second counts from the slide itself: 1 + 58 = 59 frames give no call, 62
    // give one.
    harness.frames(framesFor(1.0f) - 2);
    EXPECT_EQ(hostCalls("startListening"), 0);
    harness.frames(3);
    EXPECT_EQ(hostCalls("startListening"), 1);
    harness.up(kOffThePet.x, kOffThePet.y);
}

TEST_F(PetTouchTest, SlidingOffThePetDuringTheLoopEndsWithPet3)
{
    stroke();
    harness.seconds(1.0);
    // The rest means something only if Pet1 has already given way to the loop, so the test stops
    // here otherwise.
    ASSERT_EQ(current(), "Pet2");
    harness.move(kOffThePet.x, kOffThePet.y);
    EXPECT_FALSE(isPetContinue);
    EXPECT_EQ(track(0), Names{"Pet3"});
    // Back over the pet the finger strokes no more.
    harness.frames(1);
    harness.move(kBody.x, kBody.y + 300.0f);
    EXPECT_EQ(current(), "Pet3");
    harness.up(kBody.x, kBody.y + 300.0f);
}

TEST_F(PetTouchTest, OnlyATouchThatBeganOnTheBodyCanStroke)
{
    struct Row
    {
        std::string name;
        engine::Vec2 start;
        std::function<void()> set;
    };
    const std::vector<Row> rows = {
        {"off the pet", kOffThePet, [] {}},
        {"on the pet, right of the body band", {507.0f, 300.0f}, [] {}},
        {"a food is being dragged", kBody, [] { isFoodMoving = true; }},
        {"a room blocks the next tap", kBody, [] { disableTapAnimation = true; }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        primedPet();
        // Makes sure the rows meant to start on the pet really do; otherwise they would pass
        // merely for missing it.
        ASSERT_TRUE(row.start == kOffThePet || skeleton()->getBoundingBox().containsPoint(row.start));
        row.set();
        harness.down(row.start.x, row.start.y);
        harness.frames(1);
        // Carries the finger up the body to y 700. For the rows that start at y 250 that is a rise
        // of 450, so a drag that is too short cannot explain the missing stroke.
        for (float y = 300.0f; y <= 700.0f; y += 100.0f)
        {
            harness.move(kBody.x, y);
            harness.frames(1);
        }
        EXPECT_FALSE(isPetContinue);
        EXPECT_NE(current(), "Pet1");
        harness.up(kBody.x, 700.0f);
        isFoodMoving = false;
        disableTapAnimation = false;
    }
}

TEST_F(PetTouchTest, ACancelledTouchEndsTheStrokeAsALiftedFingerDoes)
{
    stroke();
    const unsigned purr = effectId("Pet2.mp3");
    harness.clearRecords();
    harness.session().touchCancel({kBody.x, kBody.y + 300.0f});
    EXPECT_FALSE(isPetContinue);
    EXPECT_EQ(audio("stopAllEffects").size(), 1u);
    EXPECT_EQ(track(0), Names{"Pet3"});
    EXPECT_FALSE(disableTapAnimation);
    harness.frames(framesFor(duration("Pet3") + 1.0f) + 3);
    EXPECT_EQ(hostCalls("startListening"), 1);
    // effectId gives 0 when the file was never played, so this proves there was a purr to end.
    EXPECT_NE(purr, 0u);

    // And the next tap reacts.
    harness.clearRecords();
    // Zone 11 is the left hand in kZoneRows. Seven zones are tested before it, and tapPointOf
    // picks a point outside all of them.
    const engine::Vec2 hand = tapPointOf(11);
    harness.tap(hand.x, hand.y);
    EXPECT_EQ(current(), "02Attention");
}

TEST_F(PetTouchTest, LeavingTheRoomWhileStrokingStopsThePurrAndTheCareBonus)
{
    stroke();
    const unsigned purr = effectId("Pet2.mp3");
    ASSERT_TRUE(isPetContinue);
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    harness.frames(2);
    // Looks for a stopEffect with this very id; a stopAllEffects event would not satisfy it.
    EXPECT_TRUE(wasStopped(purr));
    EXPECT_FALSE(isPetContinue);
}

namespace {

/// How far the eyeball picture sits from its attachment's place, in the attachment's own frame.
engine::Vec2 eyeShift(const game::SkeletonAnimation* skeleton, const std::string& slot)
{
    const auto* eye = dynamic_cast<const engine::RegionAttachment*>(skeleton->findSlot(slot)->getAttachment());
    // A slot without a region attachment yields a zero shift, which isCentred accepts, so
    // showsEyeball is needed to tell a centred eyeball from an absent one.
    if (eye == nullptr)
        return {};
    engine::Vec2 centre;
    for (const engine::Vec2& corner : eye->getOffsets())
        centre += corner * 0.25f;
    const engine::Vec2 d = centre - engine::Vec2(eye->getX(), eye->getY());
    // Turns the shift back by the attachment's own rotation. With a rotation of 90 degrees, d =
    // (0, 3) becomes (3, 0).
    const float radians = -engine::degreesToRadians(eye->getRotation());
    return {d.x * std::cos(radians) - d.y * std::sin(radians), d.x * std::sin(radians) + d.y * std::cos(radians)};
}

bool isCentred(engine::Vec2 shift)
{
    return std::fabs(shift.x) < 1e-4f && std::fabs(shift.y) < 1e-4f;
}

bool showsEyeball(const game::SkeletonAnimation* skeleton, const std::string& slot)
{
    const auto* eye = dynamic_cast<const engine::RegionAttachment*>(skeleton->findSlot(slot)->getAttachment());
    return eye != nullptr && eye->getPath() == "L_EBall.png";
}

// The result is in the skeleton's space, not on the screen; boneScreenPoint in the fixture does
// the further conversion.
engine::Vec2 worldOf(const engine::Bone* bone)
{
    return {bone->getWorldX(), bone->getWorldY()};
}

} // namespace

TEST_F(PetTouchTest, EyesFollowTheFingerAndComeBackToTheMiddle)
{
    isTired = 1; // tired idles: the eyes follow only while the pet plays no plain idle
    idleWith(1);
    harness.frames(1);
    ASSERT_TRUE(current() == "Sleepy" || current() == "Sleepy_EB");
    // The resting places are read before the touch, because following the finger moves the face
    // bone and the expected values are measured from rest.
    const engine::Vec2 leftOrigin = worldOf(skeleton()->findBone("L_Eye"));
    const engine::Vec2 rightOrigin = worldOf(skeleton()->findBone("R_Eye"));
    const engine::Vec2 faceOrigin = worldOf(skeleton()->findBone("Face_Developer"));

    harness.down(kAboveThePet.x, kAboveThePet.y);
    harness.frames(1);
    const engine::Vec2 finger{690.0f, 980.0f};
    harness.move(finger.x, finger.y);
    harness.frames(1);
    // Brings the finger into the skeleton's space: (690, 980) less (385, 100) is (305, 880).
    const engine::Vec2 q = finger - skeleton()->getPosition();
    const engine::Vec2 left = (q - leftOrigin) * 0.015f;
    const engine::Vec2 right = (q - rightOrigin) * 0.015f;
    EXPECT_TRUE(showsEyeball(skeleton(), "L_Eye"));
    EXPECT_TRUE(showsEyeball(skeleton(), "R_Eye"));
    // The eye shift is cut towards zero to whole units: an eye resting at x 100 would give 205 *
    // 0.015 = 3.075, hence 3.
    EXPECT_NEAR(eyeShift(skeleton(), "L_Eye").x, std::trunc(left.x), 1e-3);
    EXPECT_NEAR(eyeShift(skeleton(), "L_Eye").y, std::trunc(left.y), 1e-3);
    EXPECT_NEAR(eyeShift(skeleton(), "R_Eye").x, std::trunc(right.x), 1e-3);
    EXPECT_NEAR(eyeShift(skeleton(), "R_Eye").y, std::trunc(right.y), 1e-3);
    // If the expected shift were zero, eyes that never moved would pass the checks above.
    ASSERT_NE(std::trunc(left.x), 0.0f);
    const engine::Bone* face = skeleton()->findBone("Face_Developer");
    const engine::Vec2 f = (q - faceOrigin) * 0.01f;
    // The bone's axes are turned against the screen: finger up adds to its x, finger right takes
    // from its y. For f = (2, 7) the bone stands at (257, -2). Unlike the eyes, nothing is
    // truncated.
    EXPECT_NEAR(face->getX(), 250.0f + f.y, 1e-3);
    EXPECT_NEAR(face->getY(), -f.x, 1e-3);

    harness.up(finger.x, finger.y);
    harness.frames(1);
    EXPECT_TRUE(showsEyeball(skeleton(), "L_Eye"));
    EXPECT_TRUE(isCentred(eyeShift(skeleton(), "L_Eye")));
    EXPECT_TRUE(isCentred(eyeShift(skeleton(), "R_Eye")));
    EXPECT_EQ(face->getX(), face->getData().x);
    EXPECT_EQ(face->getY(), face->getData().y);
}

TEST_F(PetTouchTest, EyesHoldStillWhereTheyMayNotFollow)
{
    struct Row
    {
        std::string name;
        std::function<void(bool)> set;
        // Rows that leave this out start above the pet. An explicit {} gives the zero point, which
        // the loop takes as the mark of the cancel row.
        engine::Vec2 start = kAboveThePet;
    };
    const std::vector<Row> rows = {
        {"plain idle", [](bool on) { isTired = on ? 0 : 1; }},
        {"toilet dance", [](bool on) { isWantToilet = on ? 1 : 0; }},
        {"touch below y 31", [](bool) {}, {150.0f, 30.0f}},
        {"dark bedroom", [](bool on) { isLightOn = on; }},
        {"DJ deck", [](bool on) { isDjView = on; }},
        {"friends prop", [](bool on) { isHeartView = on; }},
        {"a cancelled touch turns them back", [](bool) {}, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        primedPet();
        isTired = 1;
        // Has to come after isTired = 1, which the plain idle row sets back to 0, and before
        // idleWith, so that the pet chooses its idle under the row's condition.
        row.set(true);
        idleWith(1);
        harness.frames(1);
        const engine::Vec2 start = row.start == engine::Vec2() ? kAboveThePet : row.start;
        harness.down(start.x, start.y);
        harness.frames(1);
        harness.move(690.0f, 980.0f);
        harness.frames(1);
        if (row.start == engine::Vec2())
        {
            // Shows that the eyes had really turned, so that being centred after the cancel is a
            // change.
            ASSERT_FALSE(isCentred(eyeShift(skeleton(), "L_Eye")));
            harness.session().touchCancel({690.0f, 980.0f});
            harness.frames(1);
            EXPECT_TRUE(isCentred(eyeShift(skeleton(), "L_Eye")));
            continue;
        }
        // A held eye is recognised by its picture: the slot does not show L_EBall.png.
        EXPECT_FALSE(showsEyeball(skeleton(), "L_Eye"));
        harness.up(690.0f, 980.0f);
        row.set(false);
        // Must follow row.set(false), which leaves isTired at 1 in the plain idle row.
        isTired = 0;
    }
}
