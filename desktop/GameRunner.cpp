/*
 * Ties one game session to the desktop host, the finger input and an optional canvas, and advances
 * them in fixed frames. Everything that runs time ends in step(), which sends waiting moves, then
 * the host's due answers, then runs the frame. Simulated time is the frame count times
 * kFrameSeconds, so the host's delays pass only as frames run. launch() has to come first: until
 * then hasEnded() is true and step() does nothing.
 */
#include "GameRunner.h"

#include "FrameCanvas.h"
#include "JsonValues.h"
#include "StateDump.h"
#include "base/Log.h"
#include "base/Trace.h"
#include "core/SceneTable.h"
#include "scene/Director.h"

#include <cmath>
#include <cstdio>

namespace desktop {

using engine::Director;
using engine::Vec2;

namespace {

// The session gets the same frame length that elapsedSeconds() counts with, so that the game's
// time and the host's stay in step.
SessionOptions withHost(SessionOptions options, std::shared_ptr<DesktopHost> host)
{
    options.host = std::move(host);
    options.frameSeconds = static_cast<float>(GameRunner::kFrameSeconds);
    return options;
}

const char* opName(Director::SceneOp op)
{
    switch (op)
    {
    case Director::SceneOp::Run:
        return "run";
    case Director::SceneOp::Replace:
        return "replace";
    case Director::SceneOp::Push:
        return "push";
    case Director::SceneOp::Pop:
        return "pop";
    }
    return "run";
}

} // namespace

// The members are built in the order they are declared: the session takes the host, and the finger
// input keeps a reference to the session. The host's time source reads m_session, which does not
// exist yet at that point, so it must not be called during construction.
GameRunner::GameRunner(SessionOptions options, const std::vector<std::string>& missingHostMethods, FrameCanvas* canvas)
    : m_host(std::make_shared<DesktopHost>([this] { return elapsedSeconds(); })),
      m_session(withHost(std::move(options), m_host)), m_canvas(canvas),
      m_fingers(m_session,
                {[this] { return m_host->isMultiTouchOn(); }, [this] { step(); }, &GameRunner::traceTouch, true})
{
    m_host->setMissing(missingHostMethods);
}

// Shuts the game down while the host and the finger input still exist, before the members are
// destroyed.
GameRunner::~GameRunner()
{
    m_session.shutdown();
}

void GameRunner::launch()
{
    m_fingers.forget();
    m_session.launch();
    // The director is new with every launch; its first scene takes effect at the first frame.
    Director& director = Director::getInstance();
    director.setSceneObserver([](Director::SceneOp op, engine::Scene* scene, std::size_t depth) {
        engine::trace::emit("scene", {{"op", opName(op)}, {"scene", StateDump::sceneClass(scene)}, {"depth", depth}});
    });
    if (m_canvas != nullptr)
        director.setDrawFunction([canvas = m_canvas](engine::Scene* scene) { canvas->drawScene(scene); });
}

bool GameRunner::hasEnded() const
{
    return !m_session.isLaunched() || m_session.hasEnded();
}

void GameRunner::step()
{
    if (hasEnded())
        return;
    // The frame boundary: the moves since the last one go first, as one event.
    m_fingers.flushMoves();
    m_host->deliverDue();
    m_session.frame(m_drawEveryFrame);
}

void GameRunner::steps(std::int64_t count)
{
    for (std::int64_t i = 0; i < count && !hasEnded(); ++i)
        step();
}

// Rounds to the nearest frame: 0.5 seconds is 30 frames, 0.01 is one and 0.005 is none.
void GameRunner::runSeconds(double seconds)
{
    steps(std::llround(seconds / kFrameSeconds));
}

void GameRunner::traceTouch(const char* phase, Vec2 point, int id)
{
    engine::trace::emit("touch",
                        {{"phase", phase}, {"id", id}, {"x", shortFloat(point.x)}, {"y", shortFloat(point.y)}});
}

void GameRunner::releaseKey(int keyCode)
{
    engine::trace::emit("key", {{"code", keyCode}});
    m_session.releaseKey(keyCode);
}

bool GameRunner::notice(const std::string& name, const std::string& argument)
{
    if (m_session.notice(name, argument))
        return true;
    engine::log::warn("tovili", "the game has no entry point " + name);
    return false;
}

bool GameRunner::open(const std::string& className)
{
    // The table gives a factory, not a scene, so nothing is created when the request is refused.
    const game::SceneTable::Factory create = game::SceneTable::find(className);
    if (create == nullptr || hasEnded())
    {
        engine::log::warn("tovili", "cannot open " + className + ": no such scene class, or the game has ended");
        return false;
    }
    Director::getInstance().pushScene(create());
    return true;
}

bool GameRunner::saveShot(const std::string& path)
{
    if (m_canvas == nullptr)
    {
        std::fprintf(stderr, "tovili: cannot take %s: nothing to draw with\n", path.c_str());
        return false;
    }
    return m_canvas->saveShot(Director::getInstance().getRunningScene(), path);
}

} // namespace desktop
