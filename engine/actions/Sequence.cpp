/*
 * Runs actions one after another on a timeline in seconds that createWithVector lays out from
 * their durations. advance walks forward from m_current, finishing the steps whose end has passed
 * and updating the first that is still running. It does not go back; replaying needs
 * startWithTarget.
 */
#include "actions/Sequence.h"

namespace engine {

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions)
{
    auto* sequence = new Sequence();
    double total = 0.0;
    for (FiniteTimeAction* action : actions)
    {
        if (action == nullptr)
            continue;
        Step step;
        step.action.reset(action);
        step.start = total;
        total += action->getDuration();
        step.end = total;
        sequence->m_steps.push_back(step);
    }
    // Narrowing can round the total below the last step's end, so update passes finish at time 1
    // to close every step.
    sequence->initWithDuration(static_cast<float>(total));
    // An empty or all-instant sequence is itself instant: update(1) at its first step.
    if (total == 0.0)
        sequence->setDuration(0.0f);
    sequence->autorelease();
    return sequence;
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    return createWithVector({first, second});
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    for (Step& step : m_steps)
    {
        step.started = false;
        step.finished = false;
    }
    m_current = 0;
}

void Sequence::update(float time)
{
    advance(time * double(m_duration), time >= 1.0f);
}

void Sequence::updateSeconds(double seconds)
{
    advance(seconds, false);
}

void Sequence::advance(double now, bool finish)
{
    // One call can pass several steps: with steps of 1 s and 2 s, now = 1.5 finishes the first and
    // puts the second at 0.5 s.
    for (; m_current < m_steps.size(); ++m_current)
    {
        Step& step = m_steps[m_current];
        if (!step.started)
        {
            step.started = true;
            // Started only when reached, so it reads the node as the earlier steps left it.
            step.action->startWithTarget(m_target);
        }
        if (!finish && now < step.end)
        {
            step.action->updateSeconds(now - step.start);
            return;
        }
        step.action->update(1.0f);
        step.finished = true;
        step.action->stop();
    }
}

Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const Step& step : m_steps)
    {
        if (Action* copy = step.action->clone())
            copies.push_back(static_cast<FiniteTimeAction*>(copy));
    }
    return createWithVector(copies);
}

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it)
    {
        // An action without a reverse, such as MoveTo, is left out, which shortens the result by
        // its duration.
        if (Action* copy = it->action->reverse())
            reversed.push_back(static_cast<FiniteTimeAction*>(copy));
    }
    return createWithVector(reversed);
}

} // namespace engine
