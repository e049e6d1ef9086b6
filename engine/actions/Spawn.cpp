/*
 * Starts its branches together on one node and feeds them the same elapsed time. Progress from
 * update() is first turned into seconds, updateSeconds() passes them straight on, and both meet in
 * advance(), which ends each branch at its own duration. The finished flags keep an ended branch
 * from running again until startWithTarget() clears them.
 */
#include "actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions)
{
    auto* spawn = new Spawn();
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions)
    {
        if (action == nullptr)
            continue;
        spawn->m_branches.push_back({RefPtr<FiniteTimeAction>(action), false});
        longest = std::max(longest, action->getDuration());
    }
    spawn->initWithDuration(longest);
    // With no branches, or instant ones only, the length is set to exactly zero after
    // initWithDuration().
    if (longest == 0.0f)
        spawn->setDuration(0.0f);
    spawn->autorelease();
    return spawn;
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    for (Branch& branch : m_branches)
    {
        branch.finished = false;
        branch.action->startWithTarget(target);
    }
}

void Spawn::update(float time)
{
    advance(time * double(m_duration), time >= 1.0f);
}

void Spawn::updateSeconds(double seconds)
{
    advance(seconds, false);
}

void Spawn::advance(double now, bool finish)
{
    for (Branch& branch : m_branches)
    {
        if (branch.finished)
            continue;
        // With branches of 0.5 s and 2 s, update(0.5) gives now = 1: the first ends, the second
        // gets updateSeconds(1). A zero-length branch ends at the first step.
        if (!finish && now < branch.action->getDuration())
        {
            branch.action->updateSeconds(now);
            continue;
        }
        branch.action->update(1.0f);
        branch.finished = true;
        branch.action->stop();
    }
}

Spawn* Spawn::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const Branch& branch : m_branches)
    {
        if (Action* copy = branch.action->clone())
            copies.push_back(static_cast<FiniteTimeAction*>(copy));
    }
    return createWithVector(copies);
}

Spawn* Spawn::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (const Branch& branch : m_branches)
    {
        // A branch without a reverse is left out, so the result can be shorter than this spawn.
        if (Action* copy = branch.action->reverse())
            reversed.push_back(static_cast<FiniteTimeAction*>(copy));
    }
    return createWithVector(reversed);
}

} // namespace engine
