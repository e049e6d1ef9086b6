/*
 * Checks the thumbnail chooser from the outside: taps and keys go in through a Harness, and the
 * recorded host calls, sounds, scene stack and badge visibility are read back. Tests open the
 * chooser through openChooser, except the pop-in test, which must see the layer before it has
 * grown. A test that judges the effect of one press empties the records just before it, so whole
 * lists can be compared. Thumbnail and badge positions go to the harness as screen points without
 * conversion, which fits a layer that ends at scale 1.
 */
#include "rhymes/Rymes_level_Screen.h"
#include "RhymesFixtures.h"
#include "render/MenuItemImage.h"

#include <gtest/gtest.h>

using namespace rhymestest;
using game::Rymes_level_Screen;
using testsupport::Harness;

namespace {

// Time openChooser lets pass after the first frame. Taps aimed at the full-size positions depend
// on it, because the layer starts near scale 0.
constexpr float kPopInSeconds = 0.5f;

/// The chooser pushed over a scene standing for the room below, grown to full size.
Rymes_level_Screen* openChooser(Harness& harness)
{
    harness.frames(1);
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    harness.frames(1);
    // The plain scene stays underneath, so a stack of size 1 after closing means that the chooser
    // alone was popped.
    engine::Director::getInstance().pushScene(Rymes_level_Screen::createScene());
    harness.frames(1);
    auto* chooser = harness.findFirst<Rymes_level_Screen>();
    harness.seconds(kPopInSeconds);
    return chooser;
}

// Thumbnail menus of videos 1..5; the fourth badge sits 20 to the right of its thumbnail.
const engine::Vec2 kThumbs[] = {{225, 795}, {525, 795}, {375, 530}, {240, 255}, {550, 255}};
// Both tables are indexed by video number minus one, while the chooser's Badge_Items is indexed by
// the number itself: video 4 is kBadges[3] but Badge_Items[4].
const engine::Vec2 kBadges[] = {{225, 795}, {525, 795}, {375, 530}, {260, 255}, {550, 255}};

// File names taken from the first argument of each recorded download call, in call order. Clearing
// the records empties the list too.
std::vector<std::string> downloadsAsked(Harness& harness)
{
    std::vector<std::string> files;
    for (const auto& call : harness.host().getCallsTo("downloadVideoFromURL"))
        files.push_back(std::get<std::string>(call.args.at(0)));
    return files;
}

} // namespace

// The flag is stored as true beforehand, so reading false afterwards shows that opening the
// chooser resets it. The host calls are compared as a whole list, so an extra call or another
// order fails.
TEST(Rymes_level_Screen, StartsWithEveryBadgeAndTellsTheHostNothingButItsAdvertisement)
{
    Harness harness;
    harness.setBool("isRhymesView", true);
    harness.clearRecords();
    Rymes_level_Screen* chooser = openChooser(harness);
    ASSERT_NE(chooser, nullptr);
    EXPECT_FALSE(harness.getBool("isRhymesView"));
    EXPECT_EQ(harness.hostMethods(), std::vector<std::string>({"hideMore", "showInterstitialAd"}));
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(chooser->Badge_Items[n]->isVisible()) << n;
}

// Ten presses on one chooser, two for each video. No video is ever delivered, so each press finds
// it still missing and the chooser stays in front; video 1, for example, is pressed at (225, 795)
// and at (125, 795).
TEST(Rymes_level_Screen, APressOnAMissingVideosThumbnailOrBadgeAsksTheHostForIt)
{
    Harness harness;
    ASSERT_NE(openChooser(harness), nullptr);
    for (int n = 1; n <= 5; ++n)
    {
        // The badge's middle, and the thumbnail's left end, which the badge does not cover.
        for (const engine::Vec2 point : {kBadges[n - 1], kThumbs[n - 1] + engine::Vec2(-100, 0)})
        {
            SCOPED_TRACE(std::to_string(n) + " at " + std::to_string(point.x));
            // Without this the lists would still hold the requests and sounds of earlier passes.
            harness.clearRecords();
            harness.tap(point.x, point.y);
            harness.frames(1);
            EXPECT_EQ(downloadsAsked(harness), std::vector<std::string>({fileOf(n)}));
            EXPECT_EQ(harness.playedEffects(), std::vector<std::string>({"Other button.mp3"}));
            EXPECT_EQ(harness.sceneClass(), "Rymes_level_Screen");
        }
    }
}

