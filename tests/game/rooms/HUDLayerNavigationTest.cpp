/*
 * Drives the bar by touch and key and checks which scene, sound, log line and global flag come
 * out. Most tests start from readyBar, tap a button and follow the result through the harness
 * records and the scene stack. Rooms replace the current scene after a short delay, the mini game
 * chooser is pushed on top, and the home button acts on touch down. RoomScenes decides whether a
 * destination can be opened, so the expectations branch on whether its entry has a create
 * function.
 */
#include "HudFixtures.h"

#include "platform/AudioEngine.h"
#include "rooms/RoomScenes.h"

#include <gtest/gtest.h>

using hudtest::button;
using hudtest::countOf;
using hudtest::glow;
using hudtest::onScreen;
using hudtest::runBar;
using hudtest::tapButton;
using testsupport::Harness;

namespace {

/// A bar whose buttons have popped in, in a room opened with `lastView`.
game::HUDLayer* readyBar(Harness& harness, int lastView)
{
    // A null bar is handed on unchanged, which is why callers assert on the result before they use
    // it.
    game::HUDLayer* hud = runBar(harness, lastView);
    harness.seconds(hudtest::kPopInSeconds);
    // Drops what was recorded during the build and the pop-in, so later counts hold only what the
    // tap caused.
    harness.clearRecords();
    return hud;
}

/// Down at the button's centre, up `distance` points to the right of it.
void tapWithSlide(Harness& harness, game::HUDLayer* hud, int tag, float distance)
{
    // Node positions have to be turned into screen positions first, as the harness takes its
    // touches there.
    const engine::Vec2 from = onScreen(button(hud, tag)->getPosition());
    harness.down(from.x, from.y);
    // A frame follows down, move and up alike, so the three arrive as separate steps of one touch.
    harness.frames(1);
    harness.move(from.x + distance, from.y);
    harness.frames(1);
    harness.up(from.x + distance, from.y);
    harness.frames(1);
}

} // namespace

TEST(HUDLayerNavigation, EachRoomButtonOpensItsRoomOrPlaysItsPressUntilTheRoomExists)
{
    for (int tag = game::TAG_BUTTON_CARE; tag <= game::TAG_BUTTON_BED; ++tag)
    {
        const int room = hudtest::roomOf(tag);
        // An entry without a create function stands for a room that cannot be opened yet. Such a
        // tap still makes the press sound and animation but must leave LastView and the glow
        // alone.
        const game::RoomScenes::Entry entry = game::RoomScenes::room(room);
        SCOPED_TRACE(entry.name);
        Harness harness;
        // From the first home visit: no room chosen yet, so every room button works.
        game::HUDLayer* hud = readyBar(harness, 0);
        ASSERT_NE(hud, nullptr);
        // Starts the flag at the opposite of the value expected later, so the check after the tap
        // passes only if the tap wrote it: false for the bed, true for the others.
        isSleepingView = tag != game::TAG_BUTTON_BED;
        isKitchenView = true;
        tapButton(harness, hud, tag);

        EXPECT_EQ(countOf(harness.playedEffects(), "Other button.mp3"), 1);
        EXPECT_GT(button(hud, tag)->getNumberOfRunningActions(), 0u);
        if (entry.create == nullptr)
        {
            EXPECT_EQ(harness.logged(entry.name + " is not in the game yet"), 1);
            EXPECT_EQ(LastView, 0);
            EXPECT_EQ(glow(hud)->getPosition(), hud->button_care->getPosition());
            harness.seconds(1.0);
            EXPECT_EQ(harness.sceneClass(), "BarRoom");
            continue;
        }
        EXPECT_EQ(LastView, room);
        EXPECT_EQ(isSleepingView, tag == game::TAG_BUTTON_BED);
        EXPECT_EQ(glow(hud)->getPosition(), button(hud, tag)->getPosition());
        EXPECT_EQ(countOf(harness.hostMethods(), "stopListnening"), 1);
        // The scene changes between 0.25 s and 0.35 s after the tap, while LastView, the glow and
        // the host call have changed already.
        harness.seconds(0.25);
        EXPECT_EQ(harness.sceneClass(), "BarRoom");
        harness.seconds(0.1);
        EXPECT_EQ(harness.sceneClass(), entry.name);
        // The bar clears it; only the kitchen's own entry sets it again.
        EXPECT_EQ(isKitchenView, entry.name == "KitchenView");
    }
}

