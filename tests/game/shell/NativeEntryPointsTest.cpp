/*
 * The tests call the game's native entry points by name, as the host platform would, and check the
 * traces each leaves: stored settings, log lines, message boxes, host calls, global values and the
 * running scene. Records are cleared after the preparation and before the notice, so that the
 * counts belong to the notice alone. ScaleMyView also depends on whether a scene is running, and
 * that takes one frame after the harness is made.
 */
#include "shell/NativeEntryPoints.h"
#include "Harness.h"
#include "ShellFixtures.h"
#include "core/GameGlobals.h"
#include "platform/FileUtils.h"
#include "platform/NativeEntries.h"
#include "scene/Director.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <climits>

using testsupport::Harness;

namespace {

/// The keys of the settings written since the records were cleared.
std::vector<std::string> writtenKeys(const Harness& harness)
{
    // Order and repeats are kept, so comparing with a list checks which settings were written, how
    // often and in what sequence.
    std::vector<std::string> keys;
    for (const nlohmann::json& event : harness.events("setting"))
        keys.push_back(event.value("key", ""));
    return keys;
}

} // namespace

TEST(NativeEntryPoints, AllElevenAreRegisteredAtLaunch)
{
    // No frame is run before the check, so the names must be registered during start-up and not by
    // the first scene.
    Harness harness;
    for (const char* name :
         {"TalkingEventStartTalking", "TalkingEventEndTalking", "TalkingEventPlayTalking",
          "TalkingEventPlayEndedTalking", "downloadVideoSuccess", "videoCompleteCallBack", "getMountFilePath",
          "ScaleMyView", "saveShareCallback", "isAdColonyAdAvailable", "AdColonyVideoShown"})
        EXPECT_TRUE(engine::NativeEntries::getInstance().has(name)) << name;
}

TEST(NativeEntryPoints, FlagNoticesStoreTheirFlag)
{
    struct Case
    {
        const char* notice;
        const char* key;
        bool value;
        const char* logLine;    // nullptr: none expected
        const char* messageBox; // title and text; nullptr: none expected
    };
    // The setting's name is not always that of the notice: videoCompleteCallBack stores
    // VideoCompleteCallBack with a capital V, and AdColonyVideoShown clears the flag that
    // isAdColonyAdAvailable raises.
    const Case cases[] = {
        {"TalkingEventStartTalking", "TalkingEventStartTalking", true, "TalkingEventStartTalking", nullptr},
        {"TalkingEventEndTalking", "TalkingEventEndTalking", true, "TalkingEventEndTalking", nullptr},
        {"TalkingEventPlayTalking", "TalkingEventPlayTalking", true, "TalkingEventPlayTalking", nullptr},
        {"TalkingEventPlayEndedTalking", "TalkingEventPlayEndedTalking", true, "TalkingEventPlayEndedTalking", nullptr},
        {"videoCompleteCallBack", "VideoCompleteCallBack", true, "VideoCompleteCallBack", nullptr},
        {"isAdColonyAdAvailable", "isAdColonyAdAvailable", true, nullptr, "AdColony ad Available"},
        {"AdColonyVideoShown", "isAdColonyAdAvailable", false, nullptr, "AdColony Video Compelte"},
    };
    Harness harness;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.notice);
        // Starting from the opposite value means the flag must really change. The records are
        // cleared afterwards, or this write would appear among the keys as well.
        harness.setBool(c.key, !c.value);
        harness.clearRecords();
        ASSERT_TRUE(harness.notice(c.notice));
        EXPECT_EQ(harness.getBool(c.key), c.value);
        EXPECT_EQ(writtenKeys(harness), std::vector<std::string>({c.key}));
        // Each notice saves the settings to storage once.
        EXPECT_EQ(harness.events("flush").size(), 1u);
        if (c.logLine != nullptr)
        {
            EXPECT_EQ(harness.logged(c.logLine), 1);
        }
        const auto boxes = harness.events("messagebox");
        // This must stop the test on a mismatch, since boxes[0] is read next.
        ASSERT_EQ(boxes.size(), c.messageBox != nullptr ? 1u : 0u);
        if (c.messageBox != nullptr)
        {
            EXPECT_EQ(boxes[0]["title"], c.messageBox);
            EXPECT_EQ(boxes[0]["text"], c.messageBox);
        }
    }
}

