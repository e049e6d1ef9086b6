#pragma once

#include "NoticeQueue.h"
#include "platform/Host.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace desktop {

/// The host application on the desktop: has every method the game names, with the game's descriptors, logs
/// each call under the tag "host" and answers the way the Android host would as far as a desktop can. Its
/// answers (talking events, downloads, the share callback, the exit dialog) wait in a queue that the runner
/// drains between frames with deliverDue().
class DesktopHost : public engine::Host
{
public:
    /// Simulated seconds now; due times are counted on it.
    using TimeSource = std::function<double()>;
    /// Asks whether to quit; runs between frames.
    using ExitDialog = std::function<void()>;

    static constexpr double kDownloadSeconds = 1.0;
    static constexpr double kShareSeconds = 0.5;

    explicit DesktopHost(TimeSource now);

    /// Lookups of these method names fail, whatever the class role and descriptor.
    void setMissing(const std::vector<std::string>& methodNames);
    /// The window's exit dialog. Without one (headless) the exit request is logged and the game runs on.
    void setExitDialog(ExitDialog dialog) { m_exitDialog = std::move(dialog); }

    /// The child starts or stops speaking (a key held in the window). Heard only while listening: the start
    /// of speech sends the start-talking notice, its end the end-talking one, then the host plays the voice
    /// back (play-talking, and play-ended as long after as the child spoke).
    void childSpeaks(bool speaking);
    bool isListening() const { return m_listening; }
    /// Whether the game view delivers more than one finger at a time (on until the game switches it off).
    bool isMultiTouchOn() const { return m_multiTouch; }

    /// Runs every answer due by now.
    void deliverDue();
    bool hasPending() const { return !m_pending.empty(); }

    bool hasMethod(const engine::HostMethod& method) const override;
    engine::HostResult call(const engine::HostMethod& method, engine::HostObject target,
                            const std::vector<engine::HostArgument>& args) override;

private:
    using Args = std::vector<engine::HostArgument>;
    using Handler = engine::HostResult (DesktopHost::*)(const Args& args);
    struct Answer
    {
        const char* role;
        const char* name;
        const char* signature; // nullptr: takes nothing and returns the activity object
        bool isStatic;
        Handler handler;
    };
    static const Answer kAnswers[];

    const Answer* find(const engine::HostMethod& method) const;
    void later(double delaySeconds, NoticeQueue::Action action, std::string group = {});
    static void notify(const std::string& entry, const std::string& argument = {});

    engine::HostResult activity(const Args& args);
    engine::HostResult exitDialog(const Args& args);
    engine::HostResult startListening(const Args& args);
    engine::HostResult stopListening(const Args& args);
    engine::HostResult downloadVideo(const Args& args);
    engine::HostResult shareImage(const Args& args);
    engine::HostResult multiTouchOn(const Args& args);
    engine::HostResult multiTouchOff(const Args& args);
    engine::HostResult boxLoaded(const Args& args);
    engine::HostResult nothing(const Args& args);
    void finishDownload(const std::string& name);

    TimeSource m_now;
    ExitDialog m_exitDialog;
    std::set<std::string> m_missing;
    NoticeQueue m_pending;
    bool m_listening = false;
    bool m_multiTouch = true;
    double m_speechStart = -1.0; // simulated seconds; below 0 while the child is silent
};

} // namespace desktop
