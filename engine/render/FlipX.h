#pragma once

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"

namespace engine {

/// Mirrors a Sprite's image horizontally when run (or puts it back); other targets are left alone.
class FlipX : public ActionInstant
{
public:
    static FlipX* create(bool flipped);

    void update(float time) override;
    FlipX* clone() const override { return create(m_flipped); }
    FlipX* reverse() const override { return create(!m_flipped); }

protected:
    FlipX() = default;

private:
    bool m_flipped = false;
};

} // namespace engine
