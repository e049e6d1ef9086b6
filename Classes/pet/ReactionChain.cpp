/*
 * Turns a reaction of the pet into timed actions on its skeleton. The builder methods only store
 * what they are given, so nothing moves or sounds until run(). That call stops what the pet was
 * doing, fills the tracks and starts the steps, whose last action calls IdleAnimation and then
 * finishChain. All these actions live on the skeleton, so stopping its actions drops whatever has
 * not run yet.
 */
#include "pet/ReactionChain.h"

#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/Sequence.h"
#include "pet/BabyAnimation.h"
#include "toolkit/AddAnimationAction.h"
#include "toolkit/SkeletonAnimation.h"
#include "toolkit/SoundAction.h"

namespace game {

namespace {

/// The pause, start_Animation and the callbacks. Started after IdleAnimation, so the idle turn's own stop
/// of the pet cannot cut them off.
void finishChain(BabyAnimation* pet, float pause, const std::vector<std::function<void()>>& callbacks)
{
    // Without a pause everything happens at once, inside the callback that ends the steps. With
    // one it becomes a new sequence on the skeleton, which the next stopPet can still cancel,
    // callbacks included.
    if (pause <= 0.0f)
    {
        pet->start_Animation();
        for (const auto& callback : callbacks)
            callback();
        return;
    }
    std::vector<engine::FiniteTimeAction*> tail{engine::DelayTime::create(pause),
                                                engine::CallFunc::create([pet] { pet->start_Animation(); })};
    for (const auto& callback : callbacks)
        tail.push_back(engine::CallFunc::create(callback));
    pet->skeleton->runAction(engine::Sequence::createWithVector(tail));
}

} // namespace

void ReactionChain::stopPet(engine::SkeletonAnimation* skeleton)
{
    if (skeleton == nullptr)
        return;
    // Both calls are needed: with only the tracks cleared, the old sequence would live on and call
    // IdleAnimation in the middle of the next reaction.
    skeleton->stopAllActions();
    skeleton->clearTracks();
}

void ReactionChain::runSound(engine::SkeletonAnimation* skeleton, const std::string& file, float seconds)
{
    if (skeleton == nullptr)
        return;
    skeleton->runAction(engine::Sequence::create(SoundAction::create(file, seconds, 0)));
}

ReactionChain& ReactionChain::queue(const std::string& animation)
{
    m_track0.push_back(animation);
    return *this;
}

ReactionChain& ReactionChain::setOnTrack1(const std::string& animation)
{
    m_track1 = animation;
    return *this;
}

ReactionChain& ReactionChain::sound(const std::string& file, float seconds)
{
    m_steps.push_back({StepKind::Sound, file, seconds});
    return *this;
}

ReactionChain& ReactionChain::wait(float seconds)
{
    m_steps.push_back({StepKind::Wait, {}, seconds});
    return *this;
}

ReactionChain& ReactionChain::queueInSequence(const std::string& animation)
{
    m_steps.push_back({StepKind::Queue, animation, 0.0f});
    return *this;
}

ReactionChain& ReactionChain::parallelSound(const std::string& file, float seconds)
{
    m_parallel = Step{StepKind::Sound, file, seconds};
    return *this;
}

ReactionChain& ReactionChain::pause(float seconds)
{
    m_pause = seconds;
    return *this;
}

ReactionChain& ReactionChain::then(std::function<void()> callback)
{
    m_callbacks.push_back(std::move(callback));
    return *this;
}

ReactionChain& ReactionChain::keepListening()
{
    m_stopListening = false;
    return *this;
}

void ReactionChain::run()
{
    SkeletonAnimation* skeleton = m_pet.skeleton;
    if (skeleton == nullptr)
        return;
    // Must come before anything is queued or run, or it would wipe the new animations and actions
    // too. It also empties track 0, so the first queued animation need not wait for an old one.
    stopPet(skeleton);
    if (m_stopListening)
        m_pet.stop_Animation();
    for (const std::string& animation : m_track0)
        skeleton->addAnimation(0, animation, false, 0.0f);
    if (!m_track1.empty())
        skeleton->setAnimation(1, m_track1, false);

    auto makeStep = [skeleton](const Step& step) -> engine::FiniteTimeAction* {
        switch (step.kind)
        {
        case StepKind::Sound:
            return SoundAction::create(step.name, step.seconds, 0);
        case StepKind::Queue:
            return AddAnimationAction::create(skeleton, step.name, false);
        case StepKind::Wait:
            break;
        }
        return engine::DelayTime::create(step.seconds);
    };
    // The sound goes first: at the frame both end it completes, stopping its effect, before the chain's idle
    // turn stops the skeleton's actions.
    if (m_parallel)
        runSound(skeleton, m_parallel->name, m_parallel->seconds);
    std::vector<engine::FiniteTimeAction*> actions;
    for (const Step& step : m_steps)
        actions.push_back(makeStep(step));
    BabyAnimation* pet = &m_pet;
    // Pause and callbacks are copied because the chain may be gone when this runs. Only the steps
    // hold it back, not the queued animations: a 2 s sound and a 0.5 s wait bring IdleAnimation at
    // 2.5 s, and a pause of 1 brings start_Animation at 3.5 s.
    actions.push_back(engine::CallFunc::create([pet, pause = m_pause, callbacks = m_callbacks] {
        pet->IdleAnimation();
        finishChain(pet, pause, callbacks);
    }));
    skeleton->runAction(engine::Sequence::createWithVector(actions));
}

} // namespace game
