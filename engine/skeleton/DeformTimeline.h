#pragma once

#include "skeleton/Curve.h"
#include "skeleton/Timeline.h"

#include <vector>

namespace engine {

class VertexAttachment;

/// Moves the vertices of one attachment in one slot: each key is a whole deform array (unweighted: bone-space
/// positions; weighted: offsets per bone group), interpolated through the key's curve. Acts only while the
/// slot shows that attachment or a linked mesh that deforms with it.
class DeformTimeline : public Timeline
{
public:
    /// `attachment` is not retained: it belongs to the same skeleton data as the timeline.
    DeformTimeline(int slotIndex, const VertexAttachment& attachment);

    /// Keys must come in ascending time; `vertices` holds the attachment's deform length.
    void addKey(float time, std::vector<float> vertices, const Curve& curve);
    std::size_t getKeyCount() const { return m_times.size(); }
    TimelineType getType() const override { return TimelineType::Deform; }
    std::uint64_t getPropertyId() const override;
    void apply(Skeleton& skeleton, const TimelineApply& apply) const override;

private:
    /// What "setup" means for the deform array: the setup positions (unweighted) or zero offsets (weighted).
    float setupValue(std::size_t i) const;

    int m_slotIndex;
    const VertexAttachment& m_attachment;
    std::vector<float> m_times;
    std::vector<std::vector<float>> m_frames;
    std::vector<Curve> m_curves;
};

} // namespace engine
