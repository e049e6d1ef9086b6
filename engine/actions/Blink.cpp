/*
 * Toggles a node's visibility by progress, remembering its state at the start so that stop() can
 * restore it.
 */
#include "actions/Blink.h"

#include "base/Ref.h"
#include "scene/Node.h"

#include <cmath>

namespace engine {

Blink* Blink::create(float seconds, int times)
{
    auto* action = new Blink();
    return autoreleasedIfInitialised(action, action->initWithDuration(seconds, times));
}

bool Blink::initWithDuration(float seconds, int times)
{
    m_times = times;
    return ActionInterval::initWithDuration(seconds);
}

Blink* Blink::clone() const
{
    return Blink::create(m_duration, m_times);
}

Blink* Blink::reverse() const
{
    return clone();
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_startVisible = target->isVisible();
}

void Blink::stop()
{
    // This must come before the base stop(), which clears m_target.
    if (m_target != nullptr)
        m_target->setVisible(m_startVisible);
    ActionInterval::stop();
}

void Blink::update(float time)
{
    // Zero times would otherwise divide by zero below.
    if (m_target == nullptr || m_times <= 0)
        return;
    const float slice = 1.0f / static_cast<float>(m_times);
    // With two times the slice is 0.5: hidden up to 0.25, shown until 0.5, then again.
    m_target->setVisible(std::fmod(time, slice) > slice / 2.0f);
}

} // namespace engine