// The same thumbnail is pressed twice: before delivery it asks the host, after delivery it opens
// the video. Badge 3 is checked as well, to show that only the delivered video's badge goes.
TEST(Rymes_level_Screen, ADeliveredVideoLosesItsBadgeAndOpensTheVideoScene)
{
    Harness harness;
    Rymes_level_Screen* chooser = openChooser(harness);
    ASSERT_NE(chooser, nullptr);
    harness.tap(kThumbs[3].x, kThumbs[3].y);
    deliver(harness, 4);
    // The stored "isRhymesView" is false, so the notice only marks the video present.
    EXPECT_FALSE(harness.getBool("isRhymesViewSuccess"));
    // The badge is checked after a frame has run, not straight after the notice.
    harness.frames(1);
    EXPECT_FALSE(chooser->Badge_Items[4]->isVisible());
    EXPECT_TRUE(chooser->Badge_Items[3]->isVisible());

    harness.clearRecords();
    harness.tap(kThumbs[3].x, kThumbs[3].y);
    harness.frames(1);
    EXPECT_TRUE(downloadsAsked(harness).empty());
    EXPECT_EQ(harness.sceneClass(), "RhymesView");
    EXPECT_EQ(RhymesCount, 4);
    EXPECT_EQ(playerOf(harness)->getFileName(), harness.writablePath() + "RainRain.mp4");
}

TEST(Rymes_level_Screen, APressOnTheBackgroundDoesNothing)
{
    Harness harness;
    ASSERT_NE(openChooser(harness), nullptr);
    harness.clearRecords();
    harness.tap(60, 980);
    harness.tap(384, 100);
    harness.frames(1);
    EXPECT_TRUE(harness.hostMethods().empty());
    EXPECT_TRUE(harness.playedEffects().empty());
    EXPECT_EQ(harness.sceneClass(), "Rymes_level_Screen");
}

// Pushes the scene itself because openChooser would wait out the growth. The scale is sampled
// after one frame, about 0.25 s later, and at about 0.55 s, when it must be exactly full.
TEST(Rymes_level_Screen, PopsInFromNothingOverHalfASecond)
{
    Harness harness;
    harness.frames(1);
    engine::Director::getInstance().pushScene(Rymes_level_Screen::createScene());
    harness.frames(1);
    auto* chooser = harness.findFirst<Rymes_level_Screen>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_LT(chooser->getScaleX(), 0.05f);
    harness.seconds(0.25);
    EXPECT_GT(chooser->getScaleX(), 0.05f);
    EXPECT_LT(chooser->getScaleX(), 0.95f);
    harness.seconds(0.3);
    EXPECT_FLOAT_EQ(chooser->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(chooser->getScaleY(), 1.0f);
}

TEST(Rymes_level_Screen, CloseRestartsTheDarkBedroomsSleepLoopAndStopsItWhenTheChooserLeaves)
{
    for (const bool dark : {false, true})
    {
        SCOPED_TRACE(dark);
        Harness harness;
        ASSERT_NE(openChooser(harness), nullptr);
        // Set after opening and before the press, so the value counts at closing time; true is the
        // case in which the loop is expected.
        isLightOn = dark;
        harness.clearRecords();
        harness.tap(700, 920);
        harness.frames(2);
        EXPECT_EQ(harness.stack().size(), 1u);
        const std::vector<std::string> expected =
            dark ? std::vector<std::string>{"Other button.mp3", "Bed_Sleep2_Idle.mp3"}
                 : std::vector<std::string>{"Other button.mp3"};
        EXPECT_EQ(harness.playedEffects(), expected);
        // Stays 0 when no loop was played.
        int loopId = 0;
        for (const nlohmann::json& event : harness.events("audio"))
            if (event.value("op", "") == "playEffect" && event.value("file", "") == "Bed_Sleep2_Idle.mp3")
            {
                EXPECT_TRUE(event.value("loop", false));
                loopId = event.value("id", 0);
            }
        // Counts only stops of the loop's own id. The default of -1 keeps a stop event without an
        // id from matching a loopId of 0.
        int stopped = 0;
        for (const nlohmann::json& event : harness.events("audio"))
            if (event.value("op", "") == "stopEffect" && event.value("id", -1) == loopId)
                ++stopped;
        EXPECT_EQ(stopped, dark ? 1 : 0);
    }
}

// The first key press comes just over 0.5 s after the push and is ignored; the second, 0.6 s
// later, pops the scene. The listener must therefore appear between those two moments.
TEST(Rymes_level_Screen, TheBackKeyPopsOnceItsListenerIsThere)
{
    Harness harness;
    ASSERT_NE(openChooser(harness), nullptr);
    harness.backKey();
    harness.frames(1);
    EXPECT_EQ(harness.sceneClass(), "Rymes_level_Screen");
    harness.seconds(0.6);
    harness.backKey();
    harness.frames(1);
    EXPECT_EQ(harness.stack().size(), 1u);
}
