#pragma once

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"

namespace engine {

/// Makes its node visible.
class Show : public ActionInstant
{
public:
    static Show* create();

    Show* clone() const override;
    /// A Hide.
    ActionInstant* reverse() const override;
    void update(float time) override;

protected:
    Show() = default;
};

} // namespace engine
