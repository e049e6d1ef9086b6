#pragma once

#include "actions/ActionInterval.h"
#include "scene/Node.h"

namespace engine {

/// Turns its node to an angle the short way round: the turn is the difference to the target brought into
/// [-180, 180] degrees, per axis for 3D angles. Ends exactly on the target angle.
class RotateTo : public ActionInterval
{
public:
    /// Degrees clockwise; only the 2D rotation changes.
    static RotateTo* create(float seconds, float degrees);
    /// Degrees about each axis.
    static RotateTo* create(float seconds, const Rotation3D& degrees);

    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    RotateTo() = default;
    bool initWithDuration(float seconds, const Rotation3D& degrees, bool is3D);

private:
    Rotation3D m_end;
    Rotation3D m_start;
    Rotation3D m_turn;
    bool m_is3D = false;
};

} // namespace engine
