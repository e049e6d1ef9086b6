#pragma once

#include "skeleton/IkConstraintData.h"

#include <vector>

namespace engine {

class Bone;
class Skeleton;

/// An IK constraint of a skeleton instance: its current values (setup data, then its timeline) and the
/// solver. Owned by its Skeleton, which applies it in the update order.
class IkConstraint
{
public:
    IkConstraint(const IkConstraintData& data, Skeleton& skeleton);
    IkConstraint(const IkConstraint&) = delete;
    IkConstraint& operator=(const IkConstraint&) = delete;

    const IkConstraintData& getData() const { return m_data; }
    const std::vector<Bone*>& getBones() const { return m_bones; }
    Bone* getTarget() const { return m_target; }

    void apply();
    /// False while a skin-only constraint's skin is not the active one.
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    void setToSetupPose();

    float getMix() const { return m_mix; }
    void setMix(float mix) { m_mix = mix; }
    float getSoftness() const { return m_softness; }
    void setSoftness(float softness) { m_softness = softness; }
    int getBendDirection() const { return m_bendDirection; }
    void setBendDirection(int bend) { m_bendDirection = bend; }
    bool getCompress() const { return m_compress; }
    void setCompress(bool compress) { m_compress = compress; }
    bool getStretch() const { return m_stretch; }
    void setStretch(bool stretch) { m_stretch = stretch; }

    /// Turns one bone toward the target point (skeleton space) by `alpha`.
    static void apply(Bone& bone, float targetX, float targetY, bool compress, bool stretch, bool uniform, float alpha);
    /// Bends a parent and its child so that the child's tip reaches toward the target point.
    static void apply(Bone& parent, Bone& child, float targetX, float targetY, int bend, bool stretch, float softness,
                      float alpha);

private:
    const IkConstraintData& m_data;
    std::vector<Bone*> m_bones;
    Bone* m_target = nullptr;
    bool m_active = true;
    float m_mix = 1.0f;
    float m_softness = 0.0f;
    int m_bendDirection = 1;
    bool m_compress = false;
    bool m_stretch = false;
};

} // namespace engine
