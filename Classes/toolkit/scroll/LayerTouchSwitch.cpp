/*
 * Creates the touch listener on the first enable and keeps it; later calls flip its enabled flag.
 * Switching off before that creates nothing. The owner counts on the creating call and is ignored
 * afterwards.
 */
#include "toolkit/scroll/LayerTouchSwitch.h"

#include "input/EventDispatcher.h"
#include "input/EventListenerTouchAllAtOnce.h"
#include "scene/Director.h"

namespace game {

LayerTouchSwitch::LayerTouchSwitch(Handler began, Handler moved, Handler ended)
    : m_began(std::move(began)), m_moved(std::move(moved)), m_ended(std::move(ended))
{
}

LayerTouchSwitch::~LayerTouchSwitch() = default;

void LayerTouchSwitch::setEnabled(bool enabled, engine::Node* owner)
{
    if (m_listener != nullptr)
    {
        m_listener->setEnabled(enabled);
        return;
    }
    if (!enabled)
        return;
    engine::EventListenerTouchAllAtOnce* listener = engine::EventListenerTouchAllAtOnce::create();
    // The listener gets copies of the handlers, and what they capture must stay valid while it can
    // fire.
    listener->onTouchesBegan = m_began;
    listener->onTouchesMoved = m_moved;
    listener->onTouchesEnded = m_ended;
    m_listener.reset(listener);
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, owner);
}

bool LayerTouchSwitch::isEnabled() const
{
    // False until the first enable, as there is no listener yet.
    return m_listener != nullptr && m_listener->isEnabled();
}

} // namespace game
