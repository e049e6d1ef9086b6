/*
 * Drives the home room through a headless harness: enters it as a first or a later visit, steps
 * time forward, sends taps, drags and the back key, then checks what came of them. Results are
 * read from the harness's records of host calls and sound effects, from the stored settings, from
 * a few global flags and from the live room, bar and skeleton. The tests build their own harness
 * and enter through runCare, which decides by one setting whether the pet falls in. Records pile
 * up until clearRecords, so a test clears them just before the step it wants to count. Many checks
 * come in pairs just before and just after a moment, which pins the room's timing.
 */
#include "HudFixtures.h"

#include "input/EventDispatcher.h"
#include "pet/BabyAnimation.h"
#include "rooms/CareView.h"
#include "rooms/RoomScenes.h"
#include "skeleton/Animation.h"
#include "skeleton/Slot.h"
#include "skeleton/TrackEntry.h"
#include "toolkit/SkeletonAnimation.h"
#include "toolkit/SkeletonSprite.h"

#include <gtest/gtest.h>

#include <array>

using hudtest::countOf;
using hudtest::onScreen;
using hudtest::tapAt;
using testsupport::Harness;

namespace {

/// The game launched, then the home room replacing the first scene and running for one frame.
game::CareView* runCare(Harness& harness, bool firstVisit)
{
    // The setting means that the first visit is over, hence the negation. It has to be stored
    // before the room is created, since it decides between the fall and the idle start.
    harness.setBool("CareViewFirstTime", !firstVisit);
    harness.frames(1);
    engine::Director::getInstance().replaceScene(game::CareView::createScene());
    harness.frames(1);
    return harness.findFirst<game::CareView>();
}

// One switch stands for touches and the back key alike: the fall's test finds both without effect
// while it is off.
bool inputOn()
{
    return engine::Director::getInstance().getEventDispatcher().isEnabled();
}

float slotAlpha(const game::CareView* room, const char* slot)
{
    // A missing slot gives -1, which no real alpha equals, so a wrong slot name fails both the 0
    // and the 1 checks instead of passing as hidden.
    const engine::Slot* found = room->getPet()->skeleton->findSlot(slot);
    return found == nullptr ? -1.0f : found->getColor().a;
}

// Tests that expect silence from the furniture count just these names, so a new furniture sound
// has to be added here or it goes unnoticed.
const std::array<const char*, 3> kFurnitureSounds = {"chair tap.mp3", "floor tap.mp3", "wall tap 1.mp3"};

int furnitureSounds(const Harness& harness)
{
    // Counts since the last clearRecords and leaves other effects out, so the pet's own sounds
    // don't disturb a check for zero.
    int count = 0;
    for (const char* sound : kFurnitureSounds)
        count += countOf(harness.playedEffects(), sound);
    return count;
}

/// The screen point at the centre of the pet's first hit zone, its head.
engine::Vec2 headOfThePet(const game::CareView* room)
{
    for (engine::Node* child : room->getPet()->skeleton->getChildren())
    {
        if (dynamic_cast<game::SkeletonSprite*>(child) == nullptr)
            continue;
        // The box is in the coordinates of the zone's parent. The centre goes from there to world
        // space, then back into the room's layer, because onScreen expects a layer point and
        // applies the room's squeeze itself; passing the world point would squeeze it twice.
        const engine::Rect box = child->getBoundingBox();
        const engine::Vec2 centre(box.getMidX(), box.getMidY());
        return onScreen(room->convertToNodeSpace(child->getParent()->convertToWorldSpace(centre)));
    }
    return {};
}

} // namespace

