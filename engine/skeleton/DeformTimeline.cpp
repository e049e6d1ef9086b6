/*
 * Mixes keyed vertex arrays into a slot's deform array while the slot shows a matching attachment.
 * The apply method finds the two keys around the time, eases between them with the first key's
 * curve, and blends the result with the setup values or the array's present content. An empty
 * deform array stands for the undeformed shape, so clearing it is how the setup shape is restored.
 * The array belongs to the slot and is shared with other timelines that deform the same
 * attachment, so their order matters.
 */
#include "skeleton/DeformTimeline.h"

#include "skeleton/Bone.h"
#include "skeleton/Skeleton.h"
#include "skeleton/Slot.h"
#include "skeleton/VertexAttachment.h"

#include <algorithm>
#include <cassert>
#include <functional>

namespace engine {

DeformTimeline::DeformTimeline(int slotIndex, const VertexAttachment& attachment)
    : m_slotIndex(slotIndex), m_attachment(attachment)
{
}

// The three vectors run in parallel, one entry per key, and each array must have the same length
// because interpolation indexes the next key's array by the current one's size.
void DeformTimeline::addKey(float time, std::vector<float> vertices, const Curve& curve)
{
    m_times.push_back(time);
    m_frames.push_back(std::move(vertices));
    m_curves.push_back(curve);
}

std::uint64_t DeformTimeline::getPropertyId() const
{
    // The attachment's address is part of the id, so timelines for different attachments in one
    // slot are normally told apart. The upper half of the hash is folded in because only 32 bits
    // are kept.
    const auto hash = std::hash<const void*>()(&m_attachment);
    return propertyId(TimelineType::Deform, m_slotIndex, static_cast<std::uint32_t>(hash ^ (hash >> 32)));
}

float DeformTimeline::setupValue(std::size_t i) const
{
    if (m_attachment.isWeighted())
        return 0.0f;
    const std::vector<float>& setup = m_attachment.getVertices();
    return i < setup.size() ? setup[i] : 0.0f;
}

void DeformTimeline::apply(Skeleton& skeleton, const TimelineApply& a) const
{
    assert(m_slotIndex >= 0 && static_cast<std::size_t>(m_slotIndex) < skeleton.getSlots().size());
    Slot& slot = *skeleton.getSlots()[static_cast<std::size_t>(m_slotIndex)];
    // An empty slot or an attachment without vertices gives null here and is skipped.
    const auto* shown = dynamic_cast<const VertexAttachment*>(slot.getAttachment());
    if (shown == nullptr || shown->getDeformSource() != &m_attachment || !slot.getBone().isActive())
        return;
    std::vector<float>& deform = slot.getDeform();
    MixBlend blend = a.blend;
    // There is no current shape to blend from, so the mix starts at setup whatever the mode.
    if (deform.empty())
        blend = MixBlend::Setup;
    if (m_times.empty() || !(a.time >= m_times.front()))
    {
        if (a.idleBeforeFirstKey)
            return;
        // A full First mix would reach setup exactly, so clearing replaces the per-vertex work.
        if (blend == MixBlend::Setup || (blend == MixBlend::First && a.alpha == 1.0f))
            deform.clear();
        else if (blend == MixBlend::First)
        {
            for (std::size_t i = 0; i < deform.size(); ++i)
                deform[i] += (setupValue(i) - deform[i]) * a.alpha;
        }
        return;
    }
    // Finds the last key at or before the time: with keys at 0, 1 and 2, time 1 gives index 2 from
    // the search and so key 1. The check above guarantees that the subtraction cannot go below
    // zero.
    const std::size_t key =
        static_cast<std::size_t>(std::upper_bound(m_times.begin(), m_times.end(), a.time) - m_times.begin()) - 1;
    const std::vector<float>& from = m_frames[key];
    const std::vector<float>* to = nullptr;
    float eased = 0.0f;
    if (key + 1 < m_times.size())
    {
        to = &m_frames[key + 1];
        const float span = m_times[key + 1] - m_times[key];
        const float p = span > 0.0f ? std::clamp((a.time - m_times[key]) / span, 0.0f, 1.0f) : 1.0f;
        eased = m_curves[key].apply(p);
    }
    const std::size_t count = from.size();
    const bool wasEmpty = deform.empty();
    deform.resize(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        // Past the last key, its array is held unchanged.
        const float keyed = to != nullptr ? from[i] + ((*to)[i] - from[i]) * eased : from[i];
        const float setup = setupValue(i);
        float& value = deform[i];
        if (wasEmpty)
            value = setup;
        if (a.alpha == 1.0f && blend != MixBlend::Add)
        {
            value = keyed;
            continue;
        }
        switch (blend)
        {
        case MixBlend::Setup:
            value = setup + (keyed - setup) * a.alpha;
            break;
        case MixBlend::First:
        case MixBlend::Replace:
            value += (keyed - value) * a.alpha;
            break;
        case MixBlend::Add:
            value += (keyed - setup) * a.alpha;
            break;
        }
    }
}

} // namespace engine
