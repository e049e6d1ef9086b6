#pragma once

#include "actions/FadeTo.h"

namespace engine {

/// Fades its node to full opacity (255) from its opacity at the start.
class FadeIn : public FadeTo
{
public:
    static FadeIn* create(float seconds);

    FadeIn* clone() const override;
    /// A FadeOut of the same duration.
    FadeTo* reverse() const override;

protected:
    FadeIn() = default;
};

} // namespace engine
