#pragma once

#include "FingerInput.h"
#include "LogCapture.h"
#include "RecordingHost.h"
#include "Session.h"
#include "TempFolder.h"
#include "TraceCapture.h"
#include "core/BackKey.h"
#include "scene/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace testsupport {

struct HarnessOptions
{
    /// Local wall-clock time at launch, "YYYY-MM-DDTHH:MM" (headless runs use UTC as local time).
    std::string clock = "2026-03-02T10:00";
    std::uint32_t seed = 1;
    /// Asset folder; empty: the generated placeholder set of the build tree.
    std::string assets;
    /// Host methods the recording host lacks.
    std::vector<std::string> missingHostMethods;
    /// Launch in the constructor. Off: write settings first, then call launch().
    bool launch = true;
    /// Launch the engine alone, with an empty scene running and no game: for toolkit pieces and gestures.
    bool bare = false;
    /// Simulated seconds of one frame. Longer frames let a test cover long stretches (a meter filling for
    /// half an hour) cheaply; input and timing tests keep the game's 1/60 s.
    float frameSeconds = 1.0f / 60.0f;
};

/// The game booted headless in this process (or, bare, the engine alone): a temporary writable folder, a fixed clock
/// and seed, the silent audio backend and a recording host. Steps frames of 1/60 s, taps and drags at screen points (GL
/// orientation, y up), sends host notices, and reads the scene graph, settings, host calls, audio calls and log lines.
class Harness
{
public:
    explicit Harness(HarnessOptions options = {});
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;
    ~Harness();

    // Lifecycle.
    void launch();
    /// A new process on the same writable folder, the clock where it stands.
    void relaunch();
    void background() { m_session->background(); }
    void foreground() { m_session->foreground(); }
    desktop::Session& session() { return *m_session; }

    // Time.
    void frames(int count = 1) { m_session->frames(count); }
    void seconds(double s) { m_session->runSeconds(s); }
    /// Sets the wall clock ("YYYY-MM-DDTHH:MM"), as the driver's clock line does.
    void setClock(const std::string& when);
    static std::int64_t parseClock(const std::string& when);

    // Input, between frames.
    /// Down, then up one frame later.
    /// Touches take the driver's road: while the game has multi-touch off, a second finger is not delivered.
    void tap(float x, float y, int id = 0) { m_fingers->tap({x, y}, id); }
    void down(float x, float y, int id = 0) { m_fingers->down({x, y}, id); }
    void move(float x, float y, int id = 0) { m_fingers->move({x, y}, id); }
    void up(float x, float y, int id = 0) { m_fingers->up({x, y}, id); }
    /// Down at the first point, a move each frame towards the second over the seconds, up.
    void drag(float x1, float y1, float x2, float y2, double seconds, int id = 0)
    {
        m_fingers->drag({x1, y1}, {x2, y2}, seconds, id);
    }
    void backKey() { m_session->releaseKey(game::kBackKeyCode); }
    void key(int code) { m_session->releaseKey(code); }
    bool notice(const std::string& name, const std::string& argument = {}) { return m_session->notice(name, argument); }

    // Settings (written and flushed at once; before launch they are what the game finds).
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    bool getBool(const std::string& key) const;
    int getInt(const std::string& key) const;
    float getFloat(const std::string& key) const;
    std::string getString(const std::string& key) const;

    // The scene graph.
    engine::Scene* runningScene() const;
    /// Description of the running scene's first child (the screen's layer class), or "".
    std::string sceneClass() const;
    /// The same for every scene of the stack, bottom first.
    std::vector<std::string> stack() const;
    /// Nodes of the running scene, depth first in child order, that satisfy the predicate.
    std::vector<engine::Node*> findAll(const std::function<bool(engine::Node*)>& predicate) const;
    engine::Node* findByTag(int tag) const;
    template <typename T> T* findFirst() const
    {
        auto nodes = findAll([](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; });
        return nodes.empty() ? nullptr : dynamic_cast<T*>(nodes.front());
    }

    // What the game did.
    RecordingHost& host() { return *m_host; }
    /// Host method names called so far, in order.
    std::vector<std::string> hostMethods() const { return m_host->getMethodNames(); }
    /// Trace events of one kind ("audio", "setting", "flush", "host", "scene", "messagebox").
    std::vector<nlohmann::json> events(const std::string& kind) const { return m_trace.ofKind(kind); }
    /// Files of the "playEffect" audio events so far, in order.
    std::vector<std::string> playedEffects() const;
    const std::vector<LogCapture::Line>& logs() const { return m_logs.lines(); }
    /// Log lines whose text contains the fragment.
    int logged(const std::string& fragment) const { return m_logs.count(fragment); }
    void clearRecords();

    const std::string& writablePath() const { return m_folder.path(); }
    static std::string defaultAssets();

private:
    HarnessOptions m_options;
    TempFolder m_folder;
    LogCapture m_logs;
    TraceCapture m_trace;
    std::shared_ptr<RecordingHost> m_host;
    std::unique_ptr<desktop::Session> m_session;
    std::unique_ptr<desktop::FingerInput> m_fingers;
};

} // namespace testsupport
