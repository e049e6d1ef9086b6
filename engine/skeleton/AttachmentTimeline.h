#pragma once

#include "skeleton/Timeline.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Swaps the attachment one slot shows, held from each key to the next. A key without a name empties the slot.
class AttachmentTimeline : public Timeline
{
public:
    explicit AttachmentTimeline(int slotIndex) : m_slotIndex(slotIndex) {}

    /// Keys must come in ascending time.
    void addKey(float time, std::optional<std::string> attachmentName);
    void apply(Skeleton& skeleton, float time) const override;

private:
    int m_slotIndex;
    std::vector<float> m_times;
    std::vector<std::optional<std::string>> m_names;
};

} // namespace engine
