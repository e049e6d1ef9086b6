#pragma once

#include "actions/ActionInterval.h"

#include <cstdint>

namespace game {

/// Sets its target's local z-order to the value read as a signed int (so 4294967295 is -1). Duration 0.
class ZorderLocalAction : public engine::ActionInterval
{
public:
    /// Autoreleased.
    static ZorderLocalAction* create(const std::uint32_t& value);

    void startWithTarget(engine::Node* target) override;

    /// The stored value.
    std::uint32_t getFileName() const { return m_value; }
    bool init(const std::uint32_t& value);
    ZorderLocalAction* clone() const override;

protected:
    ZorderLocalAction() = default;

private:
    std::uint32_t m_value = 0;
};

} // namespace game
