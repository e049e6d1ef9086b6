#pragma once

#include "actions/ActionInterval.h"

namespace engine {

/// Hides and shows its node the given number of times over its duration (each time: shown for the second half
/// of its slice). Its stop puts back the visibility the node had at the start.
class Blink : public ActionInterval
{
public:
    /// times <= 0 leaves the visibility alone.
    static Blink* create(float seconds, int times);

    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    Blink() = default;
    bool initWithDuration(float seconds, int times);

private:
    int m_times = 0;
    bool m_startVisible = true;
};

} // namespace engine
