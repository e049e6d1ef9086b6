#pragma once

#include "platform/AudioBackend.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Sound effects and one background music track, played through a replaceable backend (silent by
/// default). Owns the ids and the play state, so every backend reports the same state. Every call is
/// traced. Files are found through FileUtils; the empty name plays nothing, a missing or undecodable
/// file is logged, and both still return an id. Main thread only.
class AudioEngine
{
public:
    struct Effect
    {
        unsigned id = 0;
        std::string file; // as the game named it
        bool loop = false;
        bool paused = false;
        float gain = 1.0f; // 0..1
    };

    enum class MusicState
    {
        Stopped,
        Playing,
        Paused
    };

    static AudioEngine& getInstance();
    /// Stops everything, selects the silent backend, sets both volumes to 1 and restarts the ids.
    static void reset();
    /// Stops what played on the old backend (untraced). nullptr selects the silent backend.
    void setBackend(std::unique_ptr<AudioBackend> backend);

    /// Non-zero id. `pan` -1 (left) .. 1 (right), `gain` 0..1; the mixer ignores `pitch`.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    /// Unknown or finished ids are ignored by these three.
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    /// Resumes every paused effect, also those paused one by one.
    void resumeAllEffects();
    void preloadEffect(const std::string& file);
    /// Clamped to 0..1; applies at once to the effects that play.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return m_effectsVolume; }

    /// Replaces the music that played, if any.
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    /// Clamped to 0..1. Music at volume 0 still plays.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    /// True while music plays (at any volume); false when stopped, paused or run out.
    bool isBackgroundMusicPlaying() const { return getBackgroundMusicState() == MusicState::Playing; }

    /// Effects started and not stopped or run out (with the silent backend, that is until stopped),
    /// paused ones included, oldest first.
    std::vector<Effect> getActiveEffects() const;
    /// Started, not stopped or run out, and not paused.
    bool isEffectPlaying(unsigned id) const;
    MusicState getBackgroundMusicState() const;
    /// The file of the music that plays or is paused; "" when none.
    std::string getBackgroundMusicFile() const;
    bool isBackgroundMusicLooping() const { return m_musicLoop; }

private:
    AudioEngine();

    unsigned nextId();
    /// Full path of a playable name, or "" (the empty name, or missing: FileUtils has logged it).
    std::string resolve(const std::string& file) const;
    void forgetFinishedEffects();
    bool isActive(const Effect& effect) const;
    void haltAll();

    std::unique_ptr<AudioBackend> m_backend;
    std::map<unsigned, Effect> m_effects;
    unsigned m_lastId = 0;
    float m_effectsVolume = 1.0f;
    float m_musicVolume = 1.0f;
    MusicState m_musicState = MusicState::Stopped;
    std::string m_musicFile;
    bool m_musicLoop = false;
};

} // namespace engine
