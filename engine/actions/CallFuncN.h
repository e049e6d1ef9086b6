#pragma once

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"

#include <functional>
#include <utility>

namespace engine {

/// Calls a function with its node.
class CallFuncN : public ActionInstant
{
public:
    /// An empty function makes an action that does nothing.
    static CallFuncN* create(std::function<void(Node*)> callback);

    CallFuncN* clone() const override;
    void update(float time) override;

protected:
    explicit CallFuncN(std::function<void(Node*)> callback) : m_callback(std::move(callback)) {}

private:
    std::function<void(Node*)> m_callback;
};

} // namespace engine
