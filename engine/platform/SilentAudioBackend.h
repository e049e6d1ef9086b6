#pragma once

#include "platform/AudioBackend.h"

namespace engine {

/// Plays nothing and reads no file. Sounds have no length here: an effect or a piece of music sounds
/// from its start until it is stopped, looping or not. Used by tests and headless runs.
class SilentAudioBackend : public AudioBackend
{
public:
    bool preloadEffect(const std::string& path) override;
    bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float volume) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void setEffectVolume(unsigned id, float volume) override;
    bool isEffectSounding(unsigned id) const override;

    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicSounding() const override;
};

} // namespace engine
