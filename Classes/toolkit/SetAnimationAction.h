#pragma once

#include "toolkit/SkeletonTrackAction.h"

namespace game {

/// At its one step, sets an animation on track 0 of its own skeleton (replacing the current entry and its
/// queue), whatever node runs it. Duration 0. Retains the skeleton.
class SetAnimationAction : public SkeletonTrackAction
{
public:
    /// Autoreleased.
    static SetAnimationAction* create(engine::SkeletonAnimation* skeleton, const std::string& name, bool loop);

    SetAnimationAction* clone() const override;

protected:
    SetAnimationAction() = default;
    void applyTo(engine::SkeletonAnimation& skeleton) override;
};

} // namespace game
