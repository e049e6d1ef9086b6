/*
 * Plays the title scene from launch on a simulated clock, tapping layer points and pressing keys,
 * then compares recorded audio, host calls, stored settings, nodes and the scene stack with what
 * is expected. Every test case builds its own Harness, so time starts at zero and nothing carries
 * over from one case to the next. Input is locked for the first four seconds, so a test that taps
 * has to run the clock past that first. Many waits come in pairs, one ending just short of a
 * deadline and one just past it, which pins the moment without depending on an exact frame.
 */
#include "shell/MainScreen.h"
#include "Harness.h"
#include "SceneFixtures.h"
#include "core/GameGlobals.h"
#include "input/EventDispatcher.h"
#include "render/Image.h"
#include "render/ParticleSystemQuad.h"
#include "skeleton/Slot.h"
#include "toolkit/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using scenetest::count;
using scenetest::tapLayer;
using testsupport::Harness;

namespace {

// Layer points: the middle of the pet's rectangle, the title's rectangle, and the two buttons where they
// come to rest (the top row lifted by 2.9 × 44).
constexpr float kPetX = 384.0f;
constexpr float kPetY = 400.0f;
constexpr float kTitleX = 300.0f;
constexpr float kTitleY = 800.0f;
constexpr float kButtonX = 45.0f;
// This comes to 1107.6, and the share button's height to 1022.6. Both are heights after the lift,
// so a tap at the unlifted 980 or 895 would not hit the middle of a button.
constexpr float kSoundY = 980.0f + 127.6f;
constexpr float kShareY = 895.0f + 127.6f;

// Searches the scene afresh on each call. Apart from the launch test, callers use the result
// without a null check, so the title scene must still be there; fetch it again after a scene
// change instead of keeping the pointer.
game::MainScreen* title(const Harness& harness)
{
    return harness.findFirst<game::MainScreen>();
}

/// The title scene with its first four seconds of locked input behind it.
void pastTheLock(Harness& harness)
{
    // The extra 0.1 s clears the four-second limit and still leaves 0.9 s before the buttons'
    // first idle bump at 5.0 s, during which they would ignore a press.
    harness.seconds(4.1);
}

// Returns copies in recorded order, so a result stays usable after clearRecords. An event without
// an "op" entry falls back to an empty string and is skipped.
std::vector<nlohmann::json> audio(const Harness& harness, const std::string& op)
{
    std::vector<nlohmann::json> result;
    for (const nlohmann::json& event : harness.events("audio"))
        if (event.value("op", "") == op)
            result.push_back(event);
    return result;
}

// A missing slot gives -1, which equals neither the 0 of a hidden slot nor the 1 of a shown one,
// so a misspelt slot name fails both kinds of check.
float slotAlpha(const game::SkeletonAnimation* doll, const std::string& name)
{
    const engine::Slot* slot = doll->findSlot(name);
    return slot != nullptr ? slot->getColor().a : -1.0f;
}

} // namespace

TEST(MainScreen, TheLaunchRunsItWithTheStageInPlaceAndTheLayerSqueezed)
{
    Harness harness;
    harness.seconds(2.0);
    ASSERT_EQ(harness.stack(), std::vector<std::string>({"MainScreen"}));
    game::MainScreen* screen = title(harness);
    ASSERT_NE(screen, nullptr);
    EXPECT_FLOAT_EQ(screen->getScaleY(), 0.8f);
    EXPECT_TRUE(isMainScreen);
    EXPECT_EQ(LastView, 0);

    // A failed ASSERT inside a lambda leaves only the lambda. That is enough to avoid using a null
    // node here, while the remaining positions are still checked.
    const auto at = [](const engine::Node* node, float x, float y) {
        ASSERT_NE(node, nullptr);
        EXPECT_NEAR(node->getPositionX(), x, 1e-3);
        EXPECT_NEAR(node->getPositionY(), y, 1e-3);
    };
    at(screen->getSoundButton(), kButtonX, kSoundY);
    at(screen->getShareButton(), kButtonX, kShareY);
    at(screen->getTitle(), 390.0f, 860.0f);
    at(screen->getDoll(), 384.0f, 160.0f);
    EXPECT_FLOAT_EQ(screen->getDoll()->getScaleX(), 0.6f);
    EXPECT_FLOAT_EQ(screen->getSoundButton()->getScaleX(), 0.7f);

    std::vector<engine::Vec2> speakers;
    // The speakers are recognised by their anchor height alone. Another node given exactly 0.35
    // would break the count of two below, and the indexed checks rely on the left speaker being
    // found first.
    for (engine::Node* node : harness.findAll([](engine::Node* n) { return n->getAnchorPoint().y == 0.35f; }))
        speakers.push_back(node->getPosition());
    ASSERT_EQ(speakers.size(), 2u);
    EXPECT_NEAR(speakers[0].x, 110.0f, 1e-3);
    EXPECT_NEAR(speakers[1].x, 655.0f, 1e-3);
    EXPECT_NEAR(speakers[0].y, 350.0f, 1e-3);
}

