#pragma once

#include "actions/ActionInterval.h"
#include "base/RefPtr.h"

#include <vector>

namespace engine {

/// Runs its actions side by side; its duration is the longest. Each gets update(1) and stop() when its own
/// time is over. Retains its actions. Null entries are skipped.
class Spawn : public ActionInterval
{
public:
    template <typename... Actions> static Spawn* create(Actions... actions)
    {
        return createWithVector(std::vector<FiniteTimeAction*>{actions...});
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float time) override;
    void updateSeconds(double seconds) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

protected:
    Spawn() = default;

private:
    void advance(double now, bool finish);

    struct Branch
    {
        RefPtr<FiniteTimeAction> action;
        bool finished = false;
    };

    std::vector<Branch> m_branches;
};

} // namespace engine
