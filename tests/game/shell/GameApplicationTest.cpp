/*
 * Drives launches, relaunches and switches to the background and back, then checks the stored
 * settings, the globals, the audio engine and the recorded host calls. A test that needs stored
 * state beforehand either holds the launch back, writes the settings and calls launch(), or lets
 * the harness launch, changes the settings and calls relaunch(). Each launch saves its time, and
 * the next one lowers the meters by the time passed since, so the decay tests move the clock
 * between the two.
 */
#include "Harness.h"
#include "ShellFixtures.h"
#include "base/Clock.h"
#include "core/GameGlobals.h"
#include "platform/Application.h"
#include "platform/AudioEngine.h"
#include "platform/VideoPlayer.h"
#include "scene/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::Harness;
using testsupport::HarnessOptions;

namespace {

// Suffixes of the meters' setting keys: tag 112 belongs to View112 and LastPercentage112.
constexpr int kMeterTags[] = {112, 113, 114, 115, 116, 117};

// With launch set to false the harness is only prepared, which lets a test write settings that the
// launch must find.
HarnessOptions launchedAt(const std::string& clock, bool launch = true)
{
    HarnessOptions options;
    options.clock = clock;
    options.launch = launch;
    return options;
}

// Returns the keys in the order they were written, with repeats kept, so a comparison covers the
// sequence of writes and not just the final state. An event without a key yields an empty string.
std::vector<std::string> settingKeys(const Harness& harness)
{
    std::vector<std::string> keys;
    for (const nlohmann::json& event : harness.events("setting"))
        keys.push_back(event.value("key", ""));
    return keys;
}

} // namespace

TEST(GameApplication, FirstLaunchStoresTheMetersAtSixtyAndTheLaunchTime)
{
    // Day 2, hour 10 and minute 7 all differ, so values stored under the wrong key would show.
    Harness harness(launchedAt("2026-03-02T10:07"));
    EXPECT_TRUE(harness.getBool("isAppLaunchOnce"));
    EXPECT_EQ(harness.getInt("LastDate"), 2);
    EXPECT_EQ(harness.getInt("LastHour"), 10);
    EXPECT_EQ(harness.getInt("LastMinute"), 7);
    for (int tag : kMeterTags)
    {
        EXPECT_EQ(harness.getFloat("View" + std::to_string(tag)), 60.0f) << tag;
        EXPECT_EQ(harness.getFloat("LastPercentage" + std::to_string(tag)), 60.0f) << tag;
    }
}

TEST(GameApplication, LaunchWritesItsSettingsInOrderAndTellsTheHostTheLanguage)
{
    Harness harness;
    // The comparison is exact: an added, dropped or moved write fails it. SpineIndex,
    // SpineResetData, SoundCheck and isSmallAdLoaded occur twice because the title scene writes
    // them again after the launch.
    const std::vector<std::string> expected = {
        "SpineIndex", "IsAppOpenFirsTime_Spine", "SpineResetData", "AdScaleRatio", "Scale_Ratio", "Ad_Gravity_Bottom",
        "SoundCheck", "isAppLaunchOnce", "LastDate", "LastHour", "LastMinute", "View112", "LastPercentage112",
        "View113", "LastPercentage113", "View114", "LastPercentage114", "View115", "LastPercentage115", "View116",
        "LastPercentage116", "View117", "LastPercentage117", "DressupAccesories", "DressupCap", "DressupDress",
        "DressupGlass", "DressupSocks", "DressupShoes", "isSmallAdLoaded",
        // The title scene: its pet's cache entry, the sound switch.
        "SpineDataFlag_Doll_Character.atlas", "SpineDataIndexNumber_Doll_Character.atlas", "SpineIndex", "1000",
        "SpineResetData", "SoundCheck", "isSmallAdLoaded"};
    EXPECT_EQ(settingKeys(harness), expected);
    // Reset to 1 and 1000 by the launch, then one entry taken by the title scene's pet.
    EXPECT_EQ(harness.getInt("SpineIndex"), 2);
    EXPECT_FALSE(harness.getBool("IsAppOpenFirsTime_Spine"));
    EXPECT_EQ(harness.getInt("SpineResetData"), 1001);
    EXPECT_EQ(harness.getFloat("AdScaleRatio"), 1.0f);
    EXPECT_EQ(harness.getFloat("Scale_Ratio"), 1.0f);
    EXPECT_TRUE(harness.getBool("Ad_Gravity_Bottom"));
    EXPECT_TRUE(harness.getBool("SoundCheck"));
    EXPECT_FALSE(harness.getBool("isSmallAdLoaded"));

    // The language goes to the host as the text 13, not as an integer, matching the String in the
    // signature.
    shelltest::expectCalls(
        harness.host(),
        {{"PlatformActivity", "call_multilang", "(Ljava/lang/String;)V", {std::string("13")}},
         {"PlatformAnalytics", "sendScreen", "(Ljava/lang/String;)V", {std::string("Tovili : MainScreen")}},
         {"PlatformActivity", "stopListnening", "()Lorg/tovili/PlatformActivity;", {}},
         {"PlatformActivity", "stopListnening", "()Lorg/tovili/PlatformActivity;", {}}});
}