TEST(MainScreen, NothingReactsDuringTheFirstFourSecondsThenThePetLeadsToTheLoadingSceneAndTheHomeRoom)
{
    Harness harness;
    // Still inside the lock: neither the pet tap nor the back key may leave a trace, even after
    // one more frame.
    harness.seconds(3.8);
    tapLayer(harness, kPetX, kPetY);
    harness.backKey();
    harness.frames(1);
    EXPECT_EQ(count(harness.playedEffects(), "particle 1.mp3"), 0);
    EXPECT_EQ(count(harness.hostMethods(), "getInstance"), 0);

    // Brings the clock to just over 4.1 s, so the same tap at the same point now counts.
    harness.seconds(0.3);
    tapLayer(harness, kPetX, kPetY);
    EXPECT_EQ(count(harness.playedEffects(), "particle 1.mp3"), 1);
    const auto* sparkle = harness.findFirst<engine::ParticleSystemQuad>();
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->getLocalZOrder(), 500);
    // The sparkle sits in the middle of the 768 by 1024 canvas, not at the tapped point (384,
    // 400).
    EXPECT_EQ(sparkle->getPosition(), engine::Vec2(384.0f, 512.0f));
    // Input is switched off for the whole game until the next scene is up. The check after the
    // scene change matters as much as this one: if input stayed off, no later scene would receive
    // a tap.
    EXPECT_FALSE(engine::Director::getInstance().getEventDispatcher().isEnabled());

    // 0.95 s after the tap the title is still showing, and at 1.05 s it has gone, which puts the
    // change at one second.
    harness.seconds(0.95);
    EXPECT_EQ(harness.sceneClass(), "MainScreen");
    harness.seconds(0.1);
    EXPECT_EQ(harness.sceneClass(), "LoadingScreen");
    EXPECT_TRUE(engine::Director::getInstance().getEventDispatcher().isEnabled());
    EXPECT_EQ(count(harness.hostMethods(), "askpermission"), 1);
    EXPECT_FALSE(audio(harness, "stopMusic").empty());

    // Counted from the tap, this is 3.95 s, and the next wait ends at 4.15 s. The way from pet to
    // room therefore takes about four seconds, which is why other tests allow 4.2 s for it.
    harness.seconds(2.9);
    EXPECT_EQ(harness.sceneClass(), "LoadingScreen");
    harness.seconds(0.2);
    EXPECT_EQ(harness.stack(), std::vector<std::string>({"CareView"}));
}

