#pragma once

#include "base/Geometry.h"
#include "skeleton/Attachment.h"

namespace engine {

class Bone;

/// A marker in the slot's bone space (for effects); never drawn.
class PointAttachment : public Attachment
{
public:
    static PointAttachment* create(const std::string& name);

    float getX() const { return m_x; }
    float getY() const { return m_y; }
    /// Degrees counter-clockwise relative to the bone.
    float getRotation() const { return m_rotation; }
    void setPlacement(float x, float y, float rotation);

    Vec2 computeWorldPosition(const Bone& bone) const;
    /// Degrees counter-clockwise in skeleton space.
    float computeWorldRotation(const Bone& bone) const;

protected:
    explicit PointAttachment(const std::string& name) : Attachment(name, AttachmentType::Point) {}

private:
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_rotation = 0.0f;
};

} // namespace engine
