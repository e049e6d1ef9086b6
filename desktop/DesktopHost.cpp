/*
 * Answers the game's calls into its Android host from one table of role, name, signature and
 * handler. hasMethod() and call() search it through the same find(), so a method that call()
 * answers is also one the table lets hasMethod() report. A handler returns its result at once;
 * what the game is to hear later goes through later() into a queue timed on the simulated clock.
 * deliverDue() runs what has come due, and notify() carries such a notice to the game's entry
 * point.
 */
#include "DesktopHost.h"

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/NativeEntries.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace desktop {

using engine::HostArgument;
using engine::HostMethod;
using engine::HostObject;
using engine::HostResult;

namespace {

constexpr const char* kTag = "host";
// The one object handle this host gives out; instance calls must bring it back as their target.
constexpr std::uint64_t kActivityHandle = 1;
constexpr const char* kTalkGroup = "talk";
constexpr double kPlaybackDelaySeconds = 0.2;
constexpr double kShortestSpeechSeconds = 0.5;

constexpr const char* kVoid = "()V";
constexpr const char* kString = "(Ljava/lang/String;)V";

// Fits a method without arguments that returns an object. At least one character must stand
// between "()L" and ";", so the 4 characters of "()L;" are refused.
bool isActivitySignature(const std::string& signature)
{
    return signature.size() > 4 && signature.rfind("()L", 0) == 0 && signature.back() == ';';
}

/// A name that stays inside the folder it is joined to.
bool isPlainFileName(const std::string& name)
{
    // The explicit length 3 keeps the NUL in the set; without it the string would end before it.
    // Two dots are refused anywhere, so "a..b" fails too.
    return !name.empty() && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
           name.find("..") == std::string::npos;
}

// An absent or non-text first argument gives an empty string, which isPlainFileName() then
// refuses.
std::string textArgument(const std::vector<HostArgument>& args)
{
    if (args.empty())
        return {};
    const std::string* text = std::get_if<std::string>(&args.front());
    return text != nullptr ? *text : std::string();
}

// std::get<int> throws on another type, so a type added to HostArgument needs its own branch here.
// setDispatchInterval with 20 gives "PlatformAnalytics.setDispatchInterval(20)".
std::string describe(const HostMethod& method, const std::vector<HostArgument>& args)
{
    std::string line = method.role + "." + method.name + "(";
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        if (i > 0)
            line += ", ";
        if (const std::string* text = std::get_if<std::string>(&args[i]))
            line += "\"" + *text + "\"";
        else if (const bool* flag = std::get_if<bool>(&args[i]))
            line += *flag ? "true" : "false";
        else
            line += std::to_string(std::get<int>(args[i]));
    }
    return line + ")";
}

} // namespace

// Names are compared letter for letter with what the game asks for, so their spelling must stay. A
// nullptr signature goes with a handler that returns the activity object; the handlers of the ()V
// and string rows return an empty result.
const DesktopHost::Answer DesktopHost::kAnswers[] = {
    {"PlatformActivity", "getInstance", nullptr, true, &DesktopHost::exitDialog},
    {"PlatformActivity", "showMore", nullptr, true, &DesktopHost::activity},
    {"PlatformActivity", "hideMore", nullptr, true, &DesktopHost::activity},
    {"PlatformActivity", "mainScreenTrue", nullptr, true, &DesktopHost::activity},
    {"PlatformActivity", "mainScreenFalse", nullptr, true, &DesktopHost::activity},
    {"PlatformActivity", "startListening", nullptr, true, &DesktopHost::startListening},
    {"PlatformActivity", "stopListnening", nullptr, true, &DesktopHost::stopListening},
    {"PlatformActivity", "askpermission", nullptr, true, &DesktopHost::activity},
    {"PlatformActivity", "startSound", nullptr, true, &DesktopHost::activity},
    {"PlatformActivity", "stopSound", nullptr, true, &DesktopHost::activity},
    {"PlatformActivity", "getAd", nullptr, true, &DesktopHost::activity},
    {"PlatformActivity", "call_multilang", kString, true, &DesktopHost::nothing},
    {"PlatformActivity", "downloadVideoFromURL", kString, true, &DesktopHost::downloadVideo},
    {"PlatformActivity", "adshow", kVoid, false, &DesktopHost::nothing},
    {"PlatformActivity", "adhide", kVoid, false, &DesktopHost::nothing},
    {"PlatformActivity", "showRectAd", kVoid, false, &DesktopHost::nothing},
    {"PlatformActivity", "hideRectAd", kVoid, false, &DesktopHost::nothing},
    {"PlatformActivity", "isBoxLoaded", "()I", false, &DesktopHost::boxLoaded},
    {"PlatformJniBridge", "SaveImageAndroidJNI", kString, true, &DesktopHost::shareImage},
    {"PlatformJniBridge", "SaveImageToGallery", kString, true, &DesktopHost::nothing},
    {"PlatformJniBridge", "taskbarRemoveCallback", kVoid, true, &DesktopHost::nothing},
    {"PlatformGlView", "multitouchon", kVoid, true, &DesktopHost::multiTouchOn},
    {"PlatformGlView", "multitouchoff", kVoid, true, &DesktopHost::multiTouchOff},
    {"PlatformEngineActivity", "showInterstitialAd", kVoid, true, &DesktopHost::nothing},
    {"PlatformAnalytics", "setTrackUncaughtExceptions", "(Z)V", true, &DesktopHost::nothing},
    {"PlatformAnalytics", "setDispatchInterval", "(I)V", true, &DesktopHost::nothing},
    {"PlatformAnalytics", "setTrackerWithTrackingId", kString, true, &DesktopHost::nothing},
    {"PlatformAnalytics", "setCustomDimension", "(ILjava/lang/String;)V", true, &DesktopHost::nothing},
    {"PlatformAnalytics", "sendScreen", kString, true, &DesktopHost::nothing},
    {"PlatformAnalytics", "sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V", true,
     &DesktopHost::nothing},
    {"PlatformVideoAdActivity", "showAdColonyVideoAd", kVoid, true, &DesktopHost::nothing},
};