TEST(NativeEntryPoints, ShareCallbackOnlyLogs)
{
    Harness harness;
    harness.clearRecords();
    harness.notice("saveShareCallback");
    EXPECT_EQ(harness.logged("Sharing Done"), 1);
    EXPECT_TRUE(harness.events("setting").empty());
}

TEST(NativeEntryPoints, DownloadedVideoRaisesItsFlagAndTheRhymeScenesWhenOpen)
{
    Harness harness;
    harness.clearRecords();
    harness.notice("downloadVideoSuccess", "BaBaBlackSheep.mp4");
    EXPECT_TRUE(harness.getBool("BaBaBlackSheep.mp4"));
    // isRhymesView has not been set yet, so the video's own flag is the only write. With it set,
    // isRhymesViewSuccess follows, after the video's flag.
    EXPECT_EQ(writtenKeys(harness), std::vector<std::string>({"BaBaBlackSheep.mp4"}));
    EXPECT_EQ(harness.logged("BaBaBlackSheep.mp4 ==> Downloaded"), 1);
    EXPECT_EQ(harness.logged("VideoName BaBaBlackSheep.mp4"), 1);

    harness.setBool("isRhymesView", true);
    harness.clearRecords();
    harness.notice("downloadVideoSuccess", "RainRain.mp4");
    EXPECT_EQ(writtenKeys(harness), std::vector<std::string>({"RainRain.mp4", "isRhymesViewSuccess"}));
    EXPECT_TRUE(harness.getBool("isRhymesViewSuccess"));
}

TEST(NativeEntryPoints, DownloadedVideoNamesOtherThanTheFiveRhymesAreIgnored)
{
    Harness harness;
    // With the rhymes view open an accepted name would write two settings, so the empty list below
    // covers both.
    harness.setBool("isRhymesView", true);
    // The name itself becomes the key of a setting, so only exact names may pass. Folders are not
    // stripped, case and spaces count, and neither an added ending nor a longer name is accepted.
    for (const char* name :
         {"isAppLaunchOnce", "SoundCheck", "", ".mp4", "../Twinkal.mp4", "videos/Twinkal.mp4", "C:\\Twinkal.mp4",
          "Twinkal.mp4.part", "Twinkal.MP4", "twinkal.mp4", " Twinkal.mp4", "RainRainGoAway.mp4"})
    {
        SCOPED_TRACE(name);
        harness.clearRecords();
        harness.notice("downloadVideoSuccess", name);
        EXPECT_TRUE(harness.events("setting").empty());
        EXPECT_EQ(harness.logged("not a rhyme video"), 1);
    }
}

TEST(NativeEntryPoints, BannerScaleReadsTheHeightLikeAtoi)
{
    struct Case
    {
        const char* text;
        float pixels;
        const char* logLine;
    };
    // The stored value is the height plus 1, so "90" gives 91. Leading spaces and a sign are read
    // and the number ends at the first other character: "  -7x" is -7 and gives -6. Text without a
    // number counts as 0. A number too large for an int is held at INT_MAX, and the 1 is added as
    // a float because the sum would not fit an int.
    const Case cases[] = {
        {"90", 91.0f, "90 View Scale"},
        {"  -7x", -6.0f, "-7 View Scale"},
        {"abc", 1.0f, "0 View Scale"},
        {"", 1.0f, "0 View Scale"},
        {"+12", 13.0f, "12 View Scale"},
        {"99999999999999", static_cast<float>(INT_MAX) + 1.0f, "2147483647 View Scale"},
    };
    Harness harness;
    harness.frames(1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // ScalePixels and IsScaleWithAnimation are globals that outlive a notice. Without this
        // reset the check below would pass on the value left by the previous case.
        IsScaleWithAnimation = false;
        harness.clearRecords();
        harness.notice("ScaleMyView", c.text);
        EXPECT_EQ(ScalePixels, c.pixels);
        EXPECT_TRUE(IsScaleWithAnimation);
        EXPECT_EQ(harness.logged(c.logLine), 1);
    }
}

