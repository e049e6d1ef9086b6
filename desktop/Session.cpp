/*
 * Runs the game on simulated time: a launch resets the engine's shared services and starts the
 * game, then each frame advances the clock and steps the Director once. Touch and key calls
 * dispatch their events at once, without waiting for the next frame. The touches held down are
 * kept here between calls, but much of the other state lives in engine singletons. A launch
 * therefore shuts down this session's previous run first, and two sessions running at a time would
 * overwrite each other's services.
 */
#include "Session.h"

#include "GameEntry.h"
#include "base/AutoreleasePool.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Random.h"
#include "core/DesignCanvas.h"
#include "input/EventDispatcher.h"
#include "input/Touch.h"
#include "platform/Application.h"
#include "platform/AudioBackend.h"
#include "platform/AudioEngine.h"
#include "platform/EngineServices.h"
#include "platform/FileUtils.h"
#include "platform/HostBridge.h"
#include "platform/NativeEntries.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/Scene.h"

#include <cmath>

namespace desktop {

using engine::Director;
using engine::EventTouch;
using engine::Vec2;

namespace {
// Given to the Director by launchBare(); the time that frame() advances is m_options.frameSeconds.
constexpr double kFrameInterval = 1.0 / 60.0;
} // namespace

Session::Session(SessionOptions options) : m_options(std::move(options))
{
    // The store must never read the real user's settings: point the resolver first.
    engine::FileUtils::getInstance().setWritablePath(m_options.dataDir);
}

Session::~Session()
{
    // Tears the engine down only while m_running is set, so a session that never launched or is
    // already shut down leaves it alone.
    shutdown();
}

void Session::resetServices()
{
    engine::EngineServices::reset(m_options.dataDir);
    engine::FileUtils::getInstance().setSearchPaths({m_options.assetsDir});
    if (m_options.audioBackend)
        engine::AudioEngine::getInstance().setBackend(m_options.audioBackend());
    engine::HostBridge::getInstance().setHost(m_options.host);
    // Both modes are set explicitly, because the clock is shared and could still be in the mode of
    // an earlier session.
    if (m_options.clockEpoch)
        engine::Clock::getInstance().setFixed(*m_options.clockEpoch);
    else
        engine::Clock::getInstance().setReal();
    // Each launch uses the same seed, so a relaunch starts the random sequence over.
    engine::Random::getInstance().seed(m_options.seed);
    game::resetGlobals();
}

void Session::launch()
{
    shutdown();
    resetServices();
    m_frames = 0;
    // Set before the application exists, so that if a later step throws, the next shutdown() still
    // tears the engine down.
    m_running = true;
    m_application = game::createApplication();
    m_application->initGLContextAttrs();
    m_application->applicationDidFinishLaunching();
}

// Starts the engine on an empty scene without the game's application. m_application stays null, so
// background() and foreground() do nothing in such a run.
void Session::launchBare()
{
    shutdown();
    resetServices();
    m_frames = 0;
    m_running = true;
    Director& director = Director::getInstance();
    director.setAnimationInterval(kFrameInterval);
    director.setDesignResolutionSize(game::kDesignWidth, game::kDesignHeight);
    director.runWithScene(engine::Scene::create());
}

void Session::shutdown()
{
    m_touches.clear();
    if (!m_running)
        return;
    m_running = false;
    Director::reset();
    m_application.reset();
    engine::AudioEngine::reset();
    // Drained last, so that objects the steps above left in the pool are released too.
    engine::AutoreleasePool::getInstance().drain();
}

void Session::relaunch()
{
    shutdown();
    // With a fixed clock, the time reached becomes the new start. It must be read before launch(),
    // where resetServices() sets the clock from clockEpoch; otherwise the game would go back to
    // the time of the first launch.
    if (m_options.clockEpoch)
        m_options.clockEpoch = engine::Clock::getInstance().now().seconds;
    launch();
}

bool Session::hasEnded() const
{
    return Director::getInstance().isEnded();
}

void Session::frame(bool draw)
{
    ++m_frames;
    // The clock moves first, so code run by mainLoop() sees the time of this frame, not of the
    // last one.
    engine::Clock::getInstance().advance(m_options.frameSeconds);
    Director::getInstance().mainLoop(m_options.frameSeconds, draw);
}

void Session::frames(int count)
{
    for (int i = 0; i < count; ++i)
        frame();
}

// Rounds to the nearest whole number of frames, so a quotient just under a whole number does not
// lose one. At 1/60 second a frame, 0.5 s gives 30 frames, 0.01 s gives 1 and 0.005 s gives none.
void Session::runSeconds(double seconds)
{
    // Counted in 64 bits: a long stretch of frames must not wrap.
    const std::int64_t count = std::llround(seconds / m_options.frameSeconds);
    for (std::int64_t i = 0; i < count; ++i)
        frame();
}

// Finds the touch of finger `id` and moves it to `point`, converted by the Director. For a finger
// that is not down the result is null unless `create` is set, so stray moves and releases send no
// event.
engine::Touch* Session::touchFor(int id, Vec2 point, bool create)
{
    const Vec2 view = Director::getInstance().convertToUI(point);
    auto it = m_touches.find(id);
    if (it != m_touches.end())
    {
        it->second->setTouchInfo(view);
        return it->second.get();
    }
    if (!create)
        return nullptr;
    engine::Touch* touch = engine::Touch::create(id, view, Director::getInstance().getWinSize().height);
    m_touches[id].reset(touch);
    return touch;
}

void Session::dropTouch(int id)
{
    m_touches.erase(id);
}

void Session::touchDown(Vec2 point, int id)
{
    // A second down with the same id starts a new touch instead of updating the one still held.
    dropTouch(id);
    engine::Touch* touch = touchFor(id, point, true);
    Director::getInstance().getEventDispatcher().dispatchTouchEvent(EventTouch::EventCode::Began, {touch});
}

void Session::touchMove(Vec2 point, int id, bool everyFinger)
{
    engine::Touch* moved = touchFor(id, point, false);
    if (moved == nullptr)
        return;
    std::vector<engine::Touch*> touches{moved};
    if (everyFinger)
    {
        // As a device with multi-touch on: a move reports every finger that is down, in the order of their ids.
        touches.clear();
        for (const auto& [held, touch] : m_touches)
            touches.push_back(touch.get());
    }
    Director::getInstance().getEventDispatcher().dispatchTouchEvent(EventTouch::EventCode::Moved, touches);
}

// Updates the positions first, then sends one event for them together. With fingers 1 and 2 down,
// a move of 2 and 5 skips 5; the event carries 2 alone, or 1 and 2 with `everyFinger`.
void Session::touchMoves(const std::vector<std::pair<int, Vec2>>& moved, bool everyFinger)
{
    std::vector<engine::Touch*> touches;
    for (const auto& [id, point] : moved)
    {
        if (engine::Touch* touch = touchFor(id, point, false))
            touches.push_back(touch);
    }
    if (touches.empty())
        return;
    if (everyFinger)
    {
        touches.clear();
        for (const auto& [held, touch] : m_touches)
            touches.push_back(touch.get());
    }
    Director::getInstance().getEventDispatcher().dispatchTouchEvent(EventTouch::EventCode::Moved, touches);
}

void Session::touchUp(Vec2 point, int id)
{
    if (engine::Touch* touch = touchFor(id, point, false))
    {
        // Dropping the touch before the dispatch means the finger no longer counts as down while
        // listeners run; `held` keeps the object alive until they are done.
        const engine::RefPtr<engine::Touch> held(touch);
        dropTouch(id);
        Director::getInstance().getEventDispatcher().dispatchTouchEvent(EventTouch::EventCode::Ended, {touch});
    }
}

void Session::touchCancel(Vec2 point, int id)
{
    if (engine::Touch* touch = touchFor(id, point, false))
    {
        // The same order as in touchUp(), for the same reason.
        const engine::RefPtr<engine::Touch> held(touch);
        dropTouch(id);
        Director::getInstance().getEventDispatcher().dispatchTouchEvent(EventTouch::EventCode::Cancelled, {touch});
    }
}

void Session::releaseKey(int keyCode)
{
    Director::getInstance().getEventDispatcher().dispatchKeyEvent(static_cast<engine::EventKeyboard::KeyCode>(keyCode),
                                                                  false);
}

bool Session::notice(const std::string& name, const std::string& argument)
{
    return engine::NativeEntries::getInstance().call(name, argument);
}

void Session::background()
{
    if (m_application)
        m_application->applicationDidEnterBackground();
}

void Session::foreground()
{
    if (m_application)
        m_application->applicationWillEnterForeground();
}

void Session::setHost(std::shared_ptr<engine::Host> host)
{
    // Kept in the options as well, because resetServices() hands the host over again at each
    // launch.
    m_options.host = std::move(host);
    engine::HostBridge::getInstance().setHost(m_options.host);
}

} // namespace desktop