TEST(CareView, EntryBuildsTheRoomUnderItsBarAndReportsItsScreen)
{
    Harness harness;
    harness.frames(1);
    // Drops what the first scene reported on its opening frame, so the single sendScreen counted
    // below is the room's.
    harness.clearRecords();
    // Set to the opposite of the expected value, so the check below proves that entering the room
    // clears it.
    isSwipeDisable = true;
    game::CareView* room = runCare(harness, false);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(harness.sceneClass(), "CareView");
    ASSERT_EQ(countOf(harness.hostMethods(), "sendScreen"), 1);
    for (const auto& call : harness.host().getCalls())
    {
        if (call.method == "sendScreen")
        {
            EXPECT_TRUE(call.args == std::vector<engine::HostArgument>({std::string("Tovili : CareView")}));
        }
    }
    EXPECT_EQ(countOf(harness.hostMethods(), "mainScreenFalse"), 1);
    EXPECT_EQ(countOf(harness.hostMethods(), "hideMore"), 1);
    EXPECT_FALSE(isSwipeDisable);
    EXPECT_FLOAT_EQ(room->getScaleY(), 0.8f);

    engine::Sprite* background = hudtest::childShowing(room, "CareView_bg.png");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(background->getPositionX(), 384.0f);
    EXPECT_NEAR(background->getPositionY(), -127.6f, 1e-3);
    EXPECT_EQ(background->getLocalZOrder(), 0);

    engine::Sprite* drum = hudtest::childShowing(room, "HUD_Drum_Fulll.png");
    ASSERT_NE(drum, nullptr);
    EXPECT_EQ(drum->getPosition(), engine::Vec2(700.0f, 800.0f));
    EXPECT_EQ(drum->getLocalZOrder(), 20);

    ASSERT_NE(room->getHud(), nullptr);
    EXPECT_EQ(room->getHud()->getLocalZOrder(), 50);
    EXPECT_EQ(room->getHud()->getPosition(), engine::Vec2(0.0f, 0.0f));
    ASSERT_NE(room->getPet(), nullptr);
    EXPECT_EQ(room->getPet()->getLocalZOrder(), 2);
    EXPECT_FLOAT_EQ(room->getPet()->skeleton->getScaleX(), 0.6f);
}

TEST(CareView, ALaterVisitIdlesAtOnceAndListensAfterFiveSeconds)
{
    Harness harness;
    game::CareView* room = runCare(harness, false);
    ASSERT_NE(room, nullptr);
    const game::SkeletonAnimation* skeleton = room->getPet()->skeleton;
    EXPECT_FLOAT_EQ(skeleton->getPositionX(), 350.0f);
    EXPECT_NEAR(skeleton->getPositionY(), 147.4f, 1e-3);
    EXPECT_NE(skeleton->getCurrent(0), nullptr);
    // The two waits bracket the five seconds: nothing at about 4.8, exactly one call by about 5.1.
    harness.seconds(4.8);
    EXPECT_EQ(countOf(harness.hostMethods(), "startListening"), 0);
    harness.seconds(0.3);
    EXPECT_EQ(countOf(harness.hostMethods(), "startListening"), 1);
    EXPECT_EQ(room->getHud()->getHintStep(), 0);
}

TEST(CareView, TheDrumCancelsTheListeningAndOpensTheDjRoom)
{
    Harness harness;
    game::CareView* room = runCare(harness, false);
    ASSERT_NE(room, nullptr);
    harness.seconds(1.0);
    harness.clearRecords();
    tapAt(harness, engine::Vec2(700.0f, 800.0f));
    EXPECT_EQ(countOf(harness.playedEffects(), "Other button.mp3"), 1);
    // The drum's tap goes on to the furniture below it.
    EXPECT_EQ(countOf(harness.playedEffects(), "wall tap 1.mp3"), 1);
    // The DJ room's entry may have no create function. The tap then has to log one message;
    // otherwise the new scene has to lie on top of CareView in the stack, pushed and not replacing
    // it.
    const game::RoomScenes::Entry dj = game::RoomScenes::djRoom();
    harness.frames(1);
    if (dj.create == nullptr)
        EXPECT_EQ(harness.logged(dj.name + " is not in the game yet"), 1);
    else
        EXPECT_EQ(harness.stack(), std::vector<std::string>({"CareView", dj.name}));
    // Together with the first second this passes the five-second mark at which an undisturbed room
    // starts listening, so a count of 0 shows that the call was cancelled and not merely late.
    harness.seconds(5.0);
    EXPECT_EQ(countOf(harness.hostMethods(), "startListening"), 0);
}

