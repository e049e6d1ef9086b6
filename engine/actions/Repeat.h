#pragma once

#include "actions/ActionInterval.h"
#include "base/RefPtr.h"

#include <cstdint>

namespace engine {

/// Runs its action a number of times (up to 4294967295); each pass ends with update(1) and stop() before
/// the next starts. Retains its action.
class Repeat : public ActionInterval
{
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float time) override;
    void updateSeconds(double seconds) override;
    bool isDone() const override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    std::uint64_t getCompletedPasses() const { return m_completed; }

protected:
    Repeat() = default;

private:
    /// Brings the passes up to `seconds` since start; precise for huge counts because it works in seconds.
    void advanceTo(double seconds, bool finish);

    RefPtr<FiniteTimeAction> m_inner;
    std::uint64_t m_times = 0;
    std::uint64_t m_completed = 0;
};

} // namespace engine
