#pragma once

#include <string>

namespace game {

/// Analytics: screen views and events, each one static call on the host's analytics class. A method the
/// host lacks logs "Failed to find static method of <method>" under "GoogleAnalyticsJni" and does nothing.
class GoogleAnalytics
{
public:
    GoogleAnalytics() = delete;

    /// Every screen sends "Tovili : " followed by its class name once from its entry.
    static void sendScreen(const std::string& name);
    /// The value goes to the host as a 32-bit int.
    static void sendEvent(const std::string& category, const std::string& action, const std::string& label, long value);
    static void setTrackUncaughtExceptions(bool track);
    static void setDispatchInterval(int seconds);
    static void setTrackerWithTrackingId(const std::string& trackingId);
    static void setCustomDimension(int index, const std::string& value);
};

} // namespace game
