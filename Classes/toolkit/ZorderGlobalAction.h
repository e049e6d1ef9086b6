#pragma once

#include "scene/Node.h"
#include "toolkit/NodeValueAction.h"

namespace game {

inline void setGlobalZOrderFromValue(engine::Node* target, std::uint32_t value)
{
    target->setGlobalZOrder(static_cast<float>(value));
}

/// Sets its target's global z-order to the value as a float. Duration 0.
using ZorderGlobalAction = NodeValueAction<&setGlobalZOrderFromValue>;

} // namespace game