TEST(MainScreen, ThePetRectangleIncludesItsEdges)
{
    struct Case
    {
        float x;
        float y;
        bool pet;
    };
    // The rectangle spans x 230 to 530 and y 150 to 650. The first and third cases are opposite
    // corners, and the others lie one unit beyond each side in turn. The point (384, 651) is
    // already inside the title's rectangle, so that tap goes to the title and the scene still
    // stays.
    const Case cases[] = {{530, 650, true},  {531, 650, false}, {230, 150, true},
                          {229, 150, false}, {384, 651, false}, {384, 149, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        // A hit leaves the title scene, so each point needs a launch of its own.
        Harness harness;
        pastTheLock(harness);
        tapLayer(harness, c.x, c.y);
        EXPECT_EQ(count(harness.playedEffects(), "particle 1.mp3"), c.pet ? 1 : 0);
        harness.seconds(1.1);
        EXPECT_EQ(harness.sceneClass(), c.pet ? "LoadingScreen" : "MainScreen");
    }
}

TEST(MainScreen, TheTitleRectangleExcludesItsEdges)
{
    struct Case
    {
        float x;
        float y;
        bool title;
    };
    // The title takes x strictly between 100 and 450 and y strictly between 650 and 940. The point
    // (300, 650) is on the pet's top edge, which does count, so that tap belongs to the pet: no
    // title sound, and the scene is not busy straight after it.
    const Case cases[] = {{100, 800, false}, {450, 800, false}, {300, 650, false},
                          {300, 940, false}, {101, 651, true},  {449, 939, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        Harness harness;
        pastTheLock(harness);
        tapLayer(harness, c.x, c.y);
        EXPECT_EQ(title(harness)->isBusy(), c.title);
        EXPECT_EQ(count(harness.playedEffects(), "Other button.mp3"), c.title ? 1 : 0);
    }
}

TEST(MainScreen, ATitleTapSpeaksTheTitleForTwoAndAHalfSecondsAndKeepsTheSceneBusyForThreeAndAHalf)
{
    Harness harness;
    pastTheLock(harness);
    harness.clearRecords();
    tapLayer(harness, kTitleX, kTitleY);
    EXPECT_EQ(harness.playedEffects(), std::vector<std::string>({"Other button.mp3"}));

    // By now the spoken title has followed the button sound, so two effects are on record and the
    // voice is the second.
    harness.seconds(0.55);
    const auto played = audio(harness, "playEffect");
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1]["file"], "Tovili.mp3");
    // The id ties the later stop to this voice; stopping the button sound instead would not
    // satisfy the check.
    const unsigned voice = played[1]["id"];
    // The clock is 2.95 s after the tap, with the voice still running. The next wait ends at 3.1
    // s, when it must have been stopped exactly once.
    harness.seconds(2.4);
    EXPECT_TRUE(audio(harness, "stopEffect").empty());
    harness.seconds(0.15);
    const auto stopped = audio(harness, "stopEffect");
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0]["id"], voice);

    // Busy until 3.5 s after the tap: the pet takes no tap.
    EXPECT_TRUE(title(harness)->isBusy());
    tapLayer(harness, kPetX, kPetY);
    // Ends 4.2 s after the title tap. Had the pet tap at 3.1 s been accepted, its one-second
    // change of scene would be over by now, so staying on the title shows it was dropped and not
    // merely delayed.
    harness.seconds(1.1);
    EXPECT_EQ(count(harness.playedEffects(), "particle 1.mp3"), 0);
    EXPECT_EQ(harness.sceneClass(), "MainScreen");

    EXPECT_FALSE(title(harness)->isBusy());
    tapLayer(harness, kPetX, kPetY);
    EXPECT_EQ(count(harness.playedEffects(), "particle 1.mp3"), 1);
}

