#pragma once

#include "actions/ActionInterval.h"
#include "scene/Node.h"

namespace engine {

/// Turns its node by an angle from where it is at the start.
class RotateBy : public ActionInterval
{
public:
    /// Degrees clockwise; only the 2D rotation changes.
    static RotateBy* create(float seconds, float degrees);
    /// Degrees about each axis.
    static RotateBy* create(float seconds, const Rotation3D& degrees);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    RotateBy() = default;
    bool initWithDuration(float seconds, const Rotation3D& degrees, bool is3D);

private:
    Rotation3D m_turn;
    Rotation3D m_start;
    bool m_is3D = false;
};

} // namespace engine
