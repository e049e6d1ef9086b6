#pragma once

#include "scene/Node.h"
#include "toolkit/NodeValueAction.h"

namespace game {

inline void setTagFromValue(engine::Node* target, std::uint32_t value)
{
    target->setTag(static_cast<int>(value));
}

/// Sets its target's tag to the value (read as a signed int). Duration 0.
using TagChangeAction = NodeValueAction<&setTagFromValue>;

} // namespace game
