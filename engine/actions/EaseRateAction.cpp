/*
 * Stores the rate as given, then leaves accepting the action to ActionEase.
 */
#include "actions/EaseRateAction.h"

namespace engine {

bool EaseRateAction::initWithAction(ActionInterval* action, float rate)
{
    m_rate = rate;
    return ActionEase::initWithAction(action);
}

} // namespace engine