TEST(MainScreen, TheSoundSwitchTurnsTheMusicOffAndOnAndStoresIt)
{
    Harness harness;
    pastTheLock(harness);
    EXPECT_TRUE(harness.getBool("SoundCheck"));
    // Drops what the launch recorded, including the start of the music, so the counts below belong
    // to the switch alone.
    harness.clearRecords();

    tapLayer(harness, kButtonX, kSoundY);
    EXPECT_EQ(music, 0);
    EXPECT_FALSE(harness.getBool("SoundCheck"));
    EXPECT_TRUE(scenetest::shows(title(harness)->getSoundButton(), "SettingSoundOff.png"));
    EXPECT_EQ(audio(harness, "stopMusic").size(), 1u);
    ASSERT_EQ(audio(harness, "musicVolume").size(), 1u);
    EXPECT_EQ(audio(harness, "musicVolume")[0]["value"], 0.0);
    EXPECT_EQ(harness.playedEffects(), std::vector<std::string>({"Other button.mp3"}));

    // The second press falls at about 4.5 s, still ahead of the idle bump at 5.0 s.
    harness.seconds(0.4);
    harness.clearRecords();
    tapLayer(harness, kButtonX, kSoundY);
    EXPECT_EQ(music, 1);
    EXPECT_TRUE(harness.getBool("SoundCheck"));
    EXPECT_TRUE(scenetest::shows(title(harness)->getSoundButton(), "SettingSoundOn.png"));
    const auto started = audio(harness, "playMusic");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["file"], "main screen.mp3");
    EXPECT_EQ(started[0]["loop"], true);
    // Only the last volume event is compared, so earlier ones in the same press are allowed as
    // long as the music ends at full volume.
    EXPECT_EQ(audio(harness, "musicVolume").back()["value"], 1.0);
}

TEST(MainScreen, ButtonsIgnorePressesDuringTheirIdleBump)
{
    Harness harness;
    harness.seconds(5.2); // the first bump runs from 5.0 s to 5.9 s
    tapLayer(harness, kButtonX, kSoundY);
    EXPECT_EQ(music, 1);
    EXPECT_EQ(count(harness.playedEffects(), "Other button.mp3"), 0);

    // Moves to 6.0 s, just past the end of the bump. The same press now works, which shows the
    // earlier one was refused because of the bump and not because it missed the button.
    harness.seconds(0.8);
    tapLayer(harness, kButtonX, kSoundY);
    EXPECT_EQ(music, 0);
}

TEST(MainScreen, SoundOffSurvivesATripToARoomAndBack)
{
    Harness harness;
    pastTheLock(harness);
    tapLayer(harness, kButtonX, kSoundY);
    harness.seconds(0.4);
    tapLayer(harness, kPetX, kPetY);
    harness.seconds(4.2);
    ASSERT_EQ(harness.sceneClass(), "CareView");

    harness.clearRecords();
    // Builds a second title scene in the same session, so the switch has to take its picture from
    // what the first one left behind.
    game::MainScreen* again = scenetest::runScene<game::MainScreen>(harness);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(scenetest::shows(again->getSoundButton(), "SettingSoundOff.png"));
    EXPECT_FALSE(harness.getBool("SoundCheck"));
    // Passes the one-second mark where voice and music normally start. The voice still plays with
    // the switch off, because the switch governs the music only.
    harness.seconds(1.1);
    EXPECT_EQ(count(harness.playedEffects(), "Tovili.mp3"), 1);
    EXPECT_TRUE(audio(harness, "playMusic").empty());
}

TEST(MainScreen, TheSpokenTitleAndTheMusicStartAfterOneSecond)
{
    Harness harness;
    harness.seconds(0.9);
    EXPECT_TRUE(audio(harness, "playMusic").empty());
    harness.seconds(0.2);
    EXPECT_EQ(count(harness.playedEffects(), "Tovili.mp3"), 1);
    const auto started = audio(harness, "playMusic");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["file"], "main screen.mp3");
}

TEST(MainScreen, TheBackKeyAsksTheHostForItsExitDialog)
{
    Harness harness;
    pastTheLock(harness);
    // Some other key first, to show that the dialog is tied to the back key and not to key events
    // in general.
    harness.key(7);
    EXPECT_EQ(count(harness.hostMethods(), "getInstance"), 0);
    harness.backKey();
    EXPECT_EQ(count(harness.hostMethods(), "getInstance"), 1);
    EXPECT_EQ(harness.sceneClass(), "MainScreen");
}