TEST(CareView, FurnitureTapsPlayTheirRegionsSoundWithStrictBounds)
{
    struct Row
    {
        engine::Vec2 point;
        const char* sound; // nullptr: none
    };
    // Border rows share their y with a row inside the same chair, so x alone decides. At y 300, x
    // 700 is the chair, x 540 is already the floor and x 768 is nothing; at y 550, x 700 is the
    // chair and x 610 the wall.
    const std::array<Row, 7> rows = {{
        {{700.0f, 300.0f}, "chair tap.mp3"},
        {{700.0f, 550.0f}, "chair tap.mp3"},
        {{100.0f, 200.0f}, "floor tap.mp3"},
        {{100.0f, 700.0f}, "wall tap 1.mp3"},
        // On the first chair's left border: the floor below it.
        {{540.0f, 300.0f}, "floor tap.mp3"},
        // On the second chair's left border: the wall behind it.
        {{610.0f, 550.0f}, "wall tap 1.mp3"},
        // On the right edge of every region.
        {{768.0f, 300.0f}, nullptr},
    }};
    Harness harness;
    game::CareView* room = runCare(harness, false);
    ASSERT_NE(room, nullptr);
    harness.seconds(1.0);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.point.x << ", " << row.point.y);
        harness.clearRecords();
        tapAt(harness, row.point);
        // A row without a sound looks at furniture effects only, while the other rows compare the
        // whole list, so a tap that set off two regions would fail.
        if (row.sound == nullptr)
            EXPECT_EQ(furnitureSounds(harness), 0);
        else
            EXPECT_EQ(harness.playedEffects(), std::vector<std::string>({row.sound}));
    }
}

TEST(CareView, ANewFurnitureTapStopsTheLastOnesSoundFirst)
{
    Harness harness;
    game::CareView* room = runCare(harness, false);
    ASSERT_NE(room, nullptr);
    harness.clearRecords();
    tapAt(harness, engine::Vec2(700.0f, 300.0f));
    tapAt(harness, engine::Vec2(100.0f, 700.0f));
    // The pet's idle sounds aside, and the first tap's stop of the id 0 that no effect has.
    std::vector<nlohmann::json> audio;
    for (const nlohmann::json& event : harness.events("audio"))
    {
        // The space before "tap" matches all three furniture file names. The default "" covers
        // events that carry no file, such as a stop, which the second condition picks up by its
        // id.
        const bool furniture = event.value("file", "").find(" tap") != std::string::npos;
        if (furniture || (event["op"] == "stopEffect" && event["id"] != 0))
            audio.push_back(event);
    }
    // Has to stop the test on failure, because the lines below index three entries. The expected
    // order is play, stop with that same id, play.
    ASSERT_EQ(audio.size(), 3u);
    EXPECT_EQ(audio[0]["op"], "playEffect");
    EXPECT_EQ(audio[1]["op"], "stopEffect");
    EXPECT_EQ(audio[1]["id"], audio[0]["id"]);
    EXPECT_EQ(audio[2]["op"], "playEffect");
    EXPECT_EQ(audio[2]["file"], "wall tap 1.mp3");
}

TEST(CareView, TapsOnTheBarOrThePetPlayNoFurnitureSound)
{
    Harness harness;
    game::CareView* room = runCare(harness, false);
    ASSERT_NE(room, nullptr);
    harness.seconds(1.0);
    harness.clearRecords();
    // Unlike the drum, whose tap also reaches the wall behind it, a bar button keeps the tap to
    // itself.
    hudtest::tapButton(harness, room->getHud(), game::TAG_BUTTON_KITCHEN);
    EXPECT_EQ(countOf(harness.playedEffects(), "Other button.mp3"), 1);
    EXPECT_EQ(furnitureSounds(harness), 0);

    harness.clearRecords();
    const engine::Vec2 head = headOfThePet(room);
    harness.tap(head.x, head.y);
    // The reaction's sound starts with its animation, on the next frame.
    harness.frames(2);
    EXPECT_EQ(countOf(harness.playedEffects(), "Touch1.mp3"), 1);
    EXPECT_EQ(furnitureSounds(harness), 0);
    EXPECT_FALSE(IsCharacterTouched);
}

