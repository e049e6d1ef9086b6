#pragma once

#include "DesktopHost.h"
#include "FingerInput.h"
#include "Session.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace desktop {

class FrameCanvas;

/// What the window and the headless driver share: a session of the game with the desktop host, frames of
/// 1/60 s with the host's answers delivered before each, input traced as it is delivered, and scene changes
/// traced as they take effect.
class GameRunner
{
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    /// `options.host` is replaced by the runner's desktop host; `canvas` (may be null) must outlive the runner.
    GameRunner(SessionOptions options, const std::vector<std::string>& missingHostMethods, FrameCanvas* canvas);
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;
    ~GameRunner();

    void launch();
    /// The host's due answers, then one frame; drawn when every frame is drawn. Nothing once the game ended.
    void step();
    void steps(std::int64_t count);
    /// Whole frames covering the seconds.
    void runSeconds(double seconds);
    void setDrawEveryFrame(bool draw) { m_drawEveryFrame = draw; }
    bool hasEnded() const;
    std::uint64_t frame() const { return m_session.frameCount(); }
    /// Simulated seconds since the launch.
    double elapsedSeconds() const { return static_cast<double>(frame()) * kFrameSeconds; }

    /// Touches in screen points (GL orientation), between frames, through the multi-touch gate; each
    /// delivered touch is traced. A tap or a drag runs its frames through step().
    FingerInput& fingers() { return m_fingers; }
    void releaseKey(int keyCode);
    /// Calls the game's native entry point; false (and one log line) when it has none of that name.
    bool notice(const std::string& name, const std::string& argument);
    /// Pushes a new scene of the scene table's class over the running one; false (one log line) for a class not
    /// in the table.
    bool open(const std::string& className);
    void background() { m_session.background(); }
    void foreground() { m_session.foreground(); }

    /// False when there is no canvas or the frame cannot be saved.
    bool saveShot(const std::string& path);

    Session& session() { return m_session; }
    DesktopHost& host() { return *m_host; }

private:
    static void traceTouch(const char* phase, engine::Vec2 point, int id);

    std::shared_ptr<DesktopHost> m_host;
    Session m_session;
    FrameCanvas* m_canvas = nullptr;
    bool m_drawEveryFrame = false;
    FingerInput m_fingers;
};

} // namespace desktop
