#pragma once

#include "skeleton/TransformConstraintData.h"

#include <vector>

namespace engine {

class Bone;
class Skeleton;

/// A transform constraint of a skeleton instance: current mixes (setup data, then its timeline) and the four
/// variants (world or local, absolute or relative). Owned by its Skeleton.
class TransformConstraint
{
public:
    TransformConstraint(const TransformConstraintData& data, Skeleton& skeleton);
    TransformConstraint(const TransformConstraint&) = delete;
    TransformConstraint& operator=(const TransformConstraint&) = delete;

    const TransformConstraintData& getData() const { return m_data; }
    const std::vector<Bone*>& getBones() const { return m_bones; }
    Bone* getTarget() const { return m_target; }

    void apply();
    /// False while a skin-only constraint's skin is not the active one.
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    void setToSetupPose();

    float getRotateMix() const { return m_rotateMix; }
    float getTranslateMix() const { return m_translateMix; }
    float getScaleMix() const { return m_scaleMix; }
    float getShearMix() const { return m_shearMix; }
    void setMixes(float rotate, float translate, float scale, float shear);

private:
    void applyWorldAbsolute();
    void applyWorldRelative();
    void applyLocalAbsolute();
    void applyLocalRelative();

    const TransformConstraintData& m_data;
    std::vector<Bone*> m_bones;
    Bone* m_target = nullptr;
    bool m_active = true;
    float m_rotateMix = 1.0f;
    float m_translateMix = 1.0f;
    float m_scaleMix = 1.0f;
    float m_shearMix = 1.0f;
};

} // namespace engine
