/*
 * Checks the bridge that looks up and calls named methods on a host object, using a host that
 * records the calls reaching it. A call goes through a lookup by class, method and signature; a
 * failed lookup yields a result the caller can test instead of stopping it. The recording host
 * shows what got through, while the trace also shows attempts that failed. The bridge is a shared
 * instance, so the fixture resets it and attaches a fresh host for each test.
 */
#include "platform/HostBridge.h"

#include "RecordingHost.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

using namespace engine;
using testsupport::RecordingHost;
using testsupport::TraceCapture;

namespace {

constexpr const char* kActivity = "PlatformActivity";
// JNI notation for a method that takes no arguments and returns an object of the named class.
constexpr const char* kActivitySig = "()Lorg/example/PlatformActivity;";

// Holds the host and the bridge together, so a test can script the host's answers and then read
// what the bridge passed on.
class HostBridgeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes first because it detaches the host; the other way round, the bridge
        // would be left with none.
        HostBridge::reset();
        bridge.setHost(host);
    }
    void TearDown() override { HostBridge::reset(); }

    // What the game's "Is_Small_Ad_Loaded" does: find the ad object, then ask it.
    bool isSmallAdLoaded()
    {
        const std::optional<HostResult> ad = bridge.callStatic(kActivity, "getAd", kActivitySig);
        // Two different failures end here: no value when the method was not found, and a value
        // that is not an object. Returning now means the second method is not asked for.
        if (!ad || !std::holds_alternative<HostObject>(*ad))
            return false;
        const HostBridge::MethodInfo loaded = bridge.findMethod(kActivity, "isBoxLoaded", "()I");
        const HostResult result = bridge.callOn(std::get<HostObject>(*ad), loaded);
        // Only an int above zero counts as loaded, so 1 gives true, while 0 or a result holding no
        // int gives false.
        return std::holds_alternative<int>(result) && std::get<int>(result) > 0;
    }

    // Shared with the bridge, so the test can still read the recorded calls after the bridge has
    // let go of the host.
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    HostBridge& bridge = HostBridge::getInstance();
};

} // namespace