DesktopHost::DesktopHost(TimeSource now) : m_now(std::move(now)) {}

void DesktopHost::setMissing(const std::vector<std::string>& methodNames)
{
    m_missing = std::set<std::string>(methodNames.begin(), methodNames.end());
}

const DesktopHost::Answer* DesktopHost::find(const HostMethod& method) const
{
    for (const Answer& answer : kAnswers)
    {
        // The first row with the same role, name and kind decides, even when its signature does
        // not fit, so a second row for an overload would never be reached.
        if (method.role != answer.role || method.name != answer.name || method.isStatic != answer.isStatic)
            continue;
        const bool signatureFits =
            answer.signature == nullptr ? isActivitySignature(method.signature) : method.signature == answer.signature;
        return signatureFits ? &answer : nullptr;
    }
    return nullptr;
}

bool DesktopHost::hasMethod(const HostMethod& method) const
{
    // The simulated lack goes by name alone, comes first and is not logged; call() does not look
    // at this set.
    if (m_missing.count(method.name) != 0)
        return false;
    if (find(method) != nullptr)
        return true;
    // A wrong role, name or descriptor fails on the device too; say which, since the game will not.
    engine::log::warn(kTag, "no such method: " + method.role + "." + method.name + " " + method.signature +
                                (method.isStatic ? "" : " (instance)"));
    return false;
}

HostResult DesktopHost::call(const HostMethod& method, HostObject target, const std::vector<HostArgument>& args)
{
    const Answer* answer = find(method);
    // An unknown method, or an instance method on another object than the activity, gives an empty
    // result and no log line.
    if (answer == nullptr || (!method.isStatic && target.handle != kActivityHandle))
        return {};
    engine::log::info(kTag, describe(method, args));
    return (this->*answer->handler)(args);
}

void DesktopHost::deliverDue()
{
    m_pending.runDue(m_now());
}

// Even a delay of 0 waits for the next deliverDue(), so the game is not called back in the middle
// of its own call.
void DesktopHost::later(double delaySeconds, NoticeQueue::Action action, std::string group)
{
    m_pending.add(m_now() + delaySeconds, std::move(action), std::move(group));
}

void DesktopHost::notify(const std::string& entry, const std::string& argument)
{
    if (!engine::NativeEntries::getInstance().call(entry, argument))
        engine::log::warn(kTag, "the game has no entry point " + entry);
}

