#pragma once

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"

namespace engine {

/// Removes its node from its parent; with clean-up (the default) that also stops the node's actions and
/// timers, this one included.
class RemoveSelf : public ActionInstant
{
public:
    static RemoveSelf* create(bool cleanup = true);

    RemoveSelf* clone() const override;
    void update(float time) override;

protected:
    explicit RemoveSelf(bool cleanup) : m_cleanup(cleanup) {}

private:
    bool m_cleanup = true;
};

} // namespace engine