// Timeline in seconds after entry, roughly: at 0.5 the pet still waits above the room, at 1.1 it
// is falling with input off, at 2.1 it has landed without its shadow, at 3.0 the shadow is full,
// at 4.1 input is back and the hint is open.
TEST(CareView, TheFirstVisitFallsWithInputOffAndOpensTheHint)
{
    Harness harness;
    game::CareView* room = runCare(harness, true);
    ASSERT_NE(room, nullptr);
    game::SkeletonAnimation* skeleton = room->getPet()->skeleton;
    EXPECT_NEAR(skeleton->getPositionY(), 1151.6f, 1e-3);
    EXPECT_FLOAT_EQ(slotAlpha(room, "shadow"), 0.0f);

    // Touches in the first second are handled as usual.
    harness.seconds(0.5);
    harness.clearRecords();
    tapAt(harness, engine::Vec2(100.0f, 700.0f));
    EXPECT_EQ(countOf(harness.playedEffects(), "wall tap 1.mp3"), 1);
    EXPECT_FALSE(harness.getBool("CareViewFirstTime"));

    harness.seconds(0.6);
    // The setting is stored when the fall starts, not when it ends; the test about leaving during
    // the fall relies on this.
    EXPECT_TRUE(harness.getBool("CareViewFirstTime"));
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(countOf(harness.playedEffects(), "Fall.mp3"), 1);
    // The fall plays on track 1, apart from track 0, where the idle animation is checked.
    ASSERT_NE(skeleton->getCurrent(1), nullptr);
    EXPECT_EQ(skeleton->getCurrent(1)->getAnimation().getName(), "Fall");
    // This slot shows during the fall only; it is back at alpha 0 once input returns.
    EXPECT_FLOAT_EQ(slotAlpha(room, "Wing_5"), 1.0f);

    harness.seconds(1.0);
    EXPECT_NEAR(skeleton->getPositionY(), 147.4f, 1e-3);
    EXPECT_FLOAT_EQ(slotAlpha(room, "shadow"), 0.0f);
    harness.seconds(0.9);
    EXPECT_FLOAT_EQ(slotAlpha(room, "shadow"), 1.0f);

    harness.clearRecords();
    // With input off neither the tap nor the back key may do anything: no sound, no change of
    // scene.
    tapAt(harness, engine::Vec2(100.0f, 700.0f));
    harness.backKey();
    EXPECT_TRUE(harness.playedEffects().empty());
    EXPECT_EQ(harness.sceneClass(), "CareView");
    EXPECT_EQ(room->getHud()->getHintStep(), 0);

    harness.seconds(1.1);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(room->getHud()->getHintStep(), 1);
    EXPECT_FLOAT_EQ(slotAlpha(room, "Wing_5"), 0.0f);
    EXPECT_FALSE(room->holdsInputLock());
}

TEST(CareView, InputComesBackAfterTheFallEvenWhenAReactionStopsThePet)
{
    Harness harness;
    game::CareView* room = runCare(harness, true);
    ASSERT_NE(room, nullptr);
    harness.seconds(2.0);
    ASSERT_FALSE(inputOn());
    // The host hears the child: the pet's listening reaction stops its skeleton's actions.
    harness.setBool("TalkingEventStartTalking", true);
    harness.frames(1);
    // No action is left on the skeleton, so whatever turns input back on can't be one of its
    // actions; otherwise the game would stay locked.
    EXPECT_EQ(room->getPet()->skeleton->getNumberOfRunningActions(), 0u);
    // Input is still off at about 3.9 seconds and on at about 4.1, the same moment as in an
    // undisturbed fall.
    harness.seconds(1.9);
    EXPECT_FALSE(inputOn());
    harness.seconds(0.2);
    EXPECT_TRUE(inputOn());
    harness.clearRecords();
    tapAt(harness, engine::Vec2(100.0f, 700.0f));
    EXPECT_EQ(countOf(harness.playedEffects(), "wall tap 1.mp3"), 1);
}

TEST(CareView, TheFallHappensOnceInTheLifeOfTheInstallation)
{
    Harness harness;
    ASSERT_NE(runCare(harness, true), nullptr);
    // Half a second past the start of the fall, so the room is left while the pet is still falling
    // and the setting is already stored.
    harness.seconds(1.5);
    // Leaving during the fall does not bring it back.
    engine::Director::getInstance().replaceScene(game::CareView::createScene());
    harness.frames(1);
    auto* again = harness.findFirst<game::CareView>();
    ASSERT_NE(again, nullptr);
    // Removes the first room's Fall.mp3, which would otherwise count against the second room.
    harness.clearRecords();
    harness.seconds(5.0);
    EXPECT_EQ(countOf(harness.playedEffects(), "Fall.mp3"), 0);
    EXPECT_EQ(again->getHud()->getHintStep(), 0);
    EXPECT_NEAR(again->getPet()->skeleton->getPositionY(), 147.4f, 1e-3);
}

