#pragma once

#include "base/RefPtr.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Action;
class Node;

/// Steps every running action once per frame: targets in the order they got their first action, each
/// target's actions in the order they were started. Retains a target while it has actions.
/// Adding or removing actions from inside an action's step is safe; removals are applied after the step.
class ActionManager
{
public:
    ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    /// Retains the action and starts it on the target at once; its first step is in the next frame.
    void addAction(Action* action, Node* target, bool paused);
    /// Drops actions without their stop().
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    /// Actions still running on the target.
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActionsByTag(const Node* target, int tag) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt, std::uint64_t frame);

private:
    struct Running
    {
        RefPtr<Action> action;
        std::uint64_t startFrame = 0;
        bool alive = true;
    };
    struct Element
    {
        RefPtr<Node> target;
        std::vector<Running> actions;
        bool paused = false;
        bool alive = true;
    };

    Element* find(const Node* target) const;
    void compact();

    std::vector<std::unique_ptr<Element>> m_elements;
    std::uint64_t m_frame = 0;
    int m_updateDepth = 0;
};

} // namespace engine
