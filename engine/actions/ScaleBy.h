#pragma once

#include "actions/ActionInterval.h"

namespace engine {

/// Multiplies its node's x and y scales by the given factors over its duration.
class ScaleBy : public ActionInterval
{
public:
    static ScaleBy* create(float seconds, float factor);
    static ScaleBy* create(float seconds, float factorX, float factorY);

    ScaleBy* clone() const override;
    /// The inverse factors; none when a factor is 0.
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    ScaleBy() = default;
    bool initWithDuration(float seconds, float factorX, float factorY);

private:
    float m_factorX = 1.0f;
    float m_factorY = 1.0f;
    float m_startScaleX = 1.0f;
    float m_startScaleY = 1.0f;
};

} // namespace engine
