/*
 * Writes a slot's deform array by blending the whole vertex arrays of the two keys around a given
 * time. Times, frames and curves are parallel vectors that addKey extends together, so one index
 * addresses a key in all three.
 */
#include "skeleton/DeformTimeline.h"

#include "skeleton/Bone.h"
#include "skeleton/Skeleton.h"
#include "skeleton/Slot.h"
#include "skeleton/VertexAttachment.h"

#include <algorithm>
#include <cassert>

namespace engine {

DeformTimeline::DeformTimeline(int slotIndex, const VertexAttachment& attachment)
    : m_slotIndex(slotIndex), m_attachment(attachment)
{
}

void DeformTimeline::addKey(float time, std::vector<float> vertices, const Curve& curve)
{
    m_times.push_back(time);
    m_frames.push_back(std::move(vertices));
    m_curves.push_back(curve);
}

void DeformTimeline::apply(Skeleton& skeleton, float time) const
{
    assert(m_slotIndex >= 0 && static_cast<std::size_t>(m_slotIndex) < skeleton.getSlots().size());
    Slot& slot = *skeleton.getSlots()[static_cast<std::size_t>(m_slotIndex)];
    // A null attachment, or one without vertices, gives null here and the slot is left alone.
    const auto* shown = dynamic_cast<const VertexAttachment*>(slot.getAttachment());
    if (shown == nullptr || shown->getDeformSource() != &m_attachment || !slot.getBone().isActive())
        return;
    // The negated comparison rejects a NaN time as well as one before the first key.
    if (m_times.empty() || !(time >= m_times.front()))
        return;
    // upper_bound finds the first key later than time, so the one before it is current: keys at 0,
    // 1 and 2 with time 1 give index 1. The check above keeps the subtraction from going below
    // zero.
    const std::size_t key =
        static_cast<std::size_t>(std::upper_bound(m_times.begin(), m_times.end(), time) - m_times.begin()) - 1;
    std::vector<float>& deform = slot.getDeform();
    const std::vector<float>& from = m_frames[key];
    if (key + 1 == m_times.size())
    {
        deform = from;
        return;
    }
    const std::vector<float>& to = m_frames[key + 1];
    const float span = m_times[key + 1] - m_times[key];
    const float p = span > 0.0f ? std::clamp((time - m_times[key]) / span, 0.0f, 1.0f) : 1.0f;
    const float eased = m_curves[key].apply(p);
    deform.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i)
        deform[i] = from[i] + (to[i] - from[i]) * eased;
}

} // namespace engine
