#pragma once

#include "actions/ActionInterval.h"
#include "base/RefPtr.h"

#include <cstddef>
#include <vector>

namespace engine {

/// Runs its actions one after another; its duration is their sum. When the sequence's time passes an
/// action's end, that action receives update(1) and its stop() before the next starts, so zero-length
/// actions in a row all run in one frame. Retains its actions. Null entries are skipped.
class Sequence : public ActionInterval
{
public:
    template <typename... Actions> static Sequence* create(Actions... actions)
    {
        return createWithVector(std::vector<FiniteTimeAction*>{actions...});
    }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    void startWithTarget(Node* target) override;
    void update(float time) override;
    void updateSeconds(double seconds) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;
    std::size_t getActionCount() const { return m_steps.size(); }

protected:
    Sequence() = default;

private:
    void advance(double now, bool finish);

    struct Step
    {
        RefPtr<FiniteTimeAction> action;
        double start = 0.0;
        double end = 0.0;
        bool started = false;
        bool finished = false;
    };

    std::vector<Step> m_steps;
    std::size_t m_current = 0;
};

} // namespace engine
