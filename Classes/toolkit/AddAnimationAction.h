#pragma once

#include "toolkit/SkeletonTrackAction.h"

namespace game {

/// At its one step, queues an animation on track 0 of its own skeleton (delay 0: behind the last queued
/// entry), whatever node runs it. Duration 0. Retains the skeleton.
class AddAnimationAction : public SkeletonTrackAction
{
public:
    /// Autoreleased.
    static AddAnimationAction* create(engine::SkeletonAnimation* skeleton, const std::string& name, bool loop);

    AddAnimationAction* clone() const override;

protected:
    AddAnimationAction() = default;
    void applyTo(engine::SkeletonAnimation& skeleton) override;
};

} // namespace game
