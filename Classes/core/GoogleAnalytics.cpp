/*
 * Forwards analytics calls to static Java methods through the host bridge. Each public method
 * hands a method name, a JNI signature and its arguments to one helper, which looks the method up
 * afresh on every call and then invokes it. Callers get no result, so they cannot tell whether a
 * call went through.
 */
#include "core/GoogleAnalytics.h"

#include "base/Log.h"
#include "core/HostRoles.h"
#include "platform/HostBridge.h"

namespace game {

namespace {
constexpr char kLogTag[] = "GoogleAnalyticsJni";

/// The native helper behind each operation: one static call on the analytics class.
void callAnalytics(const char* method, const char* signature, const std::vector<engine::HostArgument>& args)
{
    engine::HostBridge& bridge = engine::HostBridge::getInstance();
    const engine::HostBridge::MethodInfo info = bridge.findStaticMethod(game::kRoleAnalytics, method, signature);
    // The bridge is called only with a method that was found; otherwise the caller loses nothing
    // but this one report.
    if (!info.found)
    {
        engine::log::write(engine::log::Priority::Debug, kLogTag,
                           std::string("Failed to find static method of ") + method);
        return;
    }
    bridge.call(info, args);
}
} // namespace

void GoogleAnalytics::sendScreen(const std::string& name)
{
    engine::log::write(engine::log::Priority::Debug, kLogTag, "called");
    callAnalytics("sendScreen", game::kSignatureString, {name});
}

void GoogleAnalytics::sendEvent(const std::string& category, const std::string& action, const std::string& label,
                                long value)
{
    callAnalytics("sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                  {category, action, label, static_cast<int>(value)});
}

void GoogleAnalytics::setTrackUncaughtExceptions(bool track)
{
    callAnalytics("setTrackUncaughtExceptions", "(Z)V", {track});
}

void GoogleAnalytics::setDispatchInterval(int seconds)
{
    callAnalytics("setDispatchInterval", "(I)V", {seconds});
}

void GoogleAnalytics::setTrackerWithTrackingId(const std::string& trackingId)
{
    callAnalytics("setTrackerWithTrackingId", game::kSignatureString, {trackingId});
}

void GoogleAnalytics::setCustomDimension(int index, const std::string& value)
{
    // The arguments must follow the signature's order, the int before the string.
    callAnalytics("setCustomDimension", "(ILjava/lang/String;)V", {index, value});
}

} // namespace game
