#include "toolkit/SkeletonTrackAction.h"

#include "skeleton/SkeletonAnimation.h"

namespace game {

SkeletonTrackAction::SkeletonTrackAction() = default;

SkeletonTrackAction::~SkeletonTrackAction() = default;

bool SkeletonTrackAction::initWithAniamtion(engine::SkeletonAnimation* skeleton, const std::string& name, bool loop)
{
    // Exactly 0, not raised: the action is done at its first step, which is its only update.
    setDuration(0.0f);
    m_skeleton.reset(skeleton);
    m_name = name;
    m_loop = loop;
    return true;
}

void SkeletonTrackAction::update(float)
{
    if (m_skeleton)
        applyTo(*m_skeleton);
}

} // namespace game
