#pragma once

#include "base/Geometry.h"

#include <functional>
#include <map>
#include <set>

namespace desktop {

class Session;

/// Fingers as the device delivers them, for the headless driver, the window and the test harness alike:
/// while the host has multi-touch off, a finger that comes down while another is held is not delivered,
/// nor are its moves and its lift. Points are screen points (GL orientation); input goes between frames.
class FingerInput
{
public:
    struct Hooks
    {
        /// Whether the host has multi-touch on; null: always on.
        std::function<bool()> multiTouchOn;
        /// Runs one frame (the driver also delivers the host's due answers first).
        std::function<void()> step;
        /// Told of each delivered touch ("down", "move", "up") just before the game gets it.
        std::function<void(const char* phase, engine::Vec2 point, int id)> delivered;
        /// As the host's touch view: moves wait for the next frame boundary (flushMoves()) and go as one event,
        /// each moved finger at its latest point; with multi-touch on that event carries every finger that is down.
        bool everyFingerOnMove = false;
    };

    /// `session` must outlive the input.
    FingerInput(Session& session, Hooks hooks);

    void down(engine::Vec2 point, int id = 0);
    void move(engine::Vec2 point, int id = 0);
    void up(engine::Vec2 point, int id = 0);
    /// Down, one frame, up.
    void tap(engine::Vec2 point, int id = 0);
    /// Down at `from`, then each frame over the seconds (at least one) a move towards `to`, then up there.
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds, int id = 0);
    /// Delivers the moves waiting for the frame boundary as one event. Every other input and every frame
    /// goes after it; a no-op when nothing waits.
    void flushMoves();
    /// Every finger lifted without telling the game (a new launch).
    void forget()
    {
        m_fingers.clear();
        m_pendingMoves.clear();
    }

private:
    /// The multi-touch gate: whether the finger's touch reaches the game. A finger that comes down is
    /// held from then on only when it is let through.
    bool admitDown(int id);
    bool isHeld(int id) const { return m_fingers.count(id) != 0; }
    void deliver(const char* phase, engine::Vec2 point, int id);

    Session& m_session;
    Hooks m_hooks;
    std::set<int> m_fingers;                    // down and delivered
    std::map<int, engine::Vec2> m_pendingMoves; // by finger: its latest point since the last boundary
};

} // namespace desktop