TEST(HUDLayerNavigation, TheOpenRoomsButtonDoesNothing)
{
    Harness harness;
    // View 3 is the kitchen, so its own button must neither click nor start an action.
    game::HUDLayer* hud = readyBar(harness, 3);
    ASSERT_NE(hud, nullptr);
    tapButton(harness, hud, game::TAG_BUTTON_KITCHEN);
    EXPECT_TRUE(harness.playedEffects().empty());
    EXPECT_EQ(button(hud, game::TAG_BUTTON_KITCHEN)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(LastView, 3);
}

TEST(HUDLayerNavigation, AButtonIsInertWhileItPopsIn)
{
    Harness harness;
    game::HUDLayer* hud = runBar(harness, 0);
    ASSERT_NE(hud, nullptr);
    // At 0.4 s the pop-in of 0.7 s is still running.
    harness.seconds(0.4);
    harness.clearRecords();
    tapButton(harness, hud, game::TAG_BUTTON_KITCHEN);
    EXPECT_TRUE(harness.playedEffects().empty());
}

TEST(HUDLayerNavigation, ATouchThatMovesMoreThanTenPointsIsNoTap)
{
    Harness harness;
    game::HUDLayer* hud = readyBar(harness, 0);
    ASSERT_NE(hud, nullptr);
    // The limit itself still counts as a tap: 10.5 points are refused and 10.0 accepted. The
    // refused touch goes first because it leaves the bar unchanged for the second one.
    tapWithSlide(harness, hud, game::TAG_BUTTON_KITCHEN, 10.5f);
    EXPECT_TRUE(harness.playedEffects().empty());
    tapWithSlide(harness, hud, game::TAG_BUTTON_KITCHEN, 10.0f);
    EXPECT_EQ(countOf(harness.playedEffects(), "Other button.mp3"), 1);
}

TEST(HUDLayerNavigation, TheMiniGameButtonWorksOnlyInTheHomeRoom)
{
    const game::RoomScenes::Entry chooser = game::RoomScenes::miniGameChooser();
    {
        // The two blocks end the first harness before the second starts, so the rooms do not share
        // records or a scene stack.
        Harness harness;
        game::HUDLayer* hud = readyBar(harness, 1);
        ASSERT_NE(hud, nullptr);
        tapButton(harness, hud, game::TAG_BUTTON_MINIGAME);
        EXPECT_EQ(countOf(harness.playedEffects(), "Other button.mp3"), 1);
        // LastView stays at 1 because the chooser is no room: it is pushed over the bar's scene,
        // which remains below it on the stack.
        EXPECT_EQ(LastView, 1);
        harness.frames(1);
        if (chooser.create == nullptr)
        {
            EXPECT_EQ(harness.logged(chooser.name + " is not in the game yet"), 1);
            EXPECT_EQ(harness.stack(), std::vector<std::string>({"BarRoom"}));
        }
        else
        {
            EXPECT_EQ(harness.stack(), std::vector<std::string>({"BarRoom", chooser.name}));
            EXPECT_EQ(countOf(harness.hostMethods(), "stopListnening"), 1);
        }
    }
    {
        Harness harness;
        game::HUDLayer* hud = readyBar(harness, 4);
        ASSERT_NE(hud, nullptr);
        tapButton(harness, hud, game::TAG_BUTTON_MINIGAME);
        EXPECT_TRUE(harness.playedEffects().empty());
        EXPECT_EQ(harness.logged(chooser.name), 0);
    }
}

TEST(HUDLayerNavigation, TheHomeButtonLeavesForTheTitleSceneOnTouchDown)
{
    Harness harness;
    game::HUDLayer* hud = readyBar(harness, 2);
    ASSERT_NE(hud, nullptr);
    // A long-lived effect is started by hand so that the test can see the home button stop it.
    const unsigned playing = engine::AudioEngine::getInstance().playEffect("Fall.mp3");
    const engine::Vec2 home = onScreen(hud->home_button->getPosition());
    harness.down(home.x, home.y);
    harness.frames(1);
    EXPECT_FALSE(engine::AudioEngine::getInstance().isEffectPlaying(playing));
    EXPECT_EQ(countOf(harness.playedEffects(), "Other button.mp3"), 1);
    EXPECT_EQ(harness.sceneClass(), "MainScreen");
    // A stack of one shows that the title scene replaced the room and was not pushed over it.
    EXPECT_EQ(harness.stack().size(), 1u);
    // The finger moving off and lifting changes nothing more.
    harness.move(home.x + 200.0f, home.y);
    harness.up(home.x + 200.0f, home.y);
    harness.frames(1);
    EXPECT_EQ(countOf(harness.playedEffects(), "Other button.mp3"), 1);
}

TEST(HUDLayerNavigation, TheBarHasNoBackKey)
{
    Harness harness;
    ASSERT_NE(readyBar(harness, 2), nullptr);
    // Waits a second first, so a back key that only becomes active some time after entry would be
    // noticed too.
    harness.seconds(1.0);
    harness.backKey();
    harness.frames(1);
    EXPECT_EQ(harness.sceneClass(), "BarRoom");
}
