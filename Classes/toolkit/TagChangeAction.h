#pragma once

#include "actions/ActionInterval.h"

#include <cstdint>

namespace game {

/// Sets its target's tag to the value (read as a signed int). Duration 0.
class TagChangeAction : public engine::ActionInterval
{
public:
    /// Autoreleased.
    static TagChangeAction* create(const std::uint32_t& value);

    void startWithTarget(engine::Node* target) override;

    /// The stored value.
    std::uint32_t getFileName() const { return m_value; }
    bool init(const std::uint32_t& value);
    TagChangeAction* clone() const override;

protected:
    TagChangeAction() = default;

private:
    std::uint32_t m_value = 0;
};

} // namespace game
