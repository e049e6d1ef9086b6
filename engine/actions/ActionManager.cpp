/*
 * Keeps one entry per target node, holding its actions in start order, and steps them from update.
 * Removal has two phases: callers and finished steps clear an alive flag, and compact later erases
 * the flagged records and releases their references. While an update runs, compact does nothing,
 * so indices stay valid and an action is not destroyed inside its own step. Lookups therefore go
 * by the flag, not by presence in the vector.
 */
#include "actions/ActionManager.h"

#include "actions/Action.h"
#include "scene/Node.h"

#include <algorithm>

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    // Emptied here while the members still exist, since a node destroyed by the release may call
    // back into the manager.
    removeAllActions();
    compact();
}

ActionManager::Element* ActionManager::find(const Node* target) const
{
    for (const auto& element : m_elements)
    {
        if (element->alive && element->target == target)
            return element.get();
    }
    return nullptr;
}

// The paused argument counts only when the target gets a new entry; an existing entry keeps its
// own state.
void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (action == nullptr || target == nullptr)
        return;
    Element* element = find(target);
    if (element == nullptr)
    {
        auto created = std::make_unique<Element>();
        created->target.reset(target);
        created->paused = paused;
        element = created.get();
        m_elements.push_back(std::move(created));
    }
    // Stamped with the latest update's frame: an action added during or after update 7 carries 7,
    // is skipped while the frame is 7 and takes its first step in update 8. It is stored before it
    // starts, so startWithTarget can already find it here.
    element->actions.push_back({RefPtr<Action>(action), m_frame, true});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action)
{
    for (auto& element : m_elements)
    {
        for (Running& running : element->actions)
        {
            if (running.alive && running.action == action)
            {
                running.alive = false;
                // Compacting erases from the vectors being looped over, so the return must follow
                // at once.
                compact();
                return;
            }
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Element* element = find(target);
    if (element == nullptr)
        return;
    for (Running& running : element->actions)
        running.alive = false;
    compact();
}

// Drops only the first live match in start order.
void ActionManager::removeActionByTag(int tag, Node* target)
{
    Element* element = find(target);
    if (element == nullptr)
        return;
    for (Running& running : element->actions)
    {
        if (running.alive && running.action->getTag() == tag)
        {
            running.alive = false;
            break;
        }
    }
    compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    Element* element = find(target);
    if (element == nullptr)
        return;
    for (Running& running : element->actions)
    {
        if (running.action->getTag() == tag)
            running.alive = false;
    }
    compact();
}

void ActionManager::removeAllActions()
{
    for (auto& element : m_elements)
    {
        for (Running& running : element->actions)
            running.alive = false;
    }
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    const Element* element = find(target);
    if (element == nullptr)
        return nullptr;
    for (const Running& running : element->actions)
    {
        if (running.alive && running.action->getTag() == tag)
            return running.action.get();
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const Element* element = find(target);
    if (element == nullptr)
        return 0;
    // Counts flags rather than taking size(), as removed records stay in the vector until compact.
    return static_cast<std::size_t>(
        std::count_if(element->actions.begin(), element->actions.end(), [](const Running& r) { return r.alive; }));
}

std::size_t ActionManager::getNumberOfRunningActionsByTag(const Node* target, int tag) const
{
    const Element* element = find(target);
    if (element == nullptr)
        return 0;
    return static_cast<std::size_t>(
        std::count_if(element->actions.begin(), element->actions.end(),
                      [tag](const Running& r) { return r.alive && r.action->getTag() == tag; }));
}

// Has no effect on a target without actions: the flag lives in the entry and is lost when its last
// action goes.
void ActionManager::pauseTarget(Node* target)
{
    if (Element* element = find(target))
        element->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (Element* element = find(target))
        element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    const Element* element = find(target);
    return element != nullptr && element->paused;
}

void ActionManager::update(float dt, std::uint64_t frame)
{
    m_frame = frame;
    // A depth rather than a bool, so a nested update cannot compact under the outer loops.
    ++m_updateDepth;
    // Index loops: steps may add elements and actions, which wait for the next frame.
    for (std::size_t e = 0; e < m_elements.size(); ++e)
    {
        if (!m_elements[e]->alive || m_elements[e]->paused)
            continue;
        for (std::size_t a = 0; a < m_elements[e]->actions.size(); ++a)
        {
            const Running& running = m_elements[e]->actions[a];
            if (!running.alive || running.startFrame == frame)
                continue;
            // The vector may grow during the step; the action stays alive in it (removals wait for compact).
            Action* action = running.action.get();
            action->step(dt);
            // The step may have removed the action, or paused the target.
            Running& current = m_elements[e]->actions[a];
            // Fetched again by index because the step may have reallocated the vector, leaving the
            // earlier reference dangling.
            if (current.alive && current.action->isDone())
            {
                // Cleared before stop(), so lookups made from there no longer see this action.
                current.alive = false;
                current.action->stop();
            }
            // A target paused by this step gets no further steps this frame.
            if (!m_elements[e]->alive || m_elements[e]->paused)
                break;
        }
    }
    --m_updateDepth;
    compact();
}

void ActionManager::compact()
{
    if (m_updateDepth > 0)
        return;
    std::vector<RefPtr<Action>> releasedActions;
    std::vector<RefPtr<Node>> releasedTargets;
    for (auto& element : m_elements)
    {
        for (Running& running : element->actions)
        {
            if (!running.alive)
                releasedActions.push_back(std::move(running.action));
        }
        std::erase_if(element->actions, [](const Running& r) { return !r.alive; });
        // Judged only after the erase: a target whose actions were all removed during an update
        // but which gained a new one keeps its entry, place and paused state.
        if (element->actions.empty())
            element->alive = false;
        if (!element->alive)
            releasedTargets.push_back(std::move(element->target));
    }
    std::erase_if(m_elements, [](const auto& e) { return !e->alive; });
    // Releasing can destroy nodes, whose destructors call back in here; do it after the tables are consistent.
    releasedActions.clear();
    // Targets go after the actions, which hold plain pointers to them.
    releasedTargets.clear();
}

} // namespace engine