TEST(GameApplication, LaunchSetsTheLayoutTheDesignSizeAndRunsTheFirstScene)
{
    // Values the launch does not use, so the ones read back below must have been set by the launch
    // and not left over from an earlier test.
    engine::Application::setGLContextAttrs({1, 1, 1, 1, 1, 1});
    Harness harness;
    const engine::GLContextAttrs attrs = engine::Application::getGLContextAttrs();
    EXPECT_EQ(std::vector<int>({attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits, attrs.depthBits,
                                attrs.stencilBits}),
              std::vector<int>({8, 8, 8, 8, 24, 8}));
    EXPECT_TRUE(isIphone5);
    EXPECT_EQ(I5_Width, 44);
    EXPECT_NE(towerPositions, nullptr);
    engine::Director& director = engine::Director::getInstance();
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(director.getWinSize().width, 768.0f);
    EXPECT_EQ(director.getWinSize().height, 1024.0f);

    harness.frames(1);
    EXPECT_EQ(harness.stack(), std::vector<std::string>({"MainScreen"}));
}

TEST(GameApplication, LanguageIsEnglishWhateverTheDeviceOrAStoredChoice)
{
    // The launch is held back because the stored choice and the device language have to be in
    // place when it runs.
    Harness harness(launchedAt("2026-03-02T10:00", false));
    harness.setBool("IsLocalAppLanguage", true);
    harness.setInt("MyMultiLanguageID", 5);
    engine::Application::setLanguageCode("fr");
    harness.launch();
    // The code is set through a static function and would outlast this harness, so later tests get
    // English back.
    engine::Application::setLanguageCode("en");
    // Neither the stored 5 nor the device's French wins; the launch sets 13 in both the global and
    // the host call.
    EXPECT_EQ(LanguageID, 13);
    const auto calls = harness.host().getCallsTo("call_multilang");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].args == std::vector<engine::HostArgument>({std::string("13")}));
}

