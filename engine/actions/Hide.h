#pragma once

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"

namespace engine {

/// Makes its node invisible.
class Hide : public ActionInstant
{
public:
    static Hide* create();

    Hide* clone() const override;
    /// A Show.
    ActionInstant* reverse() const override;
    void update(float time) override;

protected:
    Hide() = default;
};

} // namespace engine
