/*
 * Builds a wait of the given seconds and returns it autoreleased, so a caller that keeps it must
 * retain it.
 */
#include "actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float seconds)
{
    auto* delay = new DelayTime();
    delay->initWithDuration(seconds);
    delay->autorelease();
    return delay;
}

} // namespace engine
