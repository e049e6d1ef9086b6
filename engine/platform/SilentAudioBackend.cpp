#include "platform/SilentAudioBackend.h"

namespace engine {

// The engine keeps the whole play state; with no sound to run out, there is nothing to hold here.

bool SilentAudioBackend::preloadEffect(const std::string&)
{
    return true;
}

bool SilentAudioBackend::playEffect(unsigned, const std::string&, bool, float, float, float)
{
    return true;
}

void SilentAudioBackend::stopEffect(unsigned) {}

void SilentAudioBackend::pauseEffect(unsigned) {}

void SilentAudioBackend::resumeEffect(unsigned) {}

void SilentAudioBackend::setEffectVolume(unsigned, float) {}

bool SilentAudioBackend::isEffectSounding(unsigned) const
{
    return true;
}

bool SilentAudioBackend::playMusic(const std::string&, bool)
{
    return true;
}

void SilentAudioBackend::stopMusic() {}

void SilentAudioBackend::pauseMusic() {}

void SilentAudioBackend::resumeMusic() {}

void SilentAudioBackend::setMusicVolume(float) {}

bool SilentAudioBackend::isMusicSounding() const
{
    return true;
}

} // namespace engine
