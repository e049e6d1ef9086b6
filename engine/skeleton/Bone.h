#pragma once

#include "base/Geometry.h"

namespace engine {

struct BoneData;
class Skeleton;

/// A bone of a skeleton instance: local values (setup pose plus animation, or written by the game between
/// updates), the applied values that last produced its world transform (constraints change those, not the
/// local ones) and the world transform. Owned by its Skeleton. World means skeleton space.
class Bone
{
public:
    /// `parent` must be updated before this bone; nullptr for a root.
    Bone(const BoneData& data, const Bone* parent, const Skeleton& skeleton);
    Bone(const Bone&) = delete;
    Bone& operator=(const Bone&) = delete;

    const BoneData& getData() const { return m_data; }
    const Bone* getParent() const { return m_parent; }
    const Skeleton& getSkeleton() const { return m_skeleton; }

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

    /// False for a skin-only bone that the active skin does not list: it is neither posed nor drawn.
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

    /// Computes the world transform from the local values (recorded as the applied values), by the bone's
    /// inherit mode; a root takes the skeleton's position and scale.
    void updateWorldTransform();
    /// The same from the given values, which become the applied values.
    void updateWorldTransform(float x, float y, float rotation, float scaleX, float scaleY, float shearX, float shearY);
    /// Applied values := local values (start of a world update for bones a constraint computes).
    void resetAppliedToLocal();
    /// Recomputes the applied values from the world transform, as if the bone inherited normally; a
    /// constraint that wrote the world matrix directly calls it (through markAppliedStale) before others read.
    void updateAppliedTransform();
    void markAppliedStale() { m_appliedValid = false; }
    /// Applied values, made current first if a constraint left them stale.
    float getAppliedX();
    float getAppliedY();
    float getAppliedRotation();
    float getAppliedScaleX();
    float getAppliedScaleY();
    float getAppliedShearX();
    float getAppliedShearY();

    /// World transform: (a, c) is the bone's x axis in skeleton space, (b, d) its y axis.
    float getA() const { return m_a; }
    float getB() const { return m_b; }
    float getC() const { return m_c; }
    float getD() const { return m_d; }
    float getWorldX() const { return m_worldX; }
    float getWorldY() const { return m_worldY; }
    /// For constraints: writes the world matrix or position directly (the applied values turn stale).
    void setWorldMatrix(float a, float b, float c, float d);
    void setWorldPosition(float x, float y);
    /// Degrees counter-clockwise of the bone's x axis in skeleton space.
    float getWorldRotationX() const;
    /// Lengths of the bone's x and y axes in skeleton space.
    float getWorldScaleX() const;
    float getWorldScaleY() const;
    /// Bone space to skeleton space and back; worldToLocal of a degenerate (zero-scale) bone gives (0, 0).
    Vec2 localToWorld(Vec2 local) const;
    Vec2 worldToLocal(Vec2 world) const;
    /// Turns the world x and y axes by `degrees` counter-clockwise.
    void rotateWorld(float degrees);

private:
    void ensureApplied();

    const BoneData& m_data;
    const Bone* m_parent;
    const Skeleton& m_skeleton;
    bool m_active = true;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_rotation = 0.0f;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_shearX = 0.0f;
    float m_shearY = 0.0f;
    bool m_appliedValid = true;
    float m_ax = 0.0f;
    float m_ay = 0.0f;
    float m_arotation = 0.0f;
    float m_ascaleX = 1.0f;
    float m_ascaleY = 1.0f;
    float m_ashearX = 0.0f;
    float m_ashearY = 0.0f;
    float m_a = 1.0f;
    float m_b = 0.0f;
    float m_c = 0.0f;
    float m_d = 1.0f;
    float m_worldX = 0.0f;
    float m_worldY = 0.0f;
};

} // namespace engine
