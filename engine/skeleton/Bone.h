#pragma once

#include "base/Geometry.h"

namespace engine {

struct BoneData;
class Skeleton;

/// A bone of a skeleton instance: local values (setup pose plus animation, or written by the game between
/// updates) and the world transform computed from them. Owned by its Skeleton. World means skeleton space.
class Bone
{
public:
    /// `parent` must be updated before this bone; nullptr for a root.
    Bone(const BoneData& data, const Bone* parent);
    Bone(const Bone&) = delete;
    Bone& operator=(const Bone&) = delete;

    const BoneData& getData() const { return m_data; }
    const Bone* getParent() const { return m_parent; }

    /// Local values, in the parent bone's space: skeleton units and degrees counter-clockwise. Changes show at
    /// the next updateWorldTransform and last until an animation keys the property or the pose is reset.
    float getX() const { return m_x; }
    float getY() const { return m_y; }
    void setX(float x) { m_x = x; }
    void setY(float y) { m_y = y; }
    void setPosition(float x, float y);
    float getRotation() const { return m_rotation; }
    void setRotation(float degrees) { m_rotation = degrees; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    void setScaleX(float scale) { m_scaleX = scale; }
    void setScaleY(float scale) { m_scaleY = scale; }
    void setScale(float scaleX, float scaleY);
    float getShearX() const { return m_shearX; }
    float getShearY() const { return m_shearY; }
    void setShear(float shearX, float shearY);
    void setToSetupPose();

    /// Computes the world transform from the local values and the parent's world transform; a root takes the
    /// skeleton's position and scale instead.
    void updateWorldTransform(const Skeleton& skeleton);

    /// World transform: (a, c) is the bone's x axis in skeleton space, (b, d) its y axis.
    float getA() const { return m_a; }
    float getB() const { return m_b; }
    float getC() const { return m_c; }
    float getD() const { return m_d; }
    float getWorldX() const { return m_worldX; }
    float getWorldY() const { return m_worldY; }
    /// Degrees counter-clockwise of the bone's x axis in skeleton space.
    float getWorldRotationX() const;
    /// Lengths of the bone's x and y axes in skeleton space.
    float getWorldScaleX() const;
    float getWorldScaleY() const;
    /// Bone space to skeleton space and back; worldToLocal of a degenerate (zero-scale) bone gives (0, 0).
    Vec2 localToWorld(Vec2 local) const;
    Vec2 worldToLocal(Vec2 world) const;

private:
    const BoneData& m_data;
    const Bone* m_parent;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_rotation = 0.0f;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_shearX = 0.0f;
    float m_shearY = 0.0f;
    float m_a = 1.0f;
    float m_b = 0.0f;
    float m_c = 0.0f;
    float m_d = 1.0f;
    float m_worldX = 0.0f;
    float m_worldY = 0.0f;
};

} // namespace engine
