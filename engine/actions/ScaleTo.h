#pragma once

#include "actions/ActionInterval.h"

namespace engine {

/// Scales its node from its scale at the start to the given x and y scales.
class ScaleTo : public ActionInterval
{
public:
    static ScaleTo* create(float seconds, float scale);
    static ScaleTo* create(float seconds, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    ScaleTo() = default;
    bool initWithDuration(float seconds, float scaleX, float scaleY);

private:
    float m_endScaleX = 1.0f;
    float m_endScaleY = 1.0f;
    float m_startScaleX = 1.0f;
    float m_startScaleY = 1.0f;
};

} // namespace engine
