/*
 * Shows the attachment of the key in force at the given time, or the setup one before the first
 * key, and marks the slot when a stamp is given.
 */
#include "skeleton/AttachmentTimeline.h"

#include "skeleton/Bone.h"
#include "skeleton/Skeleton.h"
#include "skeleton/Slot.h"
#include "skeleton/SlotData.h"

#include <algorithm>
#include <cassert>

namespace engine {

void AttachmentTimeline::addKey(float time, std::optional<std::string> attachmentName)
{
    // Both lists grow together because apply reads the names by an index found in the times.
    m_times.push_back(time);
    m_names.push_back(std::move(attachmentName));
}

void AttachmentTimeline::show(Skeleton& skeleton, Slot& slot, const std::string* name, const TimelineApply& a) const
{
    slot.setAttachment(name != nullptr && !name->empty() ? skeleton.getAttachment(m_slotIndex, *name) : nullptr);
    if (a.attachmentStamp >= 0 && a.claimAttachments)
        slot.setAttachmentState(a.attachmentStamp + kClaimed);
}

void AttachmentTimeline::apply(Skeleton& skeleton, const TimelineApply& a) const
{
    assert(m_slotIndex >= 0 && static_cast<std::size_t>(m_slotIndex) < skeleton.getSlots().size());
    Slot& slot = *skeleton.getSlots()[static_cast<std::size_t>(m_slotIndex)];
    if (!slot.getBone().isActive())
        return;
    // Written negated so that a NaN time also lands here.
    if (m_times.empty() || !(a.time >= m_times.front()))
    {
        if (a.idleBeforeFirstKey)
            return;
        if (a.blend == MixBlend::Setup || a.blend == MixBlend::First)
            show(skeleton, slot, &slot.getData().attachmentName, a);
    }
    else
    {
        // The last key not after the time: with keys at 0, 0.5 and 1, time 0.5 gives 2 - 1 = 1.
        const std::size_t key =
            static_cast<std::size_t>(std::upper_bound(m_times.begin(), m_times.end(), a.time) - m_times.begin()) - 1;
        const std::optional<std::string>& name = m_names[key];
        show(skeleton, slot, name ? &*name : nullptr, a);
    }
    // Keeps a claim already made under this stamp: at stamp 4 it stored 6, and 6 <= 4 fails.
    if (a.attachmentStamp >= 0 && slot.getAttachmentState() <= a.attachmentStamp)
        slot.setAttachmentState(a.attachmentStamp + kTouched);
}

} // namespace engine
