/*
 * Checks the behaviour shared by the game's screens: creation, entry calls, the delayed back key
 * and vocal, touch coordinates, and the input lock. Small probe screens count the callbacks they
 * receive, while the harness advances time and injects taps and keys. Most timing checks sample
 * just before and just after a limit. The lock works through the Director's single event
 * dispatcher, so several tests look at what happens to that shared switch when scenes change.
 */
#include "Harness.h"
#include "ShellFixtures.h"
#include "core/Screen.h"
#include "input/EventDispatcher.h"
#include "scene/Director.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

using shelltest::LockingScreen;
using shelltest::ProbeScreen;
using testsupport::Harness;

namespace {

engine::EventDispatcher& dispatcher()
{
    return engine::Director::getInstance().getEventDispatcher();
}

/// Switches only its own touch listener.
class OwnListenerScreen : public game::Screen<OwnListenerScreen>
{
public:
    bool init() override
    {
        // The switch form is chosen before the base init runs, so that init already sees it.
        setInputSwitch(InputSwitch::OwnTouchListener);
        return ScreenLayer::init();
    }
    bool onTouchesBegan(engine::Touch*, engine::Event*) override
    {
        ++touches;
        return true;
    }

    int touches = 0;
};

/// The loading scene's form: the key listener made in init and switched off until EnabledKeyBack.
class KeyListenerScreen : public game::Screen<KeyListenerScreen>
{
public:
    bool init() override
    {
        if (!beginEntry())
            return false;
        createKeyListener();
        finishEntry();
        return true;
    }

    int backKeys = 0;

protected:
    void onBackKey() override { ++backKeys; }
};

} // namespace

TEST(ScreenLayer, CreateSceneHoldsTheLayerAloneAndTheLayerNamesItsClass)
{
    Harness harness;
    engine::Scene* scene = ProbeScreen::createScene();
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    const engine::Node* layer = scene->getChildren().front();
    EXPECT_EQ(layer->getLocalZOrder(), 0);
    EXPECT_EQ(layer->getDescription(), "ProbeScreen");
}

// A failed init makes create return null, but createScene still returns a scene, only without
// children. Callers can't take a non-null scene as proof that the layer was made.
TEST(ScreenLayer, AFailingInitGivesNoLayerAndAnEmptyScene)
{
    Harness harness;
    EXPECT_EQ(shelltest::FailingScreen::create(), nullptr);
    EXPECT_EQ(shelltest::FailingScreen::createScene()->getChildrenCount(), 0u);
}

TEST(ScreenLayer, EntrySendsOneScreenViewAndHidesThePromotion)
{
    Harness harness;
    harness.frames(1);
    // The first frame's own host calls are dropped here, so only those caused by the new screen
    // are compared. No frame runs after replaceScene, so the three calls must already have been
    // made by then.
    harness.clearRecords();
    engine::Director::getInstance().replaceScene(ProbeScreen::createScene());
    shelltest::expectCalls(
        harness.host(),
        {{"PlatformAnalytics", "sendScreen", "(Ljava/lang/String;)V", {std::string("Tovili : ProbeScreen")}},
         {"PlatformActivity", "mainScreenFalse", "()Lorg/tovili/PlatformActivity;", {}},
         {"PlatformActivity", "hideMore", "()Lorg/tovili/PlatformActivity;", {}}});
}

// The samples fall at 0.9 and 1.1 seconds, either side of the one-second limit. The early key
// press is lost, not kept for later: the count is 2 after two further presses.
TEST(ScreenLayer, BackKeyWorksFromTheEndOfTheFirstSecondAndOnlyForCodeSix)
{
    Harness harness;
    ProbeScreen* probe = shelltest::runScreen<ProbeScreen>(harness);
    ASSERT_NE(probe, nullptr);
    harness.seconds(0.9);
    harness.backKey();
    EXPECT_EQ(probe->backKeys, 0);

    harness.seconds(0.2);
    harness.backKey();
    harness.backKey();
    EXPECT_EQ(probe->backKeys, 2);
    harness.key(7);
    harness.key(59);
    EXPECT_EQ(probe->backKeys, 2);
}

