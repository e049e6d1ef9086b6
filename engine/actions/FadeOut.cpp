/*
 * Builds a fade that ends at opacity 0; a clone keeps only the duration and reads its own starting
 * opacity when it starts.
 */
#include "actions/FadeOut.h"

#include "actions/FadeIn.h"
#include "base/Ref.h"

namespace engine {

FadeOut* FadeOut::create(float seconds)
{
    auto* action = new FadeOut();
    return autoreleasedIfInitialised(action, action->initWithDuration(seconds, 0));
}

FadeOut* FadeOut::clone() const
{
    return FadeOut::create(m_duration);
}

FadeTo* FadeOut::reverse() const
{
    return FadeIn::create(m_duration);
}

} // namespace engine
