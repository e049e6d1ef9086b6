#include "actions/RemoveSelf.h"

#include "scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    auto* action = new RemoveSelf(cleanup);
    action->autorelease();
    return action;
}

RemoveSelf* RemoveSelf::clone() const
{
    return RemoveSelf::create(m_cleanup);
}

// The action manager holds the node while this runs, so the node outlives its own removal here.
void RemoveSelf::update(float)
{
    if (m_target != nullptr)
        m_target->removeFromParentAndCleanup(m_cleanup);
}

} // namespace engine