TEST(ScreenLayer, StartVocalRunsOnceAfterOneSecond)
{
    Harness harness;
    ProbeScreen* probe = shelltest::runScreen<ProbeScreen>(harness);
    ASSERT_NE(probe, nullptr);
    harness.seconds(0.9);
    EXPECT_EQ(probe->vocals, 0);
    harness.seconds(0.2);
    EXPECT_EQ(probe->vocals, 1);
    harness.seconds(3.0);
    EXPECT_EQ(probe->vocals, 1);
}

// The layer is scaled to 0.8 vertically, so a screen position and a layer position differ. The
// helper works out the screen point for layer point (100, 300), and the probe must get that layer
// point back.
TEST(ScreenLayer, TouchesArriveInTheSqueezedLayersSpace)
{
    Harness harness;
    ProbeScreen* probe = shelltest::runScreen<ProbeScreen>(harness);
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->getScaleY(), 0.8f);
    const engine::Vec2 screen = shelltest::screenPointOfSqueezedLayer(100.0f, 300.0f);
    harness.tap(screen.x, screen.y);
    ASSERT_EQ(probe->began.size(), 1u);
    ASSERT_EQ(probe->ended.size(), 1u);
    EXPECT_NEAR(probe->began[0].x, 100.0f, 1e-3);
    EXPECT_NEAR(probe->began[0].y, 300.0f, 1e-3);
    EXPECT_NEAR(probe->ended[0].y, 300.0f, 1e-3);
}

TEST(ScreenLayer, TapSoundPlaysTheClickOnce)
{
    Harness harness;
    ProbeScreen* probe = shelltest::runScreen<ProbeScreen>(harness);
    ASSERT_NE(probe, nullptr);
    // Starting the screen may record audio of its own, so the records are cleared to leave only
    // the click.
    harness.clearRecords();
    probe->Tap_Sound();
    const auto audio = harness.events("audio");
    ASSERT_EQ(audio.size(), 1u);
    EXPECT_EQ(audio[0]["op"], "playEffect");
    EXPECT_EQ(audio[0]["file"], "Other button.mp3");
    EXPECT_EQ(audio[0]["loop"], false);
    EXPECT_EQ(audio[0]["pitch"], 1.0);
    EXPECT_EQ(audio[0]["pan"], 0.0);
    EXPECT_EQ(audio[0]["gain"], 1.0);
}

TEST(ScreenLayer, AnInputLockStopsTouchesAndTheBackKeyUntilItEnds)
{
    Harness harness;
    harness.frames(1);
    engine::Director::getInstance().replaceScene(LockingScreen::createScene());
    harness.frames(1);
    auto* locking = harness.findFirst<LockingScreen>();
    ASSERT_NE(locking, nullptr);

    // A probe layer on top of the locked screen tells what gets through.
    ProbeScreen* probe = ProbeScreen::create();
    harness.runningScene()->addChild(probe, 1);
    // After 1.5 seconds the probe's own one-second delay for the back key is over, so only the
    // lock can be holding the key back. A further 0.6 seconds takes the time past the end of the
    // lock.
    harness.seconds(1.5);
    harness.tap(300.0f, 500.0f);
    harness.backKey();
    EXPECT_TRUE(probe->began.empty());
    EXPECT_EQ(probe->backKeys, 0);
    EXPECT_TRUE(locking->holdsInputLock());

    harness.seconds(0.6);
    harness.tap(300.0f, 500.0f);
    harness.backKey();
    EXPECT_EQ(probe->began.size(), 1u);
    EXPECT_EQ(probe->backKeys, 1);
    EXPECT_FALSE(locking->holdsInputLock());
}

