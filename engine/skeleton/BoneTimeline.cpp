/*
 * Mixes the keyed rotation, translation, scale or shear of one bone into that bone's local values.
 * The apply method reads the keyed value through valueAt, combines it with the setup pose and,
 * outside the Setup blend, with the bone's current value, then writes the result back through the
 * setters. Because those other blends build on what is already there, the order in which timelines
 * are applied to a bone matters. World transforms are not touched here, so a new pose shows only
 * after the next world update.
 */
#include "skeleton/BoneTimeline.h"

#include "skeleton/Bone.h"
#include "skeleton/BoneData.h"
#include "skeleton/Skeleton.h"
#include "skeleton/detail/SkeletonMath.h"

#include <array>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

using detail::wrapDegrees;

// Zero counts as positive, so multiplying a magnitude by the result never wipes it out.
float signOf(float value)
{
    return value < 0.0f ? -1.0f : 1.0f;
}

/// Offsets from setup (translate, shear): `value` is the keyed offset.
float blendOffset(float current, float setup, float value, const TimelineApply& a)
{
    // With setup 10, current 20, a keyed offset of 4 and alpha 0.5, Setup gives 12, First and
    // Replace give 17, and Add gives 22.
    switch (a.blend)
    {
    case MixBlend::Setup:
        return setup + value * a.alpha;
    case MixBlend::First:
    case MixBlend::Replace:
        return current + (setup + value - current) * a.alpha;
    case MixBlend::Add:
        return current + value * a.alpha;
    }
    return current;
}

/// Scale: `value` is the absolute scale. Part-way mixes keep the sign from passing through zero.
float blendScale(float current, float setup, float value, const TimelineApply& a)
{
    // At full alpha the keyed sign is taken as it is, so outside Add a mirrored key flips the bone
    // at once.
    if (a.alpha == 1.0f)
        return a.blend == MixBlend::Add ? current + value - setup : value;
    if (a.direction == MixDirection::Out)
    {
        // While mixing out, Setup, First and Replace keep the sign of the value they start from
        // and use only the key's magnitude. Setup 1, key -2 and alpha 0.25 give 1.25, with no jump
        // to a mirrored bone.
        switch (a.blend)
        {
        case MixBlend::Setup:
            return setup + (std::fabs(value) * signOf(setup) - setup) * a.alpha;
        case MixBlend::First:
        case MixBlend::Replace:
            return current + (std::fabs(value) * signOf(current) - current) * a.alpha;
        case MixBlend::Add:
            return current + (value - setup) * a.alpha;
        }
        return current;
    }
    // While mixing in, the starting value takes the key's sign instead. Setup 1, key -2 and alpha
    // 0.25 start from -1 and give -1.25.
    const float sign = signOf(value);
    switch (a.blend)
    {
    case MixBlend::Setup:
    {
        const float from = std::fabs(setup) * sign;
        return from + (value - from) * a.alpha;
    }
    case MixBlend::First:
    case MixBlend::Replace:
    {
        const float from = std::fabs(current) * sign;
        return from + (value - from) * a.alpha;
    }
    case MixBlend::Add:
        return std::fabs(current) * sign + (value - std::fabs(setup) * sign) * a.alpha;
    }
    return current;
}

} // namespace

// Rotation has one channel and the other properties have two; valueAt relies on this count to size
// its span.
BoneTimeline::BoneTimeline(Property property, int boneIndex)
    : KeyframeTimeline(property == Property::Rotate ? 1 : 2, property == Property::Rotate), m_property(property),
      m_boneIndex(boneIndex)
{
}

TimelineType BoneTimeline::getType() const
{
    switch (m_property)
    {
    case Property::Rotate:
        return TimelineType::Rotate;
    case Property::Translate:
        return TimelineType::Translate;
    case Property::Scale:
        return TimelineType::Scale;
    case Property::Shear:
        return TimelineType::Shear;
    }
    return TimelineType::Rotate;
}

// For rotation, `second` comes back as 0. On false neither output is written.
bool BoneTimeline::valueAt(float time, float& first, float& second) const
{
    std::array<float, 2> values{};
    if (!valuesAt(time, std::span<float>(values.data(), getChannelCount())))
        return false;
    first = values[0];
    second = values[1];
    return true;
}

void BoneTimeline::apply(Skeleton& skeleton, const TimelineApply& a) const
{
    assert(m_boneIndex >= 0 && static_cast<std::size_t>(m_boneIndex) < skeleton.getBones().size());
    Bone& bone = *skeleton.getBones()[static_cast<std::size_t>(m_boneIndex)];
    if (!bone.isActive())
        return;
    const BoneData& setup = bone.getData();
    float v0 = 0.0f;
    float v1 = 0.0f;
    if (!valueAt(a.time, v0, v1))
    {
        // Before the first key only Setup and First act: Setup restores the setup value whatever
        // the alpha, while First moves towards it by alpha. Replace and Add leave the bone as
        // earlier timelines set it.
        if (a.idleBeforeFirstKey || (a.blend != MixBlend::Setup && a.blend != MixBlend::First))
            return;
        const bool toSetup = a.blend == MixBlend::Setup;
        const auto back = [&](float current, float setupValue) {
            return toSetup ? setupValue : current + (setupValue - current) * a.alpha;
        };
        switch (m_property)
        {
        case Property::Rotate:
            // The difference is wrapped before scaling because 350 and 10 degrees are 20 apart,
            // not 340; unwrapped, a half mix would land on 180.
            bone.setRotation(toSetup ? setup.rotation
                                     : bone.getRotation() + wrapDegrees(setup.rotation - bone.getRotation()) * a.alpha);
            break;
        case Property::Translate:
            bone.setPosition(back(bone.getX(), setup.x), back(bone.getY(), setup.y));
            break;
        case Property::Scale:
            bone.setScale(back(bone.getScaleX(), setup.scaleX), back(bone.getScaleY(), setup.scaleY));
            break;
        case Property::Shear:
            bone.setShear(back(bone.getShearX(), setup.shearX), back(bone.getShearY(), setup.shearY));
            break;
        }
        return;
    }
    switch (m_property)
    {
    case Property::Rotate:
    {
        float rotation = bone.getRotation();
        switch (a.blend)
        {
        case MixBlend::Setup:
            // No wrapping is needed here, since the keyed value is already a difference from
            // setup.
            rotation = setup.rotation + v0 * a.alpha;
            break;
        case MixBlend::First:
        case MixBlend::Replace:
            rotation += wrapDegrees(setup.rotation + v0 - rotation) * a.alpha;
            break;
        case MixBlend::Add:
            rotation += v0 * a.alpha;
            break;
        }
        bone.setRotation(rotation);
        break;
    }
    case Property::Translate:
        bone.setPosition(blendOffset(bone.getX(), setup.x, v0, a), blendOffset(bone.getY(), setup.y, v1, a));
        break;
    case Property::Scale:
        // The key is a factor, but blendScale expects an absolute scale: setup 2 with key 1.5
        // passes 3.
        bone.setScale(blendScale(bone.getScaleX(), setup.scaleX, setup.scaleX * v0, a),
                      blendScale(bone.getScaleY(), setup.scaleY, setup.scaleY * v1, a));
        break;
    case Property::Shear:
        bone.setShear(blendOffset(bone.getShearX(), setup.shearX, v0, a),
                      blendOffset(bone.getShearY(), setup.shearY, v1, a));
        break;
    }
}

} // namespace engine
