#pragma once

#include "actions/ActionInterval.h"

#include <string>

namespace engine {
class SkeletonAnimation;
}

namespace game {

/// At its one step, queues an animation on track 0 of its own skeleton (delay 0: behind the last queued
/// entry), whatever node runs it. Duration 0. Retains the skeleton.
class AddAnimationAction : public engine::ActionInterval
{
public:
    /// Autoreleased.
    static AddAnimationAction* create(engine::SkeletonAnimation* skeleton, const std::string& name, bool loop);
    ~AddAnimationAction() override;

    void update(float time) override;
    /// Always succeeds.
    bool initWithAniamtion(engine::SkeletonAnimation* skeleton, const std::string& name, bool loop);
    AddAnimationAction* clone() const override;

protected:
    AddAnimationAction() = default;

private:
    engine::SkeletonAnimation* m_skeleton = nullptr; // retained
    std::string m_name;
    bool m_loop = false;
};

} // namespace game
