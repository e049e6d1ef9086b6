#pragma once

#include "actions/ActionInterval.h"

#include <cstdint>

namespace game {

/// Sets its target's global z-order to the value as a float. Duration 0.
class ZorderGlobalAction : public engine::ActionInterval
{
public:
    /// Autoreleased.
    static ZorderGlobalAction* create(const std::uint32_t& value);

    void startWithTarget(engine::Node* target) override;

    /// The stored value.
    std::uint32_t getFileName() const { return m_value; }
    bool init(const std::uint32_t& value);
    ZorderGlobalAction* clone() const override;

protected:
    ZorderGlobalAction() = default;

private:
    std::uint32_t m_value = 0;
};

} // namespace game
