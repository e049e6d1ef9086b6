#include "toolkit/AddAnimationAction.h"

#include "skeleton/SkeletonAnimation.h"

namespace game {

AddAnimationAction* AddAnimationAction::create(engine::SkeletonAnimation* skeleton, const std::string& name, bool loop)
{
    auto* action = new AddAnimationAction();
    action->initWithAniamtion(skeleton, name, loop);
    action->autorelease();
    return action;
}

AddAnimationAction::~AddAnimationAction()
{
    engine::safeRelease(m_skeleton);
}

bool AddAnimationAction::initWithAniamtion(engine::SkeletonAnimation* skeleton, const std::string& name, bool loop)
{
    // Exactly 0, not raised: the action is done at its first step, which is its only update.
    setDuration(0.0f);
    engine::assignRetained(m_skeleton, skeleton);
    m_name = name;
    m_loop = loop;
    return true;
}

void AddAnimationAction::update(float)
{
    if (m_skeleton != nullptr)
        m_skeleton->addAnimation(0, m_name, m_loop, 0.0f);
}

AddAnimationAction* AddAnimationAction::clone() const
{
    return create(m_skeleton, m_name, m_loop);
}

} // namespace game
