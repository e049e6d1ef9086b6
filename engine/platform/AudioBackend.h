#pragma once

#include <string>

namespace engine {

/// What makes the sound behind AudioEngine. The engine owns the ids and the play state; a backend
/// starts and stops sounds under the engine's ids and says whether one is still sounding.
/// Paths are full paths of existing files. Volumes are 0..1, pan -1 (left) .. 1 (right).
class AudioBackend
{
public:
    virtual ~AudioBackend() = default;

    /// Loads a sound ahead of its first play. False when it cannot be decoded.
    virtual bool preloadEffect(const std::string& path) = 0;
    /// `volume` is the effect's gain times the effects volume. False when nothing could be started.
    virtual bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float volume) = 0;
    /// Ids the backend does not know are ignored by these four.
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void setEffectVolume(unsigned id, float volume) = 0;
    /// False once the effect was stopped or ended by itself; a paused effect is still sounding.
    virtual bool isEffectSounding(unsigned id) const = 0;

    /// Replaces whatever music played. False when the file cannot be played.
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    /// False once the music was stopped or ended by itself; paused music is still sounding.
    virtual bool isMusicSounding() const = 0;
};

} // namespace engine
