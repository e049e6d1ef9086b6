/*
 * Checks how the analytics wrapper turns C++ calls into calls on the Java host, and what it logs.
 * One table pairs an operation with the host call it should produce, and two tests share it: one
 * compares the recorded calls, the other hides the Java method and reads the log. The harness
 * supplies the recording host, so no real analytics service is involved.
 */
#include "core/GoogleAnalytics.h"
#include "Harness.h"
#include "ShellFixtures.h"

#include <gtest/gtest.h>

using shelltest::HostRow;
using testsupport::Harness;

namespace {

constexpr char kAnalytics[] = "PlatformAnalytics";

// The signature strings are JNI descriptors and must agree with the arguments beside them. For
// example, sendEvent takes the long 7L in C++, but its descriptor ends in I, so the host receives
// the int 7.
std::vector<HostRow> analyticsRows()
{
    return {
        {"sendScreen",
         [] { game::GoogleAnalytics::sendScreen("Tovili : MainScreen"); },
         {{kAnalytics, "sendScreen", "(Ljava/lang/String;)V", {std::string("Tovili : MainScreen")}}}},
        {"sendEvent",
         [] { game::GoogleAnalytics::sendEvent("Play", "Tap", "Pet", 7L); },
         {{kAnalytics,
           "sendEvent",
           "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
           {std::string("Play"), std::string("Tap"), std::string("Pet"), 7}}}},
        {"setTrackUncaughtExceptions",
         [] { game::GoogleAnalytics::setTrackUncaughtExceptions(true); },
         {{kAnalytics, "setTrackUncaughtExceptions", "(Z)V", {true}}}},
        {"setDispatchInterval",
         [] { game::GoogleAnalytics::setDispatchInterval(30); },
         {{kAnalytics, "setDispatchInterval", "(I)V", {30}}}},
        {"setTrackerWithTrackingId",
         [] { game::GoogleAnalytics::setTrackerWithTrackingId("UA-1"); },
         {{kAnalytics, "setTrackerWithTrackingId", "(Ljava/lang/String;)V", {std::string("UA-1")}}}},
        {"setCustomDimension",
         [] { game::GoogleAnalytics::setCustomDimension(2, "kitty"); },
         {{kAnalytics, "setCustomDimension", "(ILjava/lang/String;)V", {2, std::string("kitty")}}}},
    };
}

} // namespace

TEST(GoogleAnalytics, EveryOperationMakesExactlyItsHostCall)
{
    Harness harness;
    shelltest::checkHostRows(harness, analyticsRows());
}

// The method name comes from the row's expected call, so a new table row is covered here without
// further code.
TEST(GoogleAnalytics, AFailedLookupLogsTheMethodUnderTheAnalyticsTag)
{
    Harness harness;
    for (const HostRow& row : analyticsRows())
    {
        SCOPED_TRACE(row.operation);
        const std::string method = row.calls.front().method;
        harness.host().setMissing(method);
        // Clearing the records for each row keeps the previous row's failure line from satisfying
        // the checks below.
        harness.clearRecords();
        row.run();
        const auto& lines = harness.logs();
        ASSERT_FALSE(lines.empty());
        // Only the last line is compared, because an operation may log something earlier:
        // sendScreen also writes "called".
        const auto& last = lines.back();
        EXPECT_EQ(last.tag, "GoogleAnalyticsJni");
        EXPECT_EQ(last.priority, engine::log::Priority::Debug);
        EXPECT_EQ(last.text, "Failed to find static method of " + method);
        // The harness serves the whole loop, so the method is made available again before the next
        // row.
        harness.host().setMissing(method, false);
    }
}

TEST(GoogleAnalytics, SendScreenLogsThatItWasCalled)
{
    Harness harness;
    harness.clearRecords();
    game::GoogleAnalytics::sendScreen("Tovili : CareView");
    ASSERT_EQ(harness.logs().size(), 1u);
    EXPECT_EQ(harness.logs()[0].tag, "GoogleAnalyticsJni");
    EXPECT_EQ(harness.logs()[0].text, "called");
}