TEST(MainScreen, ThePetWearsTheStoredDressAndNoDirt)
{
    struct Case
    {
        int dress;
        const char* shown;
    };
    // Dress 0 and dress 1 both show the plain "Body" slot; from the cases here, only 3 has a
    // numbered slot of its own.
    for (const Case& c : {Case{0, "Body"}, Case{1, "Body"}, Case{3, "Body_3"}})
    {
        SCOPED_TRACE(c.dress);
        Harness harness;
        // The outfit has to be stored before the scene is built below, since the slots are checked
        // without any further step.
        harness.setInt("DressupDress", c.dress);
        harness.setInt("DressupShoes", 2);
        game::MainScreen* screen = scenetest::runScene<game::MainScreen>(harness);
        ASSERT_NE(screen, nullptr);
        const game::SkeletonAnimation* doll = screen->getDoll();
        EXPECT_EQ(slotAlpha(doll, c.shown), 1.0f);
        for (const char* hidden : {"Body_2", "Dirt_Body", "L_Shoes_1", "Object/1"})
            EXPECT_EQ(slotAlpha(doll, hidden), 0.0f) << hidden;
        EXPECT_EQ(slotAlpha(doll, "L_Shoes_2"), 1.0f);
        EXPECT_EQ(slotAlpha(doll, "R_Socks_1"), 1.0f);
        // For dress 0 and 1 "Body" is the slot that must be visible, so it can only be expected
        // hidden above 1.
        if (c.dress > 1)
        {
            EXPECT_EQ(slotAlpha(doll, "Body"), 0.0f);
        }
    }
}

TEST(MainScreen, ThePetDancesOnWithoutPause)
{
    Harness harness;
    harness.frames(1);
    const game::SkeletonAnimation* doll = title(harness)->getDoll();
    // A track-1 dance leaves track 0 empty for one frame; the next frame picks a track-0 dance.
    int emptyInARow = 0;
    // Steps 1200 frames one at a time, because a longer step could jump over a gap. The counter
    // returns to 0 whenever track 0 is filled, so single empty frames may recur but two in a row
    // fail.
    for (int frame = 0; frame < 20 * 60; ++frame)
    {
        harness.frames(1);
        emptyInARow = doll->getCurrent(0) == nullptr ? emptyInARow + 1 : 0;
        ASSERT_LE(emptyInARow, 1) << "frame " << frame;
    }
}

TEST(MainScreen, ShareSavesTheUnsqueezedLayerWithoutAlphaAndSharesIt)
{
    Harness harness;
    pastTheLock(harness);
    harness.clearRecords();
    tapLayer(harness, kButtonX, kShareY);
    EXPECT_EQ(count(harness.hostMethods(), "hideMore"), 1);
    EXPECT_EQ(count(harness.playedEffects(), "Other button.mp3"), 1);

    // The screenshot is taken one second after the press: nothing is shared at 0.95 s, and exactly
    // one share is made by 1.05 s.
    harness.seconds(0.95);
    EXPECT_EQ(count(harness.hostMethods(), "SaveImageAndroidJNI"), 0);
    harness.seconds(0.1);
    const auto shares = harness.host().getCallsTo("SaveImageAndroidJNI");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_TRUE(shares[0].args == std::vector<engine::HostArgument>({std::string("Image_Save.png")}));

    const std::string path = harness.writablePath() + "Image_Save.png";
    std::ifstream file(path, std::ios::binary);
    // The colour type is byte 25 of a PNG: 8 bytes of signature, 8 of chunk length and name, 4
    // each for width and height, then 1 for bit depth. Reading 26 bytes is just enough to reach
    // it.
    char header[26] = {};
    ASSERT_TRUE(file.read(header, sizeof header));
    EXPECT_EQ(header[25], 2) << "PNG colour type: RGB, no alpha";
    engine::Image* image = engine::Image::create();
    ASSERT_TRUE(image->initWithImageFile(path));
    EXPECT_EQ(image->getWidth(), 768);
    EXPECT_EQ(image->getHeight(), 1024);
    // Unsqueezed, the background reaches the top and bottom rows; squeezed, they would lie outside it.
    const engine::Color4B background(0x2E, 0x86, 0xC1, 255);
    // At scale 0.8 the 1024 rows would shrink to 819.2. Squeezed about the middle, that leaves
    // 102.4 bare rows at each end, and rows 40 and 1000 fall in those strips.
    for (int row : {40, 1000})
    {
        const engine::Color4B pixel = image->getPixel(384, row);
        EXPECT_NEAR(pixel.r, background.r, 8) << row;
        EXPECT_NEAR(pixel.g, background.g, 8) << row;
        EXPECT_NEAR(pixel.b, background.b, 8) << row;
    }

    // Drawing needs the layer unsqueezed and the buttons hidden, so both changes must be undone
    // afterwards or the player would be left with them.
    game::MainScreen* screen = title(harness);
    EXPECT_FLOAT_EQ(screen->getScaleY(), 0.8f);
    EXPECT_TRUE(screen->getSoundButton()->isVisible());
    EXPECT_TRUE(screen->getShareButton()->isVisible());

    // 1.95 s after the press the host's button is still hidden; by 2.05 s it has been asked for
    // again, once.
    harness.seconds(0.9);
    EXPECT_EQ(count(harness.hostMethods(), "showMore"), 0);
    harness.seconds(0.1);
    EXPECT_EQ(count(harness.hostMethods(), "showMore"), 1);
}

