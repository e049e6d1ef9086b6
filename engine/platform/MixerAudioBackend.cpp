/*
 * Turns play, pause and volume requests into SDL2_mixer calls, reading sound files through
 * FileUtils. Effects go through chunkFor(), which keeps every decoded chunk until destruction,
 * then onto a free mixer channel. m_effectOnChannel links engine ids to channels: playEffect()
 * writes an entry, and the other effect calls find their channel through channelOf(). Music is a
 * single stream that reads from m_musicBytes while it plays, so that buffer has to outlive
 * m_music.
 */
#include "platform/MixerAudioBackend.h"

#include "base/Log.h"
#include "platform/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace engine {

namespace {

constexpr const char* kTag = "AudioEngine";
constexpr int kChannels = 32;
constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024; // samples per mix: about 23 ms at 44.1 kHz

// Maps 0..1 onto the mixer's 0..128 integer scale, rounding to nearest: 0.5 gives 64.5, cut to 64.
// Values outside the range are clamped first.
int mixerVolume(float volume)
{
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

// Only the side away from the pan is turned down; the near side stays at 255. A pan of 0.5 gives
// left 128 and right 255, and 0 gives 255 on both sides.
void setPan(int channel, float pan)
{
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const auto left = static_cast<Uint8>(255.0f * std::min(1.0f, 1.0f - p) + 0.5f);
    const auto right = static_cast<Uint8>(255.0f * std::min(1.0f, 1.0f + p) + 0.5f);
    // Full volume on both sides unregisters the panning effect.
    Mix_SetPanning(channel, left, right);
}

} // namespace

void MixerAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const
{
    Mix_FreeChunk(chunk);
}

void MixerAudioBackend::MusicDeleter::operator()(_Mix_Music* music) const
{
    Mix_FreeMusic(music);
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::create()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        log::warn(kTag, std::string("no audio: ") + SDL_GetError());
        return nullptr;
    }
    // From here on, a failure has to undo both the mixer and the audio subsystem, in reverse order
    // of their start.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0)
    {
        log::warn(kTag, std::string("cannot open the audio device: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto backend = std::make_unique<MixerAudioBackend>(Key());
    // Sized by the number of channels the mixer really allocated, with 0 marking a channel that
    // has no effect.
    backend->m_effectOnChannel.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
    return backend;
}

// Playback stops first, then music and chunks are freed while the mixer is still open, and only
// then are the device and the subsystem closed.
MixerAudioBackend::~MixerAudioBackend()
{
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    m_music.reset();
    m_chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::preloadEffect(const std::string& path)
{
    return chunkFor(path) != nullptr;
}

bool MixerAudioBackend::playEffect(unsigned id, const std::string& path, bool loop, float, float pan, float volume)
{
    Mix_Chunk* chunk = chunkFor(path);
    if (chunk == nullptr)
        return false;
    // Gives -1 when all channels are busy; a sounding effect is never cut off to make room.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || static_cast<std::size_t>(channel) >= m_effectOnChannel.size())
    {
        log::warn(kTag, "no free channel for " + path);
        return false;
    }
    // Set up the channel before it starts so no sample is mixed with the previous effect's settings.
    setPan(channel, pan);
    Mix_Volume(channel, mixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0)
    {
        log::warn(kTag, "cannot play " + path + ": " + Mix_GetError());
        return false;
    }
    // Recorded only after a successful start. This also replaces the id of an effect that ended by
    // itself, whose entry stays until its channel is reused.
    m_effectOnChannel[static_cast<std::size_t>(channel)] = id;
    return true;
}

void MixerAudioBackend::stopEffect(unsigned id)
{
    const int channel = channelOf(id);
    if (channel < 0)
        return;
    Mix_HaltChannel(channel);
    m_effectOnChannel[static_cast<std::size_t>(channel)] = 0;
}

void MixerAudioBackend::pauseEffect(unsigned id)
{
    if (const int channel = channelOf(id); channel >= 0)
        Mix_Pause(channel);
}

void MixerAudioBackend::resumeEffect(unsigned id)
{
    if (const int channel = channelOf(id); channel >= 0)
        Mix_Resume(channel);
}

void MixerAudioBackend::setEffectVolume(unsigned id, float volume)
{
    if (const int channel = channelOf(id); channel >= 0)
        Mix_Volume(channel, mixerVolume(volume));
}

// The table alone cannot tell, as a finished effect keeps its entry, so the mixer is asked too. A
// paused channel still counts as playing.
bool MixerAudioBackend::isEffectSounding(unsigned id) const
{
    const int channel = channelOf(id);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

bool MixerAudioBackend::playMusic(const std::string& path, bool loop)
{
    // The old music must be released before its buffer is overwritten on the next line.
    stopMusic();
    m_musicBytes = FileUtils::getInstance().getDataFromFile(path);
    if (m_musicBytes.empty())
    {
        log::warn(kTag, "cannot decode music " + path + ": no data");
        return false;
    }
    SDL_RWops* source = SDL_RWFromConstMem(m_musicBytes.data(), static_cast<int>(m_musicBytes.size()));
    m_music.reset(Mix_LoadMUS_RW(source, 1));
    if (!m_music)
    {
        log::warn(kTag, "cannot decode music " + path + ": " + Mix_GetError());
        m_musicBytes.clear();
        return false;
    }
    // Music counts total plays, so 1 is once, while Mix_PlayChannel above counts extra repeats, so
    // 0 is once. In both, -1 repeats without end.
    if (Mix_PlayMusic(m_music.get(), loop ? -1 : 1) != 0)
    {
        log::warn(kTag, "cannot play music " + path + ": " + Mix_GetError());
        stopMusic();
        return false;
    }
    return true;
}

// The order matters: halt, free the music object, then drop the bytes it reads from.
void MixerAudioBackend::stopMusic()
{
    Mix_HaltMusic();
    m_music.reset();
    m_musicBytes.clear();
}

void MixerAudioBackend::pauseMusic()
{
    Mix_PauseMusic();
}

void MixerAudioBackend::resumeMusic()
{
    Mix_ResumeMusic();
}

void MixerAudioBackend::setMusicVolume(float volume)
{
    Mix_VolumeMusic(mixerVolume(volume));
}

bool MixerAudioBackend::isMusicSounding() const
{
    return m_music != nullptr && Mix_PlayingMusic() != 0;
}

Mix_Chunk* MixerAudioBackend::chunkFor(const std::string& path)
{
    if (const auto found = m_chunks.find(path); found != m_chunks.end())
        return found->second.get();
    // A local buffer is enough here, since the chunk is fully decoded before this function
    // returns, unlike streamed music.
    const Bytes bytes = FileUtils::getInstance().getDataFromFile(path);
    ChunkPtr chunk;
    if (!bytes.empty())
        chunk.reset(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    if (!chunk)
        log::warn(kTag, "cannot decode " + path + (bytes.empty() ? std::string() : std::string(": ") + Mix_GetError()));
    // A null chunk is stored as well, so later requests for a bad path fail without reading the
    // file again. The map keeps ownership of the returned pointer.
    return m_chunks.emplace(path, std::move(chunk)).first->second.get();
}

int MixerAudioBackend::channelOf(unsigned id) const
{
    // Id 0 would otherwise match the first unused channel.
    if (id == 0)
        return -1;
    const auto found = std::find(m_effectOnChannel.begin(), m_effectOnChannel.end(), id);
    return found != m_effectOnChannel.end() ? static_cast<int>(found - m_effectOnChannel.begin()) : -1;
}

} // namespace engine
