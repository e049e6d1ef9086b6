#pragma once

#include "base/Geometry.h"
#include "base/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Application;
class AudioBackend;
class Host;
class Touch;
} // namespace engine

namespace desktop {

struct SessionOptions
{
    std::string assetsDir;                  // the only search path at launch
    std::string dataDir;                    // the writable folder (settings, screenshots, videos)
    std::optional<std::int64_t> clockEpoch; // fixed local wall-clock at launch, as seconds; none: real clock
    std::uint32_t seed = 0;                 // the random source's seed
    std::shared_ptr<engine::Host> host;     // null: every host lookup fails
    float frameSeconds = 1.0f / 60.0f;
    /// Makes the audio backend of each launch before the game starts; null: the silent one.
    std::function<std::unique_ptr<engine::AudioBackend>()> audioBackend;
};

/// One run of the game in this process: boots the engine's services and the game's application object,
/// steps frames of fixed length, and delivers input and host notices between frames. Both the headless
/// driver and the test harness are built on it; relaunch() is a new process on the same writable folder.
class Session
{
public:
    explicit Session(SessionOptions options);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    /// Fresh engine services and game globals, a new application object, its launch hook.
    void launch();
    /// Fresh engine services and game globals and an empty scene on the 768 × 1024 canvas at 60 frames a
    /// second, without the game's application: for pieces that need no game around them.
    void launchBare();
    /// As if the process were killed: unflushed settings are lost, everything else ends.
    void shutdown();
    void relaunch();
    /// launch() ran (not a bare launch) and no shutdown since.
    bool isLaunched() const { return m_application != nullptr; }
    /// The director has ended (the last scene was popped).
    bool hasEnded() const;

    /// One frame: the clock advances by the frame length, then the director runs its loop.
    void frame(bool draw = false);
    void frames(int count);
    /// Whole frames covering the given simulated seconds.
    void runSeconds(double seconds);
    std::uint64_t frameCount() const { return m_frames; }
    double simulatedSeconds() const { return m_frames * double(m_options.frameSeconds); }

    // Input in screen points (GL orientation: origin bottom-left, y up).
    void touchDown(engine::Vec2 point, int id = 0);
    /// With `everyFinger` the move event holds every finger down, else the moved one alone.
    void touchMove(engine::Vec2 point, int id = 0, bool everyFinger = false);
    /// One move event for several fingers, each at its new point: every finger down with `everyFinger`, else
    /// the moved ones (fingers not down are skipped).
    void touchMoves(const std::vector<std::pair<int, engine::Vec2>>& moved, bool everyFinger);
    void touchUp(engine::Vec2 point, int id = 0);
    void touchCancel(engine::Vec2 point, int id = 0);
    void releaseKey(int keyCode);

    /// Calls the native entry point; false when the game has none of that name.
    bool notice(const std::string& name, const std::string& argument = {});
    void background();
    void foreground();

    engine::Application* application() const { return m_application.get(); }
    const SessionOptions& options() const { return m_options; }
    void setHost(std::shared_ptr<engine::Host> host);

private:
    void resetServices();
    engine::Touch* touchFor(int id, engine::Vec2 point, bool create);
    void dropTouch(int id);

    SessionOptions m_options;
    std::unique_ptr<engine::Application> m_application;
    std::map<int, engine::RefPtr<engine::Touch>> m_touches; // while the finger is down
    std::uint64_t m_frames = 0;
    bool m_running = false; // launched, bare or not, and not shut down
};

} // namespace desktop
