/*
 * Runs the engine's frames and decides which scene is live. Scene calls only edit the stack and
 * note the kind of change; the next mainLoop compares the top of the stack with the running scene
 * and carries out the exit and enter calls. Ending is deferred in the same way, through a flag
 * that the next frame acts on. One lazily created instance owns the scheduler, action manager and
 * event dispatcher that nodes reach through it.
 */
#include "scene/Director.h"

#include "actions/ActionManager.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "input/EventDispatcher.h"
#include "scene/Scene.h"
#include "scene/Scheduler.h"

namespace engine {

namespace {
Director*& instanceSlot()
{
    static Director* instance = nullptr;
    return instance;
}
} // namespace

Director& Director::getInstance()
{
    Director*& slot = instanceSlot();
    if (slot == nullptr)
        slot = new Director();
    return *slot;
}

bool Director::hasInstance()
{
    return instanceSlot() != nullptr;
}

// Leaves no instance behind; the next getInstance call creates one. Scenes are purged and the pool
// drained while the director is still intact, because dying nodes unregister from its managers.
void Director::reset()
{
    Director*& slot = instanceSlot();
    if (slot == nullptr)
        return;
    slot->purge();
    AutoreleasePool::getInstance().clear();
    Director* old = slot;
    // Nodes that die with the old director's tables must still find it.
    delete old;
    slot = nullptr;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()), m_actionManager(std::make_unique<ActionManager>()),
      m_eventDispatcher(std::make_unique<EventDispatcher>())
{
}

Director::~Director()
{
    // Done in the body, while all members still exist, so that whatever is released along with the
    // actions can still reach the scheduler and the dispatcher.
    m_actionManager->removeAllActions();
}

void Director::setDesignResolutionSize(float width, float height)
{
    m_winSize = Size(width, height);
}

Vec2 Director::convertToGL(const Vec2& viewPoint) const
{
    // With a height of 1024, y = 100 becomes 924. The same flip applied twice gives back the
    // original, so convertToUI uses the same formula.
    return {viewPoint.x, m_winSize.height - viewPoint.y};
}

Vec2 Director::convertToUI(const Vec2& glPoint) const
{
    return {glPoint.x, m_winSize.height - glPoint.y};
}

void Director::runWithScene(Scene* scene)
{
    if (scene == nullptr)
    {
        log::warn("director", "runWithScene: null scene ignored");
        return;
    }
    if (!m_stack.empty())
    {
        log::warn("director", "runWithScene: a scene is already running");
        return;
    }
    m_stack.pushBack(scene);
    m_pendingOp = SceneOp::Run;
}

void Director::replaceScene(Scene* scene)
{
    if (scene == nullptr)
    {
        log::warn("director", "replaceScene: null scene ignored");
        return;
    }
    if (m_stack.empty())
    {
        runWithScene(scene);
        return;
    }
    // Replacing the top scene with itself is ignored, so it isn't restarted and the hook isn't
    // called.
    if (m_stack.back() == scene)
        return;
    m_stack.replace(m_stack.size() - 1, scene);
    m_pendingOp = SceneOp::Replace;
    callHook(m_runningScene.get(), scene);
}

void Director::pushScene(Scene* scene)
{
    if (scene == nullptr)
    {
        log::warn("director", "pushScene: null scene ignored");
        return;
    }
    m_stack.pushBack(scene);
    m_pendingOp = SceneOp::Push;
    // The outgoing scene is the one still running, not the previous top: two pushes in one
    // callback both report the same outgoing scene.
    callHook(m_runningScene.get(), scene);
}

void Director::popScene()
{
    // The last scene stays on the stack here; the purge in the next frame takes it down.
    if (m_stack.size() <= 1)
    {
        end();
        return;
    }
    m_stack.popBack();
    m_pendingOp = SceneOp::Pop;
    callHook(m_runningScene.get(), m_stack.back());
}

void Director::popToRootScene()
{
    if (m_stack.size() <= 1)
    {
        popScene();
        return;
    }
    while (m_stack.size() > 1)
        m_stack.popBack();
    m_pendingOp = SceneOp::Pop;
}

void Director::end()
{
    m_endPending = true;
}

void Director::callHook(Scene* outgoing, Scene* incoming)
{
    if (m_sceneChangeHook)
        m_sceneChangeHook(outgoing, incoming);
}

void Director::pause()
{
    m_paused = true;
}

void Director::resume()
{
    m_paused = false;
}

void Director::mainLoop(float dt, bool drawFrame)
{
    if (m_ended)
        return;
    // Frames and time are counted even while paused, and also for the frame that carries out the
    // end.
    ++m_frame;
    m_totalTime += dt;
    if (m_endPending)
    {
        purge();
        m_ended = true;
        AutoreleasePool::getInstance().clear();
        return;
    }
    // Runs before the pause check, so scenes still change while the director is paused.
    applyPendingScene();
    if (!m_paused)
    {
        // Actions and timers run before drawing, so the picture shows this frame's state.
        m_actionManager->update(dt, m_frame);
        m_scheduler->update(dt, m_frame);
        if (drawFrame && m_draw && m_runningScene != nullptr)
            m_draw(m_runningScene.get());
    }
    // Drained last, so autoreleased objects live at least until the end of the frame that made
    // them.
    AutoreleasePool::getInstance().clear();
}

void Director::applyPendingScene()
{
    Scene* top = m_stack.empty() ? nullptr : m_stack.back();
    // Only the net result counts: a push followed by a pop in one frame ends on the same top, and
    // nothing exits or enters.
    if (m_runningScene == top)
        return;
    // The local reference keeps the scene alive through its exit calls, since the stack may
    // already have dropped it.
    if (RefPtr<Scene> outgoing = m_runningScene)
    {
        setRunningScene(nullptr);
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        // A scene covered by a push is still stacked, so it keeps its actions and timers, paused,
        // for its return. One that was popped or replaced is cleaned up for good.
        if (!m_stack.contains(outgoing.get()))
            outgoing->cleanup();
    }
    if (top == nullptr)
        return;
    setRunningScene(top);
    top->onEnter();
    top->onEnterTransitionDidFinish();
    // The operation is the last one recorded: a push and then a replace in the same frame are
    // reported as Replace.
    if (m_sceneObserver)
        m_sceneObserver(m_pendingOp, top, m_stack.size());
}

void Director::setRunningScene(Scene* scene)
{
    m_runningScene.reset(scene);
    // Kept in step with the running scene, so the dispatcher has no root while scenes are being
    // switched.
    m_eventDispatcher->setSceneRoot(scene);
}

void Director::purge()
{
    if (RefPtr<Scene> running = m_runningScene)
    {
        setRunningScene(nullptr);
        running->onExitTransitionDidStart();
        running->onExit();
        // If the running scene is also stacked, the loop below cleans it up again, so cleanup has
        // to tolerate being repeated.
        running->cleanup();
    }
    // Taken out first, so that nothing a clean-up reaches finds the scenes still stacked.
    const RefVector<Scene> stack = std::move(m_stack);
    for (Scene* scene : stack)
        scene->cleanup();
    m_endPending = false;
}

} // namespace engine
