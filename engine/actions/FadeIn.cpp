/*
 * Builds a fade whose end opacity is fixed at 255; its reverse always ends at 0, whatever opacity
 * this one started from.
 */
#include "actions/FadeIn.h"

#include "actions/FadeOut.h"
#include "base/Ref.h"

namespace engine {

FadeIn* FadeIn::create(float seconds)
{
    auto* action = new FadeIn();
    return autoreleasedIfInitialised(action, action->initWithDuration(seconds, 255));
}

FadeIn* FadeIn::clone() const
{
    return FadeIn::create(m_duration);
}

FadeTo* FadeIn::reverse() const
{
    return FadeOut::create(m_duration);
}

} // namespace engine