// The locked screen is replaced after 0.3 seconds, before its own timer would turn input on again.
// Leaving must then release the dispatcher, or the next screen would get no input; the log records
// that it happened.
TEST(ScreenLayer, ALockEndsWhenItsLayerLeavesBeforeItsTouchEnable)
{
    Harness harness;
    harness.frames(1);
    engine::Director::getInstance().replaceScene(LockingScreen::createScene());
    harness.seconds(0.3);
    EXPECT_FALSE(dispatcher().isEnabled());

    engine::Director::getInstance().replaceScene(ProbeScreen::createScene());
    harness.frames(1);
    EXPECT_TRUE(dispatcher().isEnabled());
    EXPECT_EQ(harness.logged("LockingScreen left with input off"), 1);

    ProbeScreen* probe = harness.findFirst<ProbeScreen>();
    ASSERT_NE(probe, nullptr);
    harness.tap(300.0f, 500.0f);
    harness.seconds(1.1);
    harness.backKey();
    EXPECT_EQ(probe->began.size(), 1u);
    EXPECT_EQ(probe->backKeys, 1);
}

// The first lock is about 0.3 seconds older than the second. Input still being off 0.1 seconds
// before the second lock ends shows that neither the first screen's exit nor its timer has
// released it.
TEST(ScreenLayer, TheIncomingScreensOwnLockSurvivesTheOutgoingLocksEnd)
{
    Harness harness;
    harness.frames(1);
    engine::Director::getInstance().replaceScene(LockingScreen::createScene());
    harness.seconds(0.3);

    engine::Director::getInstance().replaceScene(LockingScreen::createScene());
    harness.frames(1);
    EXPECT_FALSE(dispatcher().isEnabled());
    harness.seconds(LockingScreen::kLockSeconds - 0.1);
    EXPECT_FALSE(dispatcher().isEnabled());
    harness.seconds(0.2);
    EXPECT_TRUE(dispatcher().isEnabled());
}

TEST(ScreenLayer, ASceneCoveringALockedSceneTakesInput)
{
    Harness harness;
    harness.frames(1);
    engine::Director::getInstance().replaceScene(LockingScreen::createScene());
    harness.seconds(0.3);
    // Pushing keeps the locked scene on the stack, unlike the replacements above, and the tap
    // comes after one frame, well before the lock would have run out.
    engine::Director::getInstance().pushScene(ProbeScreen::createScene());
    harness.frames(1);
    ProbeScreen* probe = harness.findFirst<ProbeScreen>();
    ASSERT_NE(probe, nullptr);
    harness.tap(300.0f, 500.0f);
    EXPECT_EQ(probe->began.size(), 1u);
}

// In this form Touch_Disable silences the screen's own listener and leaves the shared dispatcher
// on, so other listeners are not cut off.
TEST(ScreenLayer, TheOwnListenerFormLeavesTheDispatcherOn)
{
    Harness harness;
    auto* own = shelltest::runScreen<OwnListenerScreen>(harness);
    ASSERT_NE(own, nullptr);
    own->Touch_Disable();
    EXPECT_TRUE(dispatcher().isEnabled());
    harness.tap(300.0f, 500.0f);
    EXPECT_EQ(own->touches, 0);
    own->Touch_Enable();
    harness.tap(300.0f, 500.0f);
    EXPECT_EQ(own->touches, 1);
}

// The first press comes before the one-second delay is over and does nothing, although the
// listener already exists. DisabledKeyBack later switches it off again.
TEST(ScreenLayer, AKeyListenerMadeInInitStaysOffUntilEnabledKeyBack)
{
    Harness harness;
    auto* screen = shelltest::runScreen<KeyListenerScreen>(harness);
    ASSERT_NE(screen, nullptr);
    harness.backKey();
    EXPECT_EQ(screen->backKeys, 0);
    harness.seconds(1.1);
    harness.backKey();
    EXPECT_EQ(screen->backKeys, 1);
    screen->DisabledKeyBack();
    harness.backKey();
    EXPECT_EQ(screen->backKeys, 1);
}
