/*
 * Turns seconds into progress clamped to 0..1 for update; a zero or negative duration goes
 * straight to 1, which avoids the division.
 */
#include "actions/FiniteTimeAction.h"

namespace engine {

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
