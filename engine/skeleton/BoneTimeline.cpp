/*
 * Poses one property of one bone at a given time. The base class interpolates the keyed channels,
 * one for rotation and two for the rest, and apply combines them with the setup pose. Before the
 * first key nothing is written, so the bone keeps its current values.
 */
#include "skeleton/BoneTimeline.h"

#include "skeleton/Bone.h"
#include "skeleton/BoneData.h"
#include "skeleton/Skeleton.h"

#include <array>
#include <cassert>

namespace engine {

// Only rotation asks for wrapping, so keys at 170 and -170 are joined by a 20 degree turn.
BoneTimeline::BoneTimeline(Property property, int boneIndex)
    : KeyframeTimeline(property == Property::Rotate ? 1 : 2, property == Property::Rotate), m_property(property),
      m_boneIndex(boneIndex)
{
}

void BoneTimeline::apply(Skeleton& skeleton, float time) const
{
    assert(m_boneIndex >= 0 && static_cast<std::size_t>(m_boneIndex) < skeleton.getBones().size());
    std::array<float, 2> values{};
    if (!valuesAt(time, std::span<float>(values.data(), getChannelCount())))
        return;
    Bone& bone = *skeleton.getBones()[static_cast<std::size_t>(m_boneIndex)];
    const BoneData& setup = bone.getData();
    switch (m_property)
    {
    case Property::Rotate:
        // Builds on the setup value, not the current one, so repeated calls do not accumulate.
        bone.setRotation(setup.rotation + values[0]);
        break;
    case Property::Translate:
        bone.setPosition(setup.x + values[0], setup.y + values[1]);
        break;
    case Property::Scale:
        bone.setScale(setup.scaleX * values[0], setup.scaleY * values[1]);
        break;
    case Property::Shear:
        bone.setShear(setup.shearX + values[0], setup.shearY + values[1]);
        break;
    }
}

} // namespace engine
