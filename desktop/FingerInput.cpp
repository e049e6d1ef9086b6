/*
 * Passes touches on to the session, keeping the set of fingers the game knows to be down. A touch
 * goes through the gate in admitDown(), then to the `delivered` hook and last to the session.
 * Moves may wait in m_pendingMoves, so down() and up() flush them first to keep the order in which
 * things happened.
 */
#include "FingerInput.h"

#include "Session.h"
#include "base/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace desktop {

namespace {
// The driver's frame: a drag moves once a frame.
constexpr double kFrameSeconds = 1.0 / 60.0;
} // namespace

FingerInput::FingerInput(Session& session, Hooks hooks) : m_session(session), m_hooks(std::move(hooks)) {}

bool FingerInput::admitDown(int id)
{
    // A finger that comes down again must not count as another one held. With multi-touch off and
    // finger 0 down, a new down of 0 is let through, while a down of 1 is refused.
    m_fingers.erase(id);
    const bool multiTouchOn = !m_hooks.multiTouchOn || m_hooks.multiTouchOn();
    if (!multiTouchOn && !m_fingers.empty())
    {
        engine::log::info("tovili", "touch " + std::to_string(id) + " not delivered: multi-touch is off");
        return false;
    }
    m_fingers.insert(id);
    return true;
}

void FingerInput::deliver(const char* phase, engine::Vec2 point, int id)
{
    if (m_hooks.delivered)
        m_hooks.delivered(phase, point, id);
}

void FingerInput::down(engine::Vec2 point, int id)
{
    flushMoves();
    if (!admitDown(id))
        return;
    deliver("down", point, id);
    m_session.touchDown(point, id);
}

void FingerInput::move(engine::Vec2 point, int id)
{
    if (!isHeld(id))
        return;
    if (m_hooks.everyFingerOnMove)
    {
        m_pendingMoves[id] = point;
        return;
    }
    deliver("move", point, id);
    m_session.touchMove(point, id, false);
}

void FingerInput::flushMoves()
{
    if (m_pendingMoves.empty())
        return;
    std::vector<std::pair<int, engine::Vec2>> moved(m_pendingMoves.begin(), m_pendingMoves.end());
    // Emptied before anything is delivered, so a hook that calls back into this input finds
    // nothing waiting to be sent twice.
    m_pendingMoves.clear();
    for (const auto& [id, point] : moved)
        deliver("move", point, id);
    const bool everyFinger = m_hooks.multiTouchOn && m_hooks.multiTouchOn();
    m_session.touchMoves(moved, everyFinger);
}

void FingerInput::up(engine::Vec2 point, int id)
{
    flushMoves();
    if (!isHeld(id))
        return;
    m_fingers.erase(id);
    deliver("up", point, id);
    m_session.touchUp(point, id);
}

void FingerInput::tap(engine::Vec2 point, int id)
{
    down(point, id);
    m_hooks.step();
    up(point, id);
}

void FingerInput::drag(engine::Vec2 from, engine::Vec2 to, double seconds, int id)
{
    down(from, id);
    // 0.05 seconds gives 3 steps, with moves at a third, two thirds and the whole of the way; 0
    // seconds still gives one.
    const std::int64_t steps = std::max<std::int64_t>(1, std::llround(seconds / kFrameSeconds));
    for (std::int64_t i = 1; i <= steps; ++i)
    {
        m_hooks.step();
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        move(from + (to - from) * t, id);
    }
    up(to, id);
}

} // namespace desktop