void DesktopHost::childSpeaks(bool speaking)
{
    // m_speechStart doubles as the speaking flag. A repeated start does not restart the time, and
    // an end without a heard start, as after stopListening(), sends nothing.
    if (speaking == (m_speechStart >= 0.0))
        return;
    if (!speaking)
    {
        // Measured before m_speechStart is cleared. Speech of 2 s ending at 10 s has its end
        // notice due at 10, play at 10.2 and play-ended at 12.2; speech of 0.1 s counts as 0.5, so
        // play-ended is due at 10.7.
        const double spoken = std::max(kShortestSpeechSeconds, m_now() - m_speechStart);
        m_speechStart = -1.0;
        later(
            0.0, [] { notify("TalkingEventEndTalking"); }, kTalkGroup);
        later(
            kPlaybackDelaySeconds, [] { notify("TalkingEventPlayTalking"); }, kTalkGroup);
        later(
            kPlaybackDelaySeconds + spoken, [] { notify("TalkingEventPlayEndedTalking"); }, kTalkGroup);
        return;
    }
    // m_speechStart stays below 0 here, so the matching end is ignored too.
    if (!m_listening)
    {
        engine::log::info(kTag, "not listening: the child is not heard");
        return;
    }
    m_speechStart = m_now();
    later(
        0.0, [] { notify("TalkingEventStartTalking"); }, kTalkGroup);
}

HostResult DesktopHost::activity(const Args&)
{
    return HostObject{kActivityHandle};
}

HostResult DesktopHost::exitDialog(const Args&)
{
    // Queued, so the activity is returned at once and the dialog runs between frames.
    if (m_exitDialog)
        later(0.0, m_exitDialog);
    else
        engine::log::info(kTag, "exit dialog: no window to ask in, the game runs on");
    return HostObject{kActivityHandle};
}

HostResult DesktopHost::startListening(const Args&)
{
    m_listening = true;
    return HostObject{kActivityHandle};
}

HostResult DesktopHost::stopListening(const Args&)
{
    // Nothing more is heard, and what was heard is not played back.
    m_listening = false;
    // Otherwise the end of the speech under way would still queue its notices.
    m_speechStart = -1.0;
    m_pending.cancel(kTalkGroup);
    return HostObject{kActivityHandle};
}

HostResult DesktopHost::downloadVideo(const Args& args)
{
    const std::string name = textArgument(args);
    if (!isPlainFileName(name))
    {
        engine::log::warn(kTag, "download refused: '" + name + "' is not a plain file name");
        return {};
    }
    // The name is captured by value because args belong to the call and may be gone a second
    // later.
    later(kDownloadSeconds, [this, name] { finishDownload(name); });
    return {};
}

void DesktopHost::finishDownload(const std::string& name)
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string source = files.fullPathForFilename(name);
    if (source.empty())
    {
        engine::log::warn(kTag, "download failed: no video " + name + " in the assets");
        return;
    }
    // Copied aside and renamed, so the game never finds half a video.
    const std::string target = files.getWritablePath() + name;
    const std::string part = target + ".part";
    // The calls below report failure in error instead of throwing. The rename runs only after a
    // whole copy, and a failure of either ends in the same clean-up.
    std::error_code error;
    std::filesystem::copy_file(source, part, std::filesystem::copy_options::overwrite_existing, error);
    if (!error)
        std::filesystem::rename(part, target, error);
    if (error)
    {
        std::filesystem::remove(part, error);
        engine::log::warn(kTag, "download failed: cannot write " + target);
        return;
    }
    engine::log::info(kTag, "downloaded " + target);
    // Only a finished download is announced; the failures above are just logged.
    notify("downloadVideoSuccess", name);
}

HostResult DesktopHost::shareImage(const Args& args)
{
    const std::string name = textArgument(args);
    if (!isPlainFileName(name))
    {
        engine::log::warn(kTag, "share refused: '" + name + "' is not a plain file name");
        return {};
    }
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + name;
    std::error_code error;
    // Presence only changes the log line: the callback is queued either way.
    const bool present = std::filesystem::is_regular_file(path, error);
    engine::log::info(kTag, "share image " + path + (present ? "" : " (no such file)"));
    later(kShareSeconds, [] { notify("saveShareCallback"); });
    return {};
}

HostResult DesktopHost::multiTouchOn(const Args&)
{
    m_multiTouch = true;
    return {};
}

HostResult DesktopHost::multiTouchOff(const Args&)
{
    m_multiTouch = false;
    return {};
}

HostResult DesktopHost::boxLoaded(const Args&)
{
    // The desktop shows no advertisements, so none is ever loaded.
    return 0;
}

// For methods whose call needs no more than the log line written by call().
HostResult DesktopHost::nothing(const Args&)
{
    return {};
}

} // namespace desktop
