#pragma once

#include "skeleton/Timeline.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Slot;

/// Swaps the attachment one slot shows, held from each key to the next. A key without a name empties the slot.
class AttachmentTimeline : public Timeline
{
public:
    /// Marks on a slot's attachment state, added to an application's stamp: the slot was only touched, or keyed.
    static constexpr int kTouched = 1;
    static constexpr int kClaimed = 2;

    explicit AttachmentTimeline(int slotIndex) : m_slotIndex(slotIndex) {}

    /// Keys must come in ascending time.
    void addKey(float time, std::optional<std::string> attachmentName);
    int getSlotIndex() const { return m_slotIndex; }
    TimelineType getType() const override { return TimelineType::Attachment; }
    std::uint64_t getPropertyId() const override { return propertyId(TimelineType::Attachment, m_slotIndex); }
    /// Before the first key, Setup and First show the setup attachment. With a stamp, the slot is marked
    /// claimed when the keyed attachment counts, else touched, so that the state can restore its setup
    /// attachment afterwards.
    void apply(Skeleton& skeleton, const TimelineApply& apply) const override;

private:
    void show(Skeleton& skeleton, Slot& slot, const std::string* name, const TimelineApply& apply) const;

    int m_slotIndex;
    std::vector<float> m_times;
    std::vector<std::optional<std::string>> m_names;
};

} // namespace engine