TEST_F(HostBridgeTest, CallsAreRecordedInOrderWithTheirArguments)
{
    EXPECT_TRUE(bridge.callStaticVoid(kActivity, "call_multilang", "(Ljava/lang/String;)V", {std::string("13")}));
    EXPECT_TRUE(bridge.callStaticVoid("PlatformAnalytics", "sendEvent",
                                      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                                      {std::string("a"), std::string("b"), std::string("c"), 7}));
    EXPECT_TRUE(bridge.callStaticVoid("PlatformAnalytics", "setTrackUncaughtExceptions", "(Z)V", {true}));
    // The lookup and the call are made separately here, and must be recorded just like the
    // combined calls above.
    const HostBridge::MethodInfo info = bridge.findStaticMethod("PlatformGlView", "multitouchon", "()V");
    ASSERT_TRUE(info.found);
    bridge.call(info);

    const std::vector<RecordingHost::Call>& calls = host->getCalls();
    // Asserted rather than expected, because the checks below index the four calls directly.
    ASSERT_EQ(host->getMethodNames(),
              (std::vector<std::string>{"call_multilang", "sendEvent", "setTrackUncaughtExceptions", "multitouchon"}));
    EXPECT_EQ(calls[0].role, kActivity);
    EXPECT_EQ(calls[0].signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(calls[0].args, (std::vector<HostArgument>{std::string("13")}));
    EXPECT_EQ(calls[1].args, (std::vector<HostArgument>{std::string("a"), std::string("b"), std::string("c"), 7}));
    EXPECT_EQ(calls[2].args, std::vector<HostArgument>{true});
    EXPECT_EQ(calls[3].role, "PlatformGlView");
    EXPECT_TRUE(calls[3].args.empty());
}

TEST_F(HostBridgeTest, AMissingMethodFailsTheLookupAndTheCallerGoesOn)
{
    // The host now denies having this method, which makes both the lookup and the combined call
    // fail.
    host->setMissing("getAd");
    EXPECT_FALSE(bridge.findStaticMethod(kActivity, "getAd", kActivitySig).found);
    EXPECT_FALSE(bridge.callStatic(kActivity, "getAd", kActivitySig).has_value());
    EXPECT_FALSE(isSmallAdLoaded());
    EXPECT_TRUE(bridge.callStaticVoid(kActivity, "hideMore", kActivitySig));
    // The failed attempts left nothing with the host, and a later call to another method still
    // went through.
    EXPECT_EQ(host->getMethodNames(), std::vector<std::string>{"hideMore"});

    host->setMissing("getAd", false);
    host->setIntResult("isBoxLoaded", 1);
    EXPECT_TRUE(isSmallAdLoaded());
    host->setIntResult("isBoxLoaded", 0);
    EXPECT_FALSE(isSmallAdLoaded());
    const std::vector<RecordingHost::Call> asked = host->getCallsTo("isBoxLoaded");
    // Two calls, from the 1 and the 0 cases. The earlier check with the ad object missing did not
    // get this far.
    ASSERT_EQ(asked.size(), 2u);
    // Reached through an object, so it is recorded as an instance call.
    EXPECT_FALSE(asked[0].isStatic);
}

TEST_F(HostBridgeTest, WithoutAHostEveryLookupFails)
{
    // Undoes the host attached in SetUp. The test keeps its own pointer, so it can confirm that
    // nothing reached the host.
    HostBridge::reset();
    EXPECT_FALSE(bridge.findStaticMethod(kActivity, "showMore", kActivitySig).found);
    EXPECT_FALSE(bridge.callStaticVoid(kActivity, "showMore", kActivitySig));
    EXPECT_FALSE(isSmallAdLoaded());
    EXPECT_TRUE(host->getCalls().empty());
}

TEST_F(HostBridgeTest, AnInstanceMethodNeedsAnObject)
{
    const HostBridge::MethodInfo show = bridge.findMethod(kActivity, "adshow", "()V");
    ASSERT_TRUE(show.found);
    // The lookup succeeded, but a default HostObject refers to nothing, so the bridge returns the
    // empty result without troubling the host.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(bridge.callOn(HostObject{}, show)));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(bridge.call(show))) << "not a static method";
    EXPECT_TRUE(host->getCalls().empty());
}

TEST_F(HostBridgeTest, EachAttemptIsTracedOnce)
{
    host->setMissing("stopListnening");
    TraceCapture trace;
    bridge.callStaticVoid(kActivity, "stopListnening", kActivitySig);
    bridge.callStaticVoid("PlatformJniBridge", "SaveImageAndroidJNI", "(Ljava/lang/String;)V",
                          {std::string("Image_Save.png")});
    bridge.findStaticMethod(kActivity, "stopListnening", kActivitySig);
    const HostBridge::MethodInfo found = bridge.findStaticMethod("PlatformAnalytics", "setDispatchInterval", "(I)V");
    // The three events are the failed call, the successful call and the failed lookup. The
    // successful lookup adds none until its call below, which makes four.
    EXPECT_EQ(trace.events().size(), 3u) << "a found method is traced when it is called";
    bridge.call(found, {30});

    // Braces around one value build a one-element JSON array, but empty braces would build null,
    // so the empty argument lists are spelled out as array(). A failed lookup carries an empty
    // list too.
    const std::vector<nlohmann::json> expected = {
        {{"kind", "host"},
         {"class", kActivity},
         {"method", "stopListnening"},
         {"sig", kActivitySig},
         {"args", nlohmann::json::array()},
         {"found", false}},
        {{"kind", "host"},
         {"class", "PlatformJniBridge"},
         {"method", "SaveImageAndroidJNI"},
         {"sig", "(Ljava/lang/String;)V"},
         {"args", {"Image_Save.png"}},
         {"found", true}},
        {{"kind", "host"},
         {"class", kActivity},
         {"method", "stopListnening"},
         {"sig", kActivitySig},
         {"args", nlohmann::json::array()},
         {"found", false}},
        {{"kind", "host"},
         {"class", "PlatformAnalytics"},
         {"method", "setDispatchInterval"},
         {"sig", "(I)V"},
         {"args", {30}},
         {"found", true}},
    };
    // Comparing the whole vector checks the number and order of events along with their fields.
    EXPECT_EQ(trace.events(), expected);
}
