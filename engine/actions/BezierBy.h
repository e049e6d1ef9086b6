#pragma once

#include "actions/ActionInterval.h"
#include "actions/BezierConfig.h"
#include "actions/detail/StackedPosition.h"

namespace engine {

/// Moves its node along a cubic bezier path whose points are relative to the start. Stacks like MoveBy.
class BezierBy : public ActionInterval
{
public:
    static BezierBy* create(float seconds, const ccBezierConfig& config);

    BezierBy* clone() const override;
    /// The same path travelled backwards from the end.
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    BezierBy() = default;
    bool initWithDuration(float seconds, const ccBezierConfig& config);
    /// Where the path lands from start when nothing else moves the node.
    virtual Vec2 endFrom(Vec2 start) const;

    ccBezierConfig m_config; // relative to the start

private:
    detail::StackedPosition m_stack;
};

} // namespace engine
