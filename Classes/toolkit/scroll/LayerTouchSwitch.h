#pragma once

#include "base/RefPtr.h"

#include <functional>
#include <vector>

namespace engine {
class Event;
class EventListenerTouchAllAtOnce;
class Node;
class Touch;
} // namespace engine

namespace game {

/// A layer's touch handling, all touches at once: the listener is made and added for the owner the first
/// time it is switched on, and switched off and on after that. Owned by the layer it serves.
class LayerTouchSwitch
{
public:
    using Handler = std::function<void(const std::vector<engine::Touch*>&, engine::Event*)>;

    LayerTouchSwitch(Handler began, Handler moved, Handler ended);
    LayerTouchSwitch(const LayerTouchSwitch&) = delete;
    LayerTouchSwitch& operator=(const LayerTouchSwitch&) = delete;
    ~LayerTouchSwitch();

    /// The owner must outlive the listener's use, as a scene-graph listener's node does.
    void setEnabled(bool enabled, engine::Node* owner);
    bool isEnabled() const;

private:
    Handler m_began;
    Handler m_moved;
    Handler m_ended;
    engine::RefPtr<engine::EventListenerTouchAllAtOnce> m_listener;
};

} // namespace game
