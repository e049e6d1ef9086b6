#pragma once

#include "base/Geometry.h"
#include "base/RefPtr.h"
#include "base/RefVector.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;

/// Owns the scene stack and the frame loop, with the scheduler, the action manager and the event dispatcher.
/// Scene operations change the stack at once; the running scene switches to the top of the stack at the
/// start of the next frame, so several operations in one callback compose.
class Director
{
public:
    enum class SceneOp
    {
        Run,
        Replace,
        Push,
        Pop
    };
    /// Runs after replace, push and pop have recorded the incoming scene (not in their early exits).
    using SceneChangeHook = std::function<void(Scene* outgoing, Scene* incoming)>;
    /// Told when a scene change takes effect at the start of a frame.
    using SceneObserver = std::function<void(SceneOp op, Scene* scene, std::size_t depth)>;
    using DrawFunction = std::function<void(Scene* scene)>;

    static Director& getInstance();
    static bool hasInstance();
    /// Ends everything and starts a fresh director (tests, relaunch).
    static void reset();

    Scheduler& getScheduler() { return *m_scheduler; }
    ActionManager& getActionManager() { return *m_actionManager; }
    EventDispatcher& getEventDispatcher() { return *m_eventDispatcher; }

    /// Design size, 768 × 1024: the window and the canvas are the same with the exact fit.
    Size getWinSize() const { return m_winSize; }
    Size getVisibleSize() const { return m_winSize; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    void setDesignResolutionSize(float width, float height);
    /// View coordinates (origin top-left, y down) to GL coordinates (origin bottom-left, y up).
    Vec2 convertToGL(const Vec2& viewPoint) const;
    Vec2 convertToUI(const Vec2& glPoint) const;
    /// Seconds per frame.
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }
    void setDisplayStats(bool) {}

    void runWithScene(Scene* scene);
    /// With no running scene this runs the scene as the first one.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    /// Popping the last scene ends the director.
    void popScene();
    void popToRootScene();
    Scene* getRunningScene() const { return m_runningScene.get(); }
    const std::vector<Scene*>& getSceneStack() const { return m_stack.items(); }
    void end();
    bool isEnded() const { return m_ended; }

    void setSceneChangeHook(SceneChangeHook hook) { m_sceneChangeHook = std::move(hook); }
    void setSceneObserver(SceneObserver observer) { m_sceneObserver = std::move(observer); }
    void setDrawFunction(DrawFunction draw) { m_draw = std::move(draw); }

    /// Whole-engine pause: no scheduling, actions or drawing until resume(); frames go on.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }

    /// One frame: pending scene change, actions, updates, timers, drawing (when asked), pool drain.
    void mainLoop(float dt, bool drawFrame = true);
    std::uint64_t getTotalFrames() const { return m_frame; }
    /// Simulated seconds the frames have covered.
    double getTotalTime() const { return m_totalTime; }

private:
    Director();
    ~Director();

    void applyPendingScene();
    /// The running scene, also for the dispatcher's listener order.
    void setRunningScene(Scene* scene);
    void purge();
    void callHook(Scene* outgoing, Scene* incoming);

    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<EventDispatcher> m_eventDispatcher;
    Size m_winSize = kDesignSize;
    double m_animationInterval = 1.0 / 60.0;

    RefVector<Scene> m_stack;
    RefPtr<Scene> m_runningScene;
    SceneOp m_pendingOp = SceneOp::Run;
    bool m_endPending = false;
    bool m_ended = false;
    bool m_paused = false;
    std::uint64_t m_frame = 0;
    double m_totalTime = 0.0;

    SceneChangeHook m_sceneChangeHook;
    SceneObserver m_sceneObserver;
    DrawFunction m_draw;
};

} // namespace engine
