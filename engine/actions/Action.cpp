/*
 * Supplies the default behaviour for actions that override little, and maps elapsed seconds to
 * progress.
 */
#include "actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target)
{
    m_originalTarget = target;
    m_target = target;
}

void Action::stop()
{
    m_target = nullptr;
}

bool Action::isDone() const
{
    return true;
}

void Action::step(float)
{
}

void Action::update(float)
{
}

// Three seconds into a two-second action gives 1.5, clamped to 1.
void FiniteTimeAction::updateSeconds(double seconds)
{
    if (m_duration <= 0.0f)
    {
        update(1.0f);
        return;
    }
    const double progress = seconds / m_duration;
    update(static_cast<float>(progress < 0.0 ? 0.0 : progress > 1.0 ? 1.0 : progress));
}

} // namespace engine
