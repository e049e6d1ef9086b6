#pragma once

#include "actions/ActionInterval.h"
#include "base/Ref.h"

#include <cstdint>

namespace game {

/// Sets one property of its target to a stored value at its one step. Duration 0. `Apply` is the property's
/// setter: TagChangeAction, ZorderGlobalAction and ZorderLocalAction are its three forms.
template <void (*Apply)(engine::Node*, std::uint32_t)> class NodeValueAction : public engine::ActionInterval
{
public:
    /// Autoreleased.
    static NodeValueAction* create(const std::uint32_t& value)
    {
        auto* action = new NodeValueAction();
        return engine::autoreleasedIfInitialised(action, action->init(value));
    }

    void startWithTarget(engine::Node* target) override
    {
        engine::ActionInterval::startWithTarget(target);
        if (target != nullptr)
            Apply(target, m_value);
    }

    /// The stored value.
    std::uint32_t getFileName() const { return m_value; }
    bool init(const std::uint32_t& value)
    {
        // Exactly 0, not raised: done at its first step.
        setDuration(0.0f);
        m_value = value;
        return true;
    }
    NodeValueAction* clone() const override { return create(m_value); }

protected:
    NodeValueAction() = default;

private:
    std::uint32_t m_value = 0;
};

} // namespace game
