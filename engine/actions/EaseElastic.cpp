/*
 * Gives the elastic easings their shared setup and keeps the period above 0.
 */
#include "actions/EaseElastic.h"

#include "base/Log.h"

namespace engine {

bool EaseElastic::initWithAction(ActionInterval* action, float period)
{
    // The action is checked first, so a rejected one leaves the period untouched.
    if (!ActionEase::initWithAction(action))
        return false;
    setPeriod(period);
    return true;
}

// The curve divides by the period.
void EaseElastic::setPeriod(float period)
{
    // Written as a negation so that NaN, which fails every comparison, is replaced as well.
    if (!(period > 0.0f))
    {
        log::warn("actions", "elastic easing: period must be above 0, using the default");
        period = kDefaultElasticPeriod;
    }
    m_period = period;
}

} // namespace engine
