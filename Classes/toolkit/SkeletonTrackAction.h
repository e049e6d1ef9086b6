#pragma once

#include "actions/ActionInterval.h"
#include "base/RefPtr.h"

#include <string>

namespace engine {
class SkeletonAnimation;
}

namespace game {

/// Base of the actions that, at their one step, change track 0 of their own skeleton, whatever node runs
/// them: AddAnimationAction and SetAnimationAction. Duration 0. Retains the skeleton.
class SkeletonTrackAction : public engine::ActionInterval
{
public:
    void update(float time) override;
    /// Always succeeds.
    bool initWithAniamtion(engine::SkeletonAnimation* skeleton, const std::string& name, bool loop);

protected:
    SkeletonTrackAction();
    ~SkeletonTrackAction() override;

    /// What the step does to the skeleton (only called with one).
    virtual void applyTo(engine::SkeletonAnimation& skeleton) = 0;

    engine::SkeletonAnimation* getSkeleton() const { return m_skeleton.get(); }
    const std::string& getAnimationName() const { return m_name; }
    bool isLooping() const { return m_loop; }

private:
    engine::RefPtr<engine::SkeletonAnimation> m_skeleton;
    std::string m_name;
    bool m_loop = false;
};

} // namespace game
