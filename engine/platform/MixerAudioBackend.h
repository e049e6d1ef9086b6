#pragma once

#include "base/Bytes.h"
#include "platform/AudioBackend.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

/// Plays through SDL2_mixer on the default audio device. Sounds are decoded by their content, not
/// their file name. Pitch is not supported by the mixer and is ignored. Destroy it before SDL quits.
class MixerAudioBackend : public AudioBackend
{
public:
    /// Opens the audio device; nullptr and one log line when it cannot.
    static std::unique_ptr<MixerAudioBackend> create();
    /// Only create() can make the key: a backend always has an open device.
    class Key
    {
        friend class MixerAudioBackend;
        Key() = default;
    };
    explicit MixerAudioBackend(Key) {}
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;
    ~MixerAudioBackend() override;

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

private:
    struct ChunkDeleter
    {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicDeleter
    {
        void operator()(_Mix_Music* music) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    using MusicPtr = std::unique_ptr<_Mix_Music, MusicDeleter>;

    /// Decoded once per path; an undecodable file is remembered as null and logged once.
    Mix_Chunk* chunkFor(const std::string& path);
    /// The mixer channel the effect plays on, or -1 when it no longer owns one.
    int channelOf(unsigned id) const;

    std::unordered_map<std::string, ChunkPtr> m_chunks;
    std::vector<unsigned> m_effectOnChannel; // the engine id last started on each channel
    MusicPtr m_music;
    Bytes m_musicBytes; // the mixer streams the music from this buffer
};

} // namespace engine
