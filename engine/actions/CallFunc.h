#pragma once

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"

#include <functional>

namespace engine {

/// Calls a function when run (in a sequence: when the sequence reaches it).
class CallFunc : public ActionInstant
{
public:
    static CallFunc* create(std::function<void()> function);

    void update(float time) override;
    CallFunc* clone() const override { return create(m_function); }
    CallFunc* reverse() const override { return create(m_function); }

protected:
    CallFunc() = default;

private:
    std::function<void()> m_function;
};

} // namespace engine
