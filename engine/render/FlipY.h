#pragma once

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"

namespace engine {

/// Mirrors a Sprite's image vertically when run (or puts it back); other targets are left alone.
class FlipY : public ActionInstant
{
public:
    static FlipY* create(bool flipped);

    void update(float time) override;
    FlipY* clone() const override { return create(m_flipped); }
    FlipY* reverse() const override { return create(!m_flipped); }

protected:
    FlipY() = default;

private:
    bool m_flipped = false;
};

} // namespace engine
