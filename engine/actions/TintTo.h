#pragma once

#include "actions/ActionInterval.h"
#include "base/Color.h"

namespace engine {

/// Tints its node from its colour at the start to the given colour.
class TintTo : public ActionInterval
{
public:
    static TintTo* create(float seconds, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    static TintTo* create(float seconds, const Color3B& color);

    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    TintTo() = default;
    bool initWithDuration(float seconds, const Color3B& color);

private:
    Color3B m_endColor;
    Color3B m_startColor;
};

} // namespace engine
