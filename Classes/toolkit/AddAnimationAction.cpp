/*
 * Supplies the queueing step of a skeleton track action: the base class holds the skeleton, name
 * and loop flag, and applyTo appends them to track 0.
 */
#include "toolkit/AddAnimationAction.h"

#include "skeleton/SkeletonAnimation.h"

namespace game {

AddAnimationAction* AddAnimationAction::create(engine::SkeletonAnimation* skeleton, const std::string& name, bool loop)
{
    auto* action = new AddAnimationAction();
    return engine::autoreleasedIfInitialised(action, action->initWithAniamtion(skeleton, name, loop));
}

void AddAnimationAction::applyTo(engine::SkeletonAnimation& skeleton)
{
    skeleton.addAnimation(0, getAnimationName(), isLooping(), 0.0f);
}

// Goes through create, so the copy is autoreleased too.
AddAnimationAction* AddAnimationAction::clone() const
{
    return create(getSkeleton(), getAnimationName(), isLooping());
}

} // namespace game
