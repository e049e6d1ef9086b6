#include "actions/BezierTo.h"

#include "base/Ref.h"
#include "scene/Node.h"

namespace engine {

BezierTo* BezierTo::create(float seconds, const ccBezierConfig& config)
{
    auto* action = new BezierTo();
    return autoreleasedIfInitialised(action, action->initWithDuration(seconds, config));
}

bool BezierTo::initWithDuration(float seconds, const ccBezierConfig& config)
{
    m_absolute = config;
    return BezierBy::initWithDuration(seconds, config);
}

BezierTo* BezierTo::clone() const
{
    return BezierTo::create(m_duration, m_absolute);
}

void BezierTo::startWithTarget(Node* target)
{
    const Vec2 start = target->getPosition();
    m_config = {m_absolute.endPosition - start, m_absolute.controlPoint_1 - start, m_absolute.controlPoint_2 - start};
    BezierBy::startWithTarget(target);
}

// The end itself rather than start + (end - start), which can miss it by a rounding step.
Vec2 BezierTo::endFrom(Vec2) const
{
    return m_absolute.endPosition;
}

} // namespace engine
