#pragma once

#include "actions/ActionInterval.h"

#include <cstdint>

namespace engine {

/// Fades its node from its opacity at the start to the given opacity (0..255).
class FadeTo : public ActionInterval
{
public:
    static FadeTo* create(float seconds, std::uint8_t opacity);

    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    FadeTo() = default;
    bool initWithDuration(float seconds, std::uint8_t opacity);

    std::uint8_t m_endOpacity = 255;

private:
    std::uint8_t m_startOpacity = 255;
};

} // namespace engine
