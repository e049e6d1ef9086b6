#pragma once

#include "actions/BezierBy.h"

namespace engine {

/// Moves its node along a cubic bezier path given in absolute points; the path is made relative when it
/// starts, and from then on it stacks like BezierBy.
class BezierTo : public BezierBy
{
public:
    static BezierTo* create(float seconds, const ccBezierConfig& config);

    BezierTo* clone() const override;
    /// None: the relative path is only known once started.
    BezierTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    BezierTo() = default;
    bool initWithDuration(float seconds, const ccBezierConfig& config);
    Vec2 endFrom(Vec2 start) const override;

private:
    ccBezierConfig m_absolute;
};

} // namespace engine
