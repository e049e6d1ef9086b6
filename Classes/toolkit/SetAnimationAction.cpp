/*
 * Builds an action that starts an animation on track 0 of a given skeleton, with the rest of the
 * action left to SkeletonTrackAction.
 */
#include "toolkit/SetAnimationAction.h"

#include "skeleton/SkeletonAnimation.h"

namespace game {

SetAnimationAction* SetAnimationAction::create(engine::SkeletonAnimation* skeleton, const std::string& name, bool loop)
{
    auto* action = new SetAnimationAction();
    return engine::autoreleasedIfInitialised(action, action->initWithAniamtion(skeleton, name, loop));
}

void SetAnimationAction::applyTo(engine::SkeletonAnimation& skeleton)
{
    skeleton.setAnimation(0, getAnimationName(), isLooping());
}

SetAnimationAction* SetAnimationAction::clone() const
{
    // The copy drives the same skeleton, not a duplicate of it.
    return create(getSkeleton(), getAnimationName(), isLooping());
}

} // namespace game
