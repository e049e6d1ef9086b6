/*
 * Declares an instant action that inverts visibility; flipping twice restores the old state, so
 * its reverse is the same kind of action.
 */
#pragma once

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"

namespace engine {

/// Flips its node's visibility.
class ToggleVisibility : public ActionInstant
{
public:
    static ToggleVisibility* create();

    ToggleVisibility* clone() const override;
    /// Another toggle.
    ActionInstant* reverse() const override;
    void update(float time) override;

protected:
    ToggleVisibility() = default;
};

} // namespace engine
