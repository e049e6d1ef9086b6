#include "toolkit/SetAnimationAction.h"

#include "skeleton/SkeletonAnimation.h"

namespace game {

SetAnimationAction* SetAnimationAction::create(engine::SkeletonAnimation* skeleton, const std::string& name, bool loop)
{
    auto* action = new SetAnimationAction();
    action->initWithAniamtion(skeleton, name, loop);
    action->autorelease();
    return action;
}

SetAnimationAction::~SetAnimationAction()
{
    engine::safeRelease(m_skeleton);
}

bool SetAnimationAction::initWithAniamtion(engine::SkeletonAnimation* skeleton, const std::string& name, bool loop)
{
    // Exactly 0, not raised: the action is done at its first step, which is its only update.
    setDuration(0.0f);
    engine::assignRetained(m_skeleton, skeleton);
    m_name = name;
    m_loop = loop;
    return true;
}

void SetAnimationAction::update(float)
{
    if (m_skeleton != nullptr)
        m_skeleton->setAnimation(0, m_name, m_loop);
}

SetAnimationAction* SetAnimationAction::clone() const
{
    return create(m_skeleton, m_name, m_loop);
}

} // namespace game
