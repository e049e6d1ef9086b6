/*
 * Shared exit of the choosers: close() may start a looping effect, pops the running scene and
 * returns the loop's id, which the caller hands to stopLoop(), where 0 means nothing to stop.
 */
#include "rhymes/ChooserClose.h"

#include "core/GameGlobals.h"
#include "platform/AudioEngine.h"
#include "scene/Director.h"
#include "toolkit/SoundHelpers.h"

namespace game {

unsigned ChooserClose::close()
{
    TapSound();
    unsigned loopId = 0;
    if (isLightOn)
        loopId = engine::AudioEngine::getInstance().playEffect("Bed_Sleep2_Idle.mp3", true, 1.0f, 0.0f, 1.0f);
    engine::Director::getInstance().popScene();
    return loopId;
}

void ChooserClose::stopLoop(unsigned& loopId)
{
    if (loopId == 0)
        return;
    engine::AudioEngine::getInstance().stopEffect(loopId);
    loopId = 0;
}

} // namespace game
