#pragma once

#include "scene/Node.h"
#include "toolkit/NodeValueAction.h"

namespace game {

inline void setLocalZOrderFromValue(engine::Node* target, std::uint32_t value)
{
    target->setLocalZOrder(static_cast<int>(value));
}

/// Sets its target's local z-order to the value read as a signed int (so 4294967295 is -1). Duration 0.
using ZorderLocalAction = NodeValueAction<&setLocalZOrderFromValue>;

} // namespace game
