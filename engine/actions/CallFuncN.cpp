/*
 * Wraps a function as an instant action that passes it the current target and ignores the progress
 * value.
 */
#include "actions/CallFuncN.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback)
{
    auto* action = new CallFuncN(std::move(callback));
    action->autorelease();
    return action;
}

CallFuncN* CallFuncN::clone() const
{
    return CallFuncN::create(m_callback);
}

void CallFuncN::update(float)
{
    if (m_callback)
        m_callback(m_target);
}

} // namespace engine