TEST(CareView, TheBackKeyLeadsToTheTitleSceneFromTheEndOfTheFirstSecond)
{
    Harness harness;
    ASSERT_NE(runCare(harness, false), nullptr);
    // The key is ignored at 0.9 seconds and obeyed at about 1.1.
    harness.seconds(0.9);
    harness.backKey();
    harness.frames(1);
    EXPECT_EQ(harness.sceneClass(), "CareView");
    harness.seconds(0.2);
    harness.backKey();
    harness.frames(1);
    EXPECT_EQ(harness.sceneClass(), "MainScreen");
    // One scene on the stack means that the room was left for good and doesn't wait beneath the
    // title.
    EXPECT_EQ(harness.stack().size(), 1u);
}

TEST(CareView, TheCareButtonOfTheFirstHomeVisitOpensTheHomeRoomAgain)
{
    Harness harness;
    harness.frames(1);
    // Set after the launch frame and before the room is entered, so the tap on the care button
    // starts from 0 and the change to 1 can be seen.
    LastView = 0;
    game::CareView* room = runCare(harness, false);
    ASSERT_NE(room, nullptr);
    harness.seconds(1.0);
    hudtest::tapButton(harness, room->getHud(), game::TAG_BUTTON_CARE);
    EXPECT_EQ(LastView, 1);
    // The room changes a moment after the tap, not on it, so the new one is looked up only after
    // this wait.
    harness.seconds(0.35);
    auto* next = harness.findFirst<game::CareView>();
    ASSERT_NE(next, nullptr);
    // A new room with a new bar, whose decay count starts again.
    EXPECT_EQ(next->getHud()->getDecaySeconds(), 0);
    // The new bar marks the home room: its care label flashes.
    harness.seconds(1.0);
    EXPECT_TRUE(hudtest::percentLabel(next->getHud(), game::TAG_BUTTON_CARE)->isVisible());
}

TEST(CareView, StrokingThePetRaisesTheCareMeterThroughTheRoomBar)
{
    Harness harness;
    game::CareView* room = runCare(harness, false);
    ASSERT_NE(room, nullptr);
    harness.seconds(1.5);
    const game::SkeletonAnimation* skeleton = room->getPet()->skeleton;
    // The body's box on the screen, from the skeleton's box in the pet layer.
    const engine::Rect box = skeleton->getBoundingBox();
    const engine::Node* layer = skeleton->getParent();
    const engine::Vec2 low = layer->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMinY()));
    const engine::Vec2 high = layer->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMaxY()));
    // The stroke keeps to the part between 15% and 90% of the body's height. For a body from
    // screen y 200 to 600 that is 260 to 560, a span of 300, well over the 160 that 200 layer
    // units become at a scale of 0.8.
    const float bottom = low.y + (high.y - low.y) * 0.15f;
    const float top = low.y + (high.y - low.y) * 0.9f;
    ASSERT_GT(top - bottom, 200.0f * 0.8f) << "room enough for a stroke on the squeezed pet";

    harness.tap(700.0f, 600.0f); // a first touch end, off the pet, lets the next touch stroke
    harness.frames(1);
    // Read after the preliminary tap, so the comparison below covers the stroke alone.
    const float before = harness.getFloat("View112");
    harness.down(low.x, bottom);
    harness.frames(1);
    for (int frame = 0; frame < 180; ++frame)
    {
        // Up and down along the body, each pass longer than the stroke rule's 200.
        const float t = static_cast<float>(frame % 60) / 59.0f;
        // Three passes of 60 frames: up, down, up. Dividing by 59 makes frame 59 end exactly at
        // the top, where frame 60 starts the way down, so the finger never jumps between passes.
        const float along = (frame / 60) % 2 == 0 ? t : 1.0f - t;
        harness.move(low.x, bottom + (top - bottom) * along);
        harness.frames(1);
    }
    EXPECT_TRUE(isPetContinue);
    EXPECT_GT(harness.getFloat("View112"), before);
    harness.up(low.x, bottom);
    // The flag holds while the finger strokes and is checked again two frames after its release.
    harness.frames(2);
    EXPECT_FALSE(isPetContinue);
}