TEST(GameApplication, OfflineDecayOnALaterLaunch)
{
    struct Case
    {
        const char* name;
        const char* first;
        const char* second;
        // The value written to all six View settings before the relaunch, and the one each must
        // hold after it.
        float old;
        float expected;
    };
    // Within the same hour the loss goes by minutes: 3 up to 10 minutes, 6 up to 30, 9 up to 50
    // and 12 beyond, so 11 minutes turn 50 into 44. Otherwise it is 10 for each step of the hour
    // number, not for each full hour: 10:59 to 11:00 already costs 10. Another day or an earlier
    // hour gives 0, while an earlier minute in the same hour costs 3. Only the day of the month
    // counts, so 2 March to 2 April is the same day. The result is not held at 0: 2 becomes -1.
    const Case cases[] = {
        {"same minute", "2026-03-02T10:00", "2026-03-02T10:00", 50.0f, 47.0f},
        {"10 minutes", "2026-03-02T10:00", "2026-03-02T10:10", 50.0f, 47.0f},
        {"11 minutes", "2026-03-02T10:00", "2026-03-02T10:11", 50.0f, 44.0f},
        {"30 minutes", "2026-03-02T10:00", "2026-03-02T10:30", 50.0f, 44.0f},
        {"31 minutes", "2026-03-02T10:00", "2026-03-02T10:31", 50.0f, 41.0f},
        {"50 minutes", "2026-03-02T10:00", "2026-03-02T10:50", 50.0f, 41.0f},
        {"51 minutes", "2026-03-02T10:00", "2026-03-02T10:51", 50.0f, 38.0f},
        {"1 hour", "2026-03-02T10:20", "2026-03-02T11:20", 50.0f, 40.0f},
        {"4 hours", "2026-03-02T10:20", "2026-03-02T14:20", 50.0f, 10.0f},
        {"5 hours", "2026-03-02T10:20", "2026-03-02T15:20", 50.0f, 0.0f},
        {"10:59 to 11:00", "2026-03-02T10:59", "2026-03-02T11:00", 50.0f, 40.0f},
        {"the next day", "2026-03-02T10:00", "2026-03-03T10:00", 50.0f, 0.0f},
        {"clock set back an hour", "2026-03-02T10:00", "2026-03-02T09:00", 50.0f, 0.0f},
        {"clock set back within the hour", "2026-03-02T10:30", "2026-03-02T10:05", 50.0f, 47.0f},
        {"same day of a later month", "2026-03-02T10:00", "2026-04-02T10:20", 50.0f, 44.0f},
        {"a meter at 2.0 goes below 0", "2026-03-02T10:00", "2026-03-02T10:00", 2.0f, -1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Harness harness(launchedAt(c.first));
        // Has to follow the first launch, which stores 60 in every meter. LastPercentage is not
        // touched here and must still be 60 after the relaunch.
        for (int tag : kMeterTags)
            harness.setFloat("View" + std::to_string(tag), c.old);
        // The first launch has saved its own time by now, so moving the clock here creates the gap
        // that the relaunch measures.
        harness.setClock(c.second);
        harness.relaunch();

        for (int tag : kMeterTags)
        {
            EXPECT_EQ(harness.getFloat("View" + std::to_string(tag)), c.expected) << tag;
            EXPECT_EQ(harness.getFloat("LastPercentage" + std::to_string(tag)), 60.0f) << tag;
        }
        // The relaunch replaces the saved time with its own, even where the clock went back, so
        // the next decay counts from the latest launch.
        const std::tm when = engine::Clock::getInstance().breakDown(Harness::parseClock(c.second));
        EXPECT_EQ(harness.getInt("LastDate"), when.tm_mday);
        EXPECT_EQ(harness.getInt("LastHour"), when.tm_hour);
        EXPECT_EQ(harness.getInt("LastMinute"), when.tm_min);
    }
}

// A signed 32-bit count of seconds since 1970 ends in January 2038, so a time cut to that size
// would give a wrong date here.
TEST(GameApplication, LaunchTimeIsStoredRightAfter2038)
{
    Harness harness(launchedAt("2040-05-17T08:30"));
    EXPECT_EQ(harness.getInt("LastDate"), 17);
    EXPECT_EQ(harness.getInt("LastHour"), 8);
    EXPECT_EQ(harness.getInt("LastMinute"), 30);
    harness.setClock("2040-05-17T09:30");
    harness.relaunch();
    // One hour later, the 60 stored by the first launch has lost 10.
    EXPECT_EQ(harness.getFloat("View114"), 50.0f);
}

TEST(GameApplication, EveryLaunchResetsTheOutfit)
{
    Harness harness;
    const char* keys[] = {"DressupAccesories", "DressupCap",   "DressupDress",
                          "DressupGlass",      "DressupSocks", "DressupShoes"};
    // 5 is none of the default values, so an outfit setting that the launch skipped would show.
    for (const char* key : keys)
        harness.setInt(key, 5);
    harness.relaunch();
    std::vector<int> outfit;
    for (const char* key : keys)
        outfit.push_back(harness.getInt(key));
    // In the order of the keys: dress, socks and shoes go back to 1, the other three to 0.
    EXPECT_EQ(outfit, std::vector<int>({0, 0, 1, 0, 1, 1}));
}

TEST(GameApplication, LaunchClearsTheSkeletonCacheFlagsOfEveryRecordedEntry)
{
    Harness harness(launchedAt("2026-03-02T10:00", false));
    const char* names[] = {"Doll_Character", "Bird", "Drum"};
    // Each entry takes two settings: a numbered key from 1000 on that holds the name, and a flag
    // whose key is built from that name. The launch has to go through the numbers to find the
    // flags.
    for (int i = 0; i < 3; ++i)
    {
        harness.setString(std::to_string(1000 + i), names[i]);
        harness.setBool(std::string("SpineDataFlag_") + names[i], true);
    }
    // The bound is inclusive: Drum, recorded under 1002 itself, must lose its flag too.
    harness.setInt("SpineResetData", 1002);
    harness.setInt("SpineIndex", 4);
    harness.setBool("IsAppOpenFirsTime_Spine", true);
    harness.launch();

    for (const char* name : names)
        EXPECT_FALSE(harness.getBool(std::string("SpineDataFlag_") + name)) << name;
    // Reset to 1000 and 1 by the launch, then one entry taken by the title scene's pet.
    EXPECT_EQ(harness.getInt("SpineResetData"), 1001);
    EXPECT_EQ(harness.getInt("SpineIndex"), 2);
    EXPECT_FALSE(harness.getBool("IsAppOpenFirsTime_Spine"));
    // The launch clears the flags and resets the counters but leaves the recorded names. Key 1000
    // has been taken by the pet, while 1001 still holds its old name.
    EXPECT_EQ(harness.getString("1001"), "Bird");
}

TEST(GameApplication, BackgroundSilencesAndForegroundRestoresBySwitch)
{
    struct Case
    {
        int music;
        int effects;
        float musicVolume;
        float effectsVolume;
    };
    for (const Case& c : {Case{1, 1, 1.0f, 1.0f}, Case{0, 1, 0.0f, 1.0f}, Case{1, 0, 1.0f, 0.0f}})
    {
        SCOPED_TRACE("music " + std::to_string(c.music) + ", effects " + std::to_string(c.effects));
        // Comes before the harness, which is built from its options; this order also means it is
        // destroyed after the harness.
        const shelltest::AssetFixture assets;
        Harness harness(assets.options());
        engine::AudioEngine& audio = engine::AudioEngine::getInstance();
        audio.playBackgroundMusic("beep.mp3", true);
        const unsigned effect = audio.playEffect("beep.mp3", true);
        // The global switches, 1 for on and 0 for off, decide which volumes come back in the
        // foreground.
        music = c.music;
        effects = c.effects;

        harness.background();
        EXPECT_TRUE(engine::Director::getInstance().isPaused());
        EXPECT_FALSE(audio.isEffectPlaying(effect));
        EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
        EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
        // Music is silenced through its volume alone and goes on playing, whereas the effect is
        // halted as well.
        EXPECT_TRUE(audio.isBackgroundMusicPlaying());

        harness.foreground();
        EXPECT_FALSE(engine::Director::getInstance().isPaused());
        // The effect resumes in all three cases; with the effects switch at 0 it is the volume of
        // 0 that keeps it silent.
        EXPECT_TRUE(audio.isEffectPlaying(effect));
        EXPECT_EQ(audio.getBackgroundMusicVolume(), c.musicVolume);
        EXPECT_EQ(audio.getEffectsVolume(), c.effectsVolume);
    }
}

TEST(GameApplication, APlayingRhymeVideoIsPausedOnlyWhileTheRhymeSceneIsOpen)
{
    Harness harness;
    engine::VideoPlayer* video = engine::VideoPlayer::create();
    // The video is in no scene, so the test keeps its own reference until the release at the end.
    video->retain();
    std::vector<engine::VideoPlayer::EventType> events;
    video->addEventListener([&](engine::Ref*, engine::VideoPlayer::EventType event) { events.push_back(event); });
    video->setFileName(Harness::defaultAssets() + "/Twinkal.mp4");
    video->play();
    ASSERT_TRUE(video->isPlaying());
    // Drops whatever starting the video reported, so the list holds only what the switches cause.
    events.clear();
    // The application reaches the video through this global. It is not enough on its own: until
    // isRhymesView is set too, going to the background and back must leave the video alone.
    _videoPlayer = video;

    harness.background();
    harness.foreground();
    EXPECT_TRUE(events.empty());

    isRhymesView = true;
    harness.background();
    EXPECT_FALSE(video->isPlaying());
    harness.foreground();
    EXPECT_TRUE(video->isPlaying());
    using Event = engine::VideoPlayer::EventType;
    EXPECT_EQ(events, std::vector<Event>({Event::PAUSED, Event::PLAYING}));
    // Globals outlive the test, and this one would otherwise point at a released video.
    _videoPlayer = nullptr;
    isRhymesView = false;
    video->release();
}

TEST(GameApplication, VideoDownloadLogsAroundTheHostCall)
{
    Harness harness;
    harness.clearRecords();
    harness.session().application()->DownloadVideoFromURL("BaBaBlackSheep.mp4");
    EXPECT_EQ(harness.logged("Application 1"), 1);
    EXPECT_EQ(harness.logged("Application 2"), 1);
    EXPECT_EQ(harness.logged("Application 4"), 1);
    EXPECT_EQ(harness.host().getCallsTo("downloadVideoFromURL").size(), 1u);

    // With the host method missing, the message Application 2 is left out while 1 and 4 still
    // appear, so 2 marks a call that was really made.
    harness.host().setMissing("downloadVideoFromURL");
    // Clears log and host calls alike; otherwise Application 1 would be counted twice and the
    // first download's call would still be listed.
    harness.clearRecords();
    harness.session().application()->DownloadVideoFromURL("BaBaBlackSheep.mp4");
    EXPECT_EQ(harness.logged("Application 1"), 1);
    EXPECT_EQ(harness.logged("Application 2"), 0);
    EXPECT_EQ(harness.logged("Application 4"), 1);
    EXPECT_TRUE(harness.host().getCalls().empty());
}
