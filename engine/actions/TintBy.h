#pragma once

#include "actions/ActionInterval.h"
#include "base/Color.h"

#include <cstdint>

namespace engine {

/// Shifts its node's colour channels by the given amounts (-255..255 each); each channel stops at 0 and 255.
class TintBy : public ActionInterval
{
public:
    static TintBy* create(float seconds, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue);

    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    TintBy() = default;
    bool initWithDuration(float seconds, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue);

private:
    std::int16_t m_deltaRed = 0;
    std::int16_t m_deltaGreen = 0;
    std::int16_t m_deltaBlue = 0;
    Color3B m_startColor;
};

} // namespace engine
