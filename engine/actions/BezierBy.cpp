/*
 * Moves a node along a cubic curve by working out its offset from the start at each progress
 * value. m_stack turns that offset into a position, taking the node's current position into
 * account.
 */
#include "actions/BezierBy.h"

#include "base/Ref.h"
#include "scene/Node.h"

namespace engine {

namespace {

// One coordinate of the cubic through 0, control1, control2 and end.
float cubicAt(float control1, float control2, float end, float t)
{
    // The start is 0, so its term drops out. With controls 0 and 100, end 100 and t 0.5, the
    // result is 37.5 + 12.5 = 50.
    const float u = 1.0f - t;
    return 3.0f * t * u * u * control1 + 3.0f * t * t * u * control2 + t * t * t * end;
}

} // namespace

BezierBy* BezierBy::create(float seconds, const ccBezierConfig& config)
{
    auto* action = new BezierBy();
    return autoreleasedIfInitialised(action, action->initWithDuration(seconds, config));
}

bool BezierBy::initWithDuration(float seconds, const ccBezierConfig& config)
{
    m_config = config;
    return ActionInterval::initWithDuration(seconds);
}

BezierBy* BezierBy::clone() const
{
    return BezierBy::create(m_duration, m_config);
}

BezierBy* BezierBy::reverse() const
{
    const Vec2 end = m_config.endPosition;
    // Points are re-measured from the old end and the controls swap: end 100 with controls 20 and
    // 70 becomes end -100 with controls -30 and -80.
    return BezierBy::create(m_duration, {-end, m_config.controlPoint_2 - end, m_config.controlPoint_1 - end});
}

void BezierBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    const Vec2 position = target->getPosition();
    // endFrom() is virtual, so a subclass can supply its exact landing point.
    m_stack.start(position, endFrom(position));
}

Vec2 BezierBy::endFrom(Vec2 start) const
{
    return start + m_config.endPosition;
}

void BezierBy::update(float time)
{
    if (m_target == nullptr)
        return;
    const ccBezierConfig& c = m_config;
    const Vec2 offset(cubicAt(c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, time),
                      cubicAt(c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, time));
    m_target->setPosition(m_stack.advance(m_target->getPosition(), offset, time == 1.0f));
}

} // namespace engine
