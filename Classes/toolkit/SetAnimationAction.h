#pragma once

#include "actions/ActionInterval.h"

#include <string>

namespace engine {
class SkeletonAnimation;
}

namespace game {

/// At its one step, sets an animation on track 0 of its own skeleton (replacing the current entry and its
/// queue), whatever node runs it. Duration 0. Retains the skeleton.
class SetAnimationAction : public engine::ActionInterval
{
public:
    /// Autoreleased.
    static SetAnimationAction* create(engine::SkeletonAnimation* skeleton, const std::string& name, bool loop);
    ~SetAnimationAction() override;

    void update(float time) override;
    /// Always succeeds.
    bool initWithAniamtion(engine::SkeletonAnimation* skeleton, const std::string& name, bool loop);
    SetAnimationAction* clone() const override;

protected:
    SetAnimationAction() = default;

private:
    engine::SkeletonAnimation* m_skeleton = nullptr; // retained
    std::string m_name;
    bool m_loop = false;
};

} // namespace game
