/*
 * Keeps key times and names in parallel arrays and shows the attachment of the last key at or
 * before the given time.
 */
#include "skeleton/AttachmentTimeline.h"

#include "skeleton/Skeleton.h"
#include "skeleton/Slot.h"

#include <algorithm>
#include <cassert>

namespace engine {

void AttachmentTimeline::addKey(float time, std::optional<std::string> attachmentName)
{
    m_times.push_back(time);
    m_names.push_back(std::move(attachmentName));
}

void AttachmentTimeline::apply(Skeleton& skeleton, float time) const
{
    assert(m_slotIndex >= 0 && static_cast<std::size_t>(m_slotIndex) < skeleton.getSlots().size());
    // Before the first key the slot keeps what it shows; the negated test also returns for a NaN
    // time.
    if (m_times.empty() || !(time >= m_times.front()))
        return;
    // With keys at 0, 1 and 2, time 1 gives 2 - 1 = key 1.
    const std::size_t key =
        static_cast<std::size_t>(std::upper_bound(m_times.begin(), m_times.end(), time) - m_times.begin()) - 1;
    const std::optional<std::string>& name = m_names[key];
    Slot& slot = *skeleton.getSlots()[static_cast<std::size_t>(m_slotIndex)];
    slot.setAttachment(name ? skeleton.getAttachment(m_slotIndex, *name) : nullptr);
}

} // namespace engine
