/*
 * Runs the game headless and plays its side of the host bridge: a test looks up or calls a
 * platform method, steps frames, and checks what the host sends back. Answers arrive through
 * native entries, which the fixture replaces with recorders that note the frame of arrival. Frames
 * last 1/60 s, so every expected delay is an exact frame count. Log and trace captures cover the
 * effects that produce no answer, such as refusals and missing methods.
 */
#include "GameRunner.h"
#include "HeadlessRun.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "TraceCapture.h"
#include "platform/HostBridge.h"
#include "platform/NativeEntries.h"
#include "scene/Director.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using desktop::GameRunner;
using engine::HostBridge;
using testsupport::LogCapture;
using testsupport::TempFolder;
using testsupport::TraceCapture;

namespace {

constexpr const char* kActivity = "()Lorg/example/PlatformActivity;";
constexpr const char* kString = "(Ljava/lang/String;)V";
constexpr const char* kVideoBytes = "placeholder video";

// Only answers sent under these names are recorded; one that arrives under another name would not
// show up in calls().
const std::vector<std::string> kEntryNames = {
    "downloadVideoSuccess",   "saveShareCallback",       "TalkingEventStartTalking",
    "TalkingEventEndTalking", "TalkingEventPlayTalking", "TalkingEventPlayEndedTalking",
};

/// Registers the host's answers as recorders ("name arg @frame"); leaves harmless entries behind.
class EntryRecorder
{
public:
    // Adding an entry under a name already in use replaces it, which is how the game's own
    // handlers are pushed aside. The lambdas keep a pointer to this object, so it must stay at one
    // address while they are registered.
    EntryRecorder()
    {
        for (const std::string& name : kEntryNames)
        {
            engine::NativeEntries::getInstance().add(name, [this, name](const std::string& arg) {
                const auto frame = engine::Director::getInstance().getTotalFrames();
                // The frame is read on arrival, not at the request, so the text shows the delay:
                // "saveShareCallback @30". An empty argument leaves no extra blank.
                m_calls.push_back(name + (arg.empty() ? "" : " " + arg) + " @" + std::to_string(frame));
            });
        }
    }
    // Overwrites the recorders, which would otherwise point at a destroyed object if an entry were
    // called later.
    ~EntryRecorder()
    {
        for (const std::string& name : kEntryNames)
            engine::NativeEntries::getInstance().add(name, [](const std::string&) {});
    }
    const std::vector<std::string>& calls() const { return m_calls; }

private:
    std::vector<std::string> m_calls;
};

/// The game launched headless on a fixture asset folder holding one small video.
class DesktopHostTest : public ::testing::Test
{
protected:
    // Builds a session with fixed clock and seed. The list holding "sendScreen" makes that one
    // method missing, which the lookup tests rely on.
    DesktopHostTest()
    {
        m_assets.write("Sample.mp4", kVideoBytes);
        desktop::SessionOptions options;
        options.assetsDir = m_assets.path();
        options.dataDir = m_data.path();
        options.clockEpoch = 1772445600;
        options.seed = 1;
        m_runner = std::make_unique<GameRunner>(options, std::vector<std::string>{"sendScreen"}, nullptr);
        m_runner->launch();
        // After the launch, which registers the game's own entries.
        m_entries.emplace();
    }
    // Members are destroyed in reverse order, so the recorder would go before the runner.
    // Resetting the runner here ends it while the recorder, the log capture and both folders still
    // exist.
    ~DesktopHostTest() override { m_runner.reset(); }

    // Returns false when the host has no such method with a single string argument.
    static bool callString(const std::string& role, const std::string& name, const std::string& arg)
    {
        return HostBridge::getInstance().callStaticVoid(role, name, kString, {arg});
    }
    // The activity getters return an object, so success is read from whether the optional holds a
    // value.
    static bool callActivity(const std::string& name)
    {
        return HostBridge::getInstance().callStatic("PlatformActivity", name, kActivity).has_value();
    }

    // The order matters: the folders and the log capture exist before the constructor body
    // launches the game, and they outlive the runner.
    TempFolder m_assets;
    TempFolder m_data;
    LogCapture m_logs;
    std::unique_ptr<GameRunner> m_runner;
    std::optional<EntryRecorder> m_entries;
};

} // namespace