TEST(NativeEntryPoints, BannerScaleWithoutARunningSceneTellsTheHost)
{
    Harness harness;
    harness.clearRecords();
    // No frame has run, so the first scene is on the stack but not yet running. The notice must
    // leave that scene's anchor and actions alone and make just the one host call.
    ASSERT_EQ(harness.runningScene(), nullptr);
    harness.notice("ScaleMyView", "90");
    shelltest::expectCalls(harness.host(), {{"PlatformJniBridge", "taskbarRemoveCallback", "()V", {}}});
    engine::Scene* first = engine::Director::getInstance().getSceneStack().front();
    EXPECT_EQ(first->getAnchorPoint().y, 0.5f);
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
}

TEST(NativeEntryPoints, BannerScaleRestoresTheRunningScenesFullHeight)
{
    Harness harness;
    harness.frames(1);
    engine::Scene* scene = harness.runningScene();
    // A ratio other than 1 is stored first so that its return to 1.0 can be seen.
    harness.setFloat("Scale_Ratio", 0.5f);
    scene->setScaleY(0.9f);
    harness.clearRecords();
    harness.notice("ScaleMyView", "90");
    EXPECT_TRUE(harness.host().getCalls().empty());
    // Read right after the notice with no frame in between, so the full height is set directly and
    // does not wait for the action that is also started.
    EXPECT_EQ(scene->getScaleY(), 1.0f);
    EXPECT_EQ(scene->getAnchorPoint().x, 0.5f);
    EXPECT_EQ(scene->getAnchorPoint().y, 1.0f);
    EXPECT_EQ(scene->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(harness.getFloat("Scale_Ratio"), 1.0f);
    EXPECT_EQ(harness.logged("Scale : 1.000000"), 1);
}

TEST(NativeEntryPoints, BannerScaleOnAFullHeightSceneOnlyMovesTheAnchor)
{
    Harness harness;
    harness.frames(1);
    engine::Scene* scene = harness.runningScene();
    harness.setFloat("Scale_Ratio", 0.5f);
    harness.setBool("Ad_Gravity_Bottom", false);
    harness.notice("ScaleMyView", "90");
    // With Ad_Gravity_Bottom false the scene is anchored at y = 0; the test above, which leaves
    // the setting alone, gets 1. As the scale is already 1, no action starts and the stored ratio
    // stays 0.5.
    EXPECT_EQ(scene->getAnchorPoint().y, 0.0f);
    EXPECT_EQ(scene->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(harness.getFloat("Scale_Ratio"), 0.5f);
}

TEST(NativeEntryPoints, MountPathBecomesTheOnlySearchPath)
{
    Harness harness;
    testsupport::TempFolder mount;
    mount.write("QEV/only-here.png", "png");
    // The folder's path ends in a separator. It is cut off because the entry point adds "/QEV/"
    // itself, and the search path is compared as exact text.
    const std::string path = mount.path().substr(0, mount.path().size() - 1);
    harness.notice("getMountFilePath", path);
    EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths(), std::vector<std::string>({path + "/QEV/"}));
    // The file exists only inside the mounted folder, so finding it by its bare name shows that
    // the new search path is in use.
    EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist("only-here.png"));
    EXPECT_TRUE(harness.getBool("isObbLoaded"));
    EXPECT_EQ(harness.logged("getMountFilePath  1: " + path), 1);
    EXPECT_EQ(harness.logged("getMountFilePath : " + path), 1);
}
