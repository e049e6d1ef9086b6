#include "actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function)
{
    auto* call = new CallFunc();
    call->m_function = std::move(function);
    call->autorelease();
    return call;
}

void CallFunc::update(float)
{
    if (m_function)
    {
        // The function may release this action (its node's actions stopped); keep a copy alive.
        std::function<void()> function = m_function;
        function();
    }
}

} // namespace engine