TEST_F(DesktopHostTest, HasEveryMethodTheGameNamesWithItsDescriptorAndNoOther)
{
    struct Case
    {
        const char* role;
        const char* name;
        const char* signature;
        bool isStatic;
        bool found;
    };
    // A method is found only when role, name, descriptor and static flag all match. The not-found
    // rows each spoil one of these, for example getAd with "()V" or adshow looked up as static.
    // The name "stopListnening" has to match letter for letter, so the usual spelling is not
    // found.
    const Case cases[] = {
        {"PlatformActivity", "getAd", kActivity, true, true},
        {"PlatformActivity", "stopListnening", kActivity, true, true},
        {"PlatformActivity", "call_multilang", kString, true, true},
        {"PlatformActivity", "isBoxLoaded", "()I", false, true},
        {"PlatformActivity", "adshow", "()V", false, true},
        {"PlatformJniBridge", "SaveImageAndroidJNI", kString, true, true},
        {"PlatformJniBridge", "taskbarRemoveCallback", "()V", true, true},
        {"PlatformGlView", "multitouchoff", "()V", true, true},
        {"PlatformEngineActivity", "showInterstitialAd", "()V", true, true},
        {"PlatformAnalytics", "sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V", true, true},
        {"PlatformAnalytics", "setCustomDimension", "(ILjava/lang/String;)V", true, true},
        {"PlatformVideoAdActivity", "showAdColonyVideoAd", "()V", true, true},
        {"PlatformActivity", "getAd", "()V", true, false},
        {"PlatformActivity", "adshow", "()V", true, false},
        {"PlatformGlView", "call_multilang", kString, true, false},
        {"PlatformActivity", "stopListening", kActivity, true, false},
        {"PlatformAnalytics", "sendScreen", kString, true, false}, // made missing
    };
    for (const Case& c : cases)
    {
        const auto info = c.isStatic ? HostBridge::getInstance().findStaticMethod(c.role, c.name, c.signature)
                                     : HostBridge::getInstance().findMethod(c.role, c.name, c.signature);
        EXPECT_EQ(info.found, c.found) << c.role << "." << c.name << " " << c.signature;
    }
    // A failed lookup is logged with role and name; the one failing row for this pair gives one
    // message.
    EXPECT_EQ(m_logs.count("no such method: PlatformGlView.call_multilang"), 1);
}

TEST_F(DesktopHostTest, AMissingMethodFailsItsLookupAndIsTracedAsNotFound)
{
    // Starts after the launch, so host calls made by the game while starting are not among the two
    // counted below.
    TraceCapture trace;
    EXPECT_FALSE(callString("PlatformAnalytics", "sendScreen", "Tovili : MainScreen"));
    EXPECT_TRUE(callString("PlatformAnalytics", "setTrackerWithTrackingId", "id"));
    const auto calls = trace.ofKind("host");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]["method"], "sendScreen");
    // The failed call is traced as well, marked by the found flag.
    EXPECT_EQ(calls[0]["found"], false);
    EXPECT_EQ(calls[1]["found"], true);
}

TEST_F(DesktopHostTest, ADownloadCopiesTheVideoAndAnswersWithItsNameASecondLater)
{
    m_runner->steps(10);
    EXPECT_TRUE(callString("PlatformActivity", "downloadVideoFromURL", "Sample.mp4"));
    // The request is made at frame 10 and falls due at 10 + 60 = 70. These steps bring the count
    // to 70, but due answers go out in the following step, so neither the call nor the copied file
    // is there yet.
    m_runner->steps(60);
    EXPECT_TRUE(m_entries->calls().empty());
    EXPECT_FALSE(std::filesystem::exists(m_data.file("Sample.mp4")));
    m_runner->step();
    // Delivered between frames 70 and 71, one second after the request.
    EXPECT_EQ(m_entries->calls(), std::vector<std::string>{"downloadVideoSuccess Sample.mp4 @70"});
    EXPECT_EQ(testsupport::readWholeFile(m_data.file("Sample.mp4")), kVideoBytes);
}

TEST_F(DesktopHostTest, ADownloadOfANameThatIsNotAPlainFileNameIsRefused)
{
    // This file really exists in the assets, so "inner/x.mp4" is refused for its form and not
    // because the video is absent.
    m_assets.write("inner/x.mp4", kVideoBytes);
    for (const std::string name : {"../x.mp4", "inner/x.mp4", "..", "", "/etc/passwd"})
    {
        // Clearing per name makes the count of 1 apply to that name alone.
        m_logs.clear();
        callString("PlatformActivity", "downloadVideoFromURL", name);
        EXPECT_EQ(m_logs.count("download refused"), 1) << name;
    }
    // Twice the normal answer delay, long enough for a wrongly queued download to show itself.
    m_runner->runSeconds(2.0);
    EXPECT_TRUE(m_entries->calls().empty());
    EXPECT_FALSE(m_runner->host().hasPending());
}

