#pragma once

#include "actions/FadeTo.h"

namespace engine {

/// Fades its node out to opacity 0 from its opacity at the start.
class FadeOut : public FadeTo
{
public:
    static FadeOut* create(float seconds);

    FadeOut* clone() const override;
    /// A FadeIn of the same duration.
    FadeTo* reverse() const override;

protected:
    FadeOut() = default;
};

} // namespace engine
