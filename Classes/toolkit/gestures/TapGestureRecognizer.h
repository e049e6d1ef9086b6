#pragma once

#include "toolkit/gestures/GestureRecognizer.h"

namespace game {

/// Reports the required number of taps, each held and moved little, each next tap within 20 points of
/// the last, at the last touch-down location. Any touch starts one; there is no bounds test.
class TapGestureRecognizer : public GestureRecognizer
{
public:
    static TapGestureRecognizer* create() { return createRecognizer<TapGestureRecognizer>(); }

    /// One tap required.
    bool init() override;

    /// Takes effect for the taps still to come.
    virtual unsigned getNumberOfTapsRequired() const { return m_numberOfTapsRequired; }
    virtual void setNumberOfTapsRequired(unsigned taps) { m_numberOfTapsRequired = taps; }

protected:
    TapGestureRecognizer() = default;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch*, engine::Event*) override {}
    /// Stops the up event's propagation for a reported tap when cancelling touches.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    friend class GestureRecognizer;

    /// A new touch continues the taps counted so far.
    bool continuesTaps(const engine::Vec2& location, const engine::Clock::Reading& time) const;
    void stopGestureRecognition();

    unsigned m_numberOfTapsRequired = 0;
    unsigned m_taps = 0;
    engine::Vec2 m_downLocation;
    engine::Vec2 m_upLocation;
    engine::Clock::Reading m_downTime;
    engine::Clock::Reading m_upTime;
};

} // namespace game