TEST_F(DesktopHostTest, ADownloadOfAVideoTheAssetsLackSendsNoSuccess)
{
    callString("PlatformActivity", "downloadVideoFromURL", "Absent.mp4");
    m_runner->runSeconds(2.0);
    EXPECT_TRUE(m_entries->calls().empty());
    // The failure is only logged: none of the recorded entries is called, so the game is not told.
    EXPECT_EQ(m_logs.count("download failed"), 1);
}

TEST_F(DesktopHostTest, TheChildIsHeardOnlyWhileListeningAndStopListeningDropsThePlayback)
{
    desktop::DesktopHost& host = m_runner->host();
    // Speech before startListening is dropped outright, not kept for later. The two seconds spent
    // here also bring the count to frame 120.
    host.childSpeaks(true);
    host.childSpeaks(false);
    m_runner->runSeconds(2.0);
    EXPECT_TRUE(m_entries->calls().empty());

    callActivity("startListening");
    host.childSpeaks(true);
    m_runner->runSeconds(1.0);
    host.childSpeaks(false);
    m_runner->runSeconds(2.0);
    // Speech starts at frame 120 and ends 60 frames later at 180. Playback begins 12 frames (0.2
    // s) after that, at 192, and ends at 252, having lasted the same 60 frames as the speech.
    EXPECT_EQ(m_entries->calls(),
              (std::vector<std::string>{"TalkingEventStartTalking @120", "TalkingEventEndTalking @180",
                                        "TalkingEventPlayTalking @192", "TalkingEventPlayEndedTalking @252"}));

    host.childSpeaks(true);
    m_runner->step();
    host.childSpeaks(false);
    m_runner->step();
    // Only one step has passed since the speech ended, so the playback due after 12 frames is
    // still waiting and gets cancelled.
    callActivity("stopListnening");
    m_runner->runSeconds(2.0);
    // The four earlier calls plus one start and one end; a playback would have made it eight.
    EXPECT_EQ(m_entries->calls().size(), 6u);
}

TEST_F(DesktopHostTest, SharingReportsTheImagePathAndAnswersLater)
{
    callString("PlatformJniBridge", "SaveImageAndroidJNI", "Image_Save.png");
    // The relative name given by the game is reported as a path inside the data folder.
    EXPECT_EQ(m_logs.count("share image " + m_data.file("Image_Save.png")), 1);
    m_runner->runSeconds(1.0);
    // Requested at frame 0 and answered half a second later, at frame 30.
    EXPECT_EQ(m_entries->calls(), std::vector<std::string>{"saveShareCallback @30"});
}

TEST_F(DesktopHostTest, TheExitDialogAsksBetweenFramesAndWithoutAWindowTheGameRunsOn)
{
    callActivity("getInstance");
    EXPECT_EQ(m_logs.count("exit dialog"), 1);
    // With no dialog set, the request is logged and leaves nothing queued.
    EXPECT_FALSE(m_runner->host().hasPending());

    int asked = 0;
    m_runner->host().setExitDialog([&asked] { ++asked; });
    callActivity("getInstance");
    // The handler is not run inside the bridge call. It waits for the next step, so a dialog never
    // opens in the middle of game code.
    EXPECT_EQ(asked, 0);
    m_runner->step();
    EXPECT_EQ(asked, 1);
}

TEST_F(DesktopHostTest, WithMultiTouchOffASecondFingerIsNotDelivered)
{
    TraceCapture trace;
    // While this is off, the down, move and up of finger 1 are all dropped, yet finger 0 still
    // gets its up. Switching it on again lets both fingers through.
    HostBridge::getInstance().callStaticVoid("PlatformGlView", "multitouchoff", "()V");
    m_runner->fingers().down({100, 100}, 0);
    m_runner->fingers().down({200, 200}, 1);
    m_runner->fingers().move({210, 210}, 1);
    m_runner->fingers().up({210, 210}, 1);
    m_runner->fingers().up({100, 100}, 0);
    HostBridge::getInstance().callStaticVoid("PlatformGlView", "multitouchon", "()V");
    m_runner->fingers().down({100, 100}, 0);
    m_runner->fingers().down({200, 200}, 1);
    std::vector<std::string> delivered;
    for (const auto& touch : trace.ofKind("touch"))
        delivered.push_back(touch["phase"].get<std::string>() + std::to_string(touch["id"].get<int>()));
    EXPECT_EQ(delivered, (std::vector<std::string>{"down0", "up0", "down0", "down1"}));
}
