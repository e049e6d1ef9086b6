#pragma once

#include "actions/ActionInterval.h"

namespace engine {

/// Waits. Seconds.
class DelayTime : public ActionInterval
{
public:
    static DelayTime* create(float seconds);

    // Left empty because a wait changes nothing as time passes; its duration is its whole effect.
    void update(float) override {}
    DelayTime* clone() const override { return create(m_duration); }
    // A wait is the same backwards, so the reverse is simply another copy.
    DelayTime* reverse() const override { return create(m_duration); }

protected:
    DelayTime() = default;
};

} // namespace engine