TEST(MainScreen, ShareHidesTheButtonsWhileItDraws)
{
    Harness harness;
    pastTheLock(harness);
    game::MainScreen* screen = title(harness);
    // Brought down into the canvas, where an unsqueezed screenshot would show them.
    screen->getSoundButton()->setPosition(250.0f, 100.0f);
    screen->getShareButton()->setPosition(520.0f, 100.0f);
    // Called directly, without the delay a press would bring, so the file is ready for reading on
    // the next lines.
    screen->ShareAction(0.0f);

    engine::Image* image = engine::Image::create();
    ASSERT_TRUE(image->initWithImageFile(harness.writablePath() + "Image_Save.png"));
    const engine::Color4B background(0x2E, 0x86, 0xC1, 255);
    for (int x : {250, 520})
    {
        // Image rows count down from the top while node heights count up from the bottom, so
        // height 100 is row 924.
        const engine::Color4B pixel = image->getPixel(x, 1024 - 100);
        EXPECT_NEAR(pixel.r, background.r, 8) << x;
        EXPECT_NEAR(pixel.b, background.b, 8) << x;
    }
}

TEST(MainScreen, ShareLocksInputForTwoSeconds)
{
    Harness harness;
    pastTheLock(harness);
    tapLayer(harness, kButtonX, kShareY);
    harness.seconds(1.5);
    tapLayer(harness, kButtonX, kSoundY);
    EXPECT_EQ(music, 1);
    // The second press comes 2.1 s after the share, or about 6.2 s into the scene, after both the
    // two-second lock and the first idle bump.
    harness.seconds(0.6);
    tapLayer(harness, kButtonX, kSoundY);
    EXPECT_EQ(music, 0);
}

TEST(MainScreen, AFailedSaveSharesNothing)
{
    Harness harness;
    // A folder where the screenshot would go: the file cannot be written.
    std::filesystem::create_directory(harness.writablePath() + "Image_Save.png");
    pastTheLock(harness);
    tapLayer(harness, kButtonX, kShareY);
    harness.seconds(1.1);
    EXPECT_EQ(count(harness.hostMethods(), "SaveImageAndroidJNI"), 0);
    EXPECT_EQ(harness.logged("Screenshot not saved: nothing shared"), 1);
    EXPECT_EQ(harness.sceneClass(), "MainScreen");
}

TEST(MainScreen, RunsOnWithoutItsAssets)
{
    // Declared before the harness and therefore destroyed after it, so the folder exists for as
    // long as the game uses it.
    testsupport::TempFolder empty;
    testsupport::HarnessOptions options;
    options.assets = empty.path();
    Harness harness(options);
    // Six seconds pass both the input lock and the first idle bump, so the taps below reach a
    // scene that would accept them with its assets present.
    harness.seconds(6.0);
    tapLayer(harness, kButtonX, kSoundY);
    tapLayer(harness, kPetX, kPetY);
    harness.seconds(4.2);
    EXPECT_EQ(harness.sceneClass(), "CareView");
}
