/*
 * Turns a node to given angles by fixing the shortest turn per axis at the start and then
 * interpolating along it. The turn depends on the node's angles at that moment, so startWithTarget
 * must come before update.
 */
#include "actions/RotateTo.h"

#include "base/Ref.h"

#include <cmath>

namespace engine {

namespace {

// The turn from one angle to another the short way round, in [-180, 180] degrees.
float shortestTurn(float from, float to)
{
    // fmod keeps the sign of to - from and stays within 360 either way, so one correction is
    // enough: from 350 to 10 gives -340, then 20.
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180.0f)
        turn -= 360.0f;
    else if (turn < -180.0f)
        turn += 360.0f;
    return turn;
}

float angleAt(float start, float turn, float end, float time)
{
    // Without the exact end at time 1, the turn from 350 to 10 would finish at 370 instead of 10.
    return time == 1.0f ? end : start + turn * time;
}

} // namespace

RotateTo* RotateTo::create(float seconds, float degrees)
{
    auto* action = new RotateTo();
    return autoreleasedIfInitialised(action, action->initWithDuration(seconds, Rotation3D{0.0f, 0.0f, degrees}, false));
}

RotateTo* RotateTo::create(float seconds, const Rotation3D& degrees)
{
    auto* action = new RotateTo();
    return autoreleasedIfInitialised(action, action->initWithDuration(seconds, degrees, true));
}

bool RotateTo::initWithDuration(float seconds, const Rotation3D& degrees, bool is3D)
{
    m_end = degrees;
    m_is3D = is3D;
    return ActionInterval::initWithDuration(seconds);
}

RotateTo* RotateTo::clone() const
{
    return m_is3D ? RotateTo::create(m_duration, m_end) : RotateTo::create(m_duration, m_end.z);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation3D();
    // In 2D mode the x and y turns are computed as well, but update does not use them.
    m_turn = {shortestTurn(m_start.x, m_end.x), shortestTurn(m_start.y, m_end.y), shortestTurn(m_start.z, m_end.z)};
}

void RotateTo::update(float time)
{
    if (m_target == nullptr)
        return;
    const float z = angleAt(m_start.z, m_turn.z, m_end.z, time);
    if (!m_is3D)
    {
        m_target->setRotation(z);
        return;
    }
    m_target->setRotation3D(
        {angleAt(m_start.x, m_turn.x, m_end.x, time), angleAt(m_start.y, m_turn.y, m_end.y, time), z});
}

} // namespace engine
