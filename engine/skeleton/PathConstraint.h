#pragma once

#include "skeleton/PathConstraintData.h"

#include <vector>

namespace engine {

class Bone;
class PathAttachment;
class Skeleton;
class Slot;

/// A path constraint of a skeleton instance: current position, spacing and mixes (setup data, then its
/// timelines), and the solver that moves its bones along the target slot's path. Owned by its Skeleton.
class PathConstraint
{
public:
    PathConstraint(const PathConstraintData& data, Skeleton& skeleton);
    PathConstraint(const PathConstraint&) = delete;
    PathConstraint& operator=(const PathConstraint&) = delete;

    const PathConstraintData& getData() const { return m_data; }
    const std::vector<Bone*>& getBones() const { return m_bones; }
    Slot* getTarget() const { return m_target; }

    /// Does nothing unless the target slot shows a path attachment and a mix is above 0.
    void apply();
    void setToSetupPose();
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

    float getPosition() const { return m_position; }
    void setPosition(float position) { m_position = position; }
    float getSpacing() const { return m_spacing; }
    void setSpacing(float spacing) { m_spacing = spacing; }
    float getRotateMix() const { return m_rotateMix; }
    void setRotateMix(float mix) { m_rotateMix = mix; }
    float getTranslateMix() const { return m_translateMix; }
    void setTranslateMix(float mix) { m_translateMix = mix; }

private:
    /// Needs the target slot built. Fills m_positions with x, y and direction (radians) of `count` points spaced along
    /// the path.
    void computePositions(const PathAttachment& path, std::size_t count);

    const PathConstraintData& m_data;
    std::vector<Bone*> m_bones;
    Slot* m_target = nullptr;
    bool m_active = true;
    float m_position = 0.0f;
    float m_spacing = 0.0f;
    float m_rotateMix = 1.0f;
    float m_translateMix = 1.0f;
    // Reused from frame to frame.
    std::vector<float> m_spaces;
    std::vector<float> m_lengths;
    std::vector<float> m_positions;
    std::vector<float> m_world;
    std::vector<float> m_curves;
};

} // namespace engine
