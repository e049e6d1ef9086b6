/*
 * Shifts the stored start and end by whatever moved the node since the last step, then returns the
 * next position from them.
 */
#include "actions/detail/StackedPosition.h"

namespace engine::detail {

void StackedPosition::start(Vec2 position, Vec2 end)
{
    m_start = position;
    m_end = end;
    m_previous = position;
}

Vec2 StackedPosition::advance(Vec2 current, Vec2 offset, bool atEnd)
{
    const Vec2 drift = current - m_previous;
    m_start += drift;
    m_end += drift;
    m_previous = atEnd ? m_end : m_start + offset;
    return m_previous;
}

} // namespace engine::detail
