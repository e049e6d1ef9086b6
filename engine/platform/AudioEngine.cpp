/*
 * Keeps the bookkeeping for effects and music and forwards the actual sounding to a backend. An
 * effect enters the map only once the backend has started it, so later calls with an id that never
 * started find nothing and do nothing. Whether a sound has run out is not signalled to this code:
 * it is asked of the backend when needed, and finished effects are dropped at the next playEffect.
 * Volumes are kept here, so they survive a change of backend.
 */
#include "platform/AudioEngine.h"

#include "base/Trace.h"
#include "platform/FileUtils.h"
#include "platform/SilentAudioBackend.h"

#include <algorithm>

namespace engine {

namespace {

// Returns early when nobody observes. The fields come by value so that the operation name can be
// appended after the caller's own.
void traceAudio(const char* op, trace::Fields fields = {})
{
    if (!trace::hasObserver())
        return;
    fields.emplace_back("op", op);
    trace::emit("audio", fields);
}

} // namespace

AudioEngine& AudioEngine::getInstance()
{
    static AudioEngine instance;
    return instance;
}

void AudioEngine::reset()
{
    AudioEngine& engine = getInstance();
    engine.m_lastId = 0;
    engine.m_effectsVolume = 1.0f;
    engine.m_musicVolume = 1.0f;
    // Comes after the volumes are restored, because setBackend passes m_musicVolume to the new
    // backend.
    engine.setBackend(nullptr);
}

// Starting with the silent backend keeps m_backend non-null, which the other methods rely on
// without checking.
AudioEngine::AudioEngine() : m_backend(std::make_unique<SilentAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend)
{
    // Must run before the swap: the running ids belong to the old backend, and the new one has
    // never seen them.
    haltAll();
    m_backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    // Only the music volume is handed over; the effects volume reaches a backend multiplied into
    // each effect's own volume.
    m_backend->setMusicVolume(m_musicVolume);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    // The id is taken before anything can fail, so failed plays use one up too.
    const unsigned id = nextId();
    pan = std::clamp(pan, -1.0f, 1.0f);
    gain = std::clamp(gain, 0.0f, 1.0f);
    traceAudio("playEffect",
               {{"file", file}, {"id", id}, {"loop", loop}, {"pitch", pitch}, {"pan", pan}, {"gain", gain}});
    forgetFinishedEffects();
    const std::string path = resolve(file);
    // The backend gets the product of both volumes: gain 0.5 at effects volume 0.4 plays at 0.2.
    // On failure the id is returned but not recorded.
    if (path.empty() || !m_backend->playEffect(id, path, loop, pitch, pan, gain * m_effectsVolume))
        return id;
    // Stores the unscaled gain, from which setEffectsVolume can compute the product again.
    m_effects.emplace(id, Effect{id, file, loop, false, gain});
    return id;
}

void AudioEngine::stopEffect(unsigned id)
{
    traceAudio("stopEffect", {{"id", id}});
    // The erase count tells whether the id was known; unknown ids never reach the backend.
    if (m_effects.erase(id) != 0)
        m_backend->stopEffect(id);
}

void AudioEngine::pauseEffect(unsigned id)
{
    traceAudio("pauseEffect", {{"id", id}});
    const auto found = m_effects.find(id);
    // The paused flag makes a repeated pause a no-op, so the backend sees one pause per resume.
    if (found == m_effects.end() || found->second.paused)
        return;
    found->second.paused = true;
    m_backend->pauseEffect(id);
}

void AudioEngine::resumeEffect(unsigned id)
{
    traceAudio("resumeEffect", {{"id", id}});
    const auto found = m_effects.find(id);
    if (found == m_effects.end() || !found->second.paused)
        return;
    found->second.paused = false;
    m_backend->resumeEffect(id);
}

void AudioEngine::stopAllEffects()
{
    traceAudio("stopAllEffects");
    for (const auto& [id, effect] : m_effects)
        m_backend->stopEffect(id);
    m_effects.clear();
}

void AudioEngine::pauseAllEffects()
{
    traceAudio("pauseAll");
    for (auto& [id, effect] : m_effects)
    {
        if (effect.paused)
            continue;
        effect.paused = true;
        m_backend->pauseEffect(id);
    }
}

void AudioEngine::resumeAllEffects()
{
    traceAudio("resumeAll");
    for (auto& [id, effect] : m_effects)
    {
        if (!effect.paused)
            continue;
        effect.paused = false;
        m_backend->resumeEffect(id);
    }
}

void AudioEngine::preloadEffect(const std::string& file)
{
    traceAudio("preload", {{"file", file}});
    const std::string path = resolve(file);
    if (!path.empty())
        m_backend->preloadEffect(path);
}

void AudioEngine::setEffectsVolume(float volume)
{
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    traceAudio("effectsVolume", {{"value", m_effectsVolume}});
    // Paused effects are updated too, so they resume at the new volume. With gain 0.5, a change
    // from 1 to 0.2 sends 0.1.
    for (const auto& [id, effect] : m_effects)
        m_backend->setEffectVolume(id, effect.gain * m_effectsVolume);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    traceAudio("playMusic", {{"file", file}, {"loop", loop}});
    // The old music ends before the new file is looked up, so a missing or unplayable file leaves
    // silence rather than the previous track.
    m_backend->stopMusic();
    m_musicState = MusicState::Stopped;
    m_musicFile.clear();
    m_musicLoop = false;
    const std::string path = resolve(file);
    if (path.empty() || !m_backend->playMusic(path, loop))
        return;
    // Applied again after the start, so the new track takes the stored volume.
    m_backend->setMusicVolume(m_musicVolume);
    m_musicState = MusicState::Playing;
    m_musicFile = file;
    m_musicLoop = loop;
}

void AudioEngine::stopBackgroundMusic()
{
    traceAudio("stopMusic");
    m_backend->stopMusic();
    m_musicState = MusicState::Stopped;
    m_musicFile.clear();
    m_musicLoop = false;
}

void AudioEngine::pauseBackgroundMusic()
{
    traceAudio("pauseMusic");
    // Asks the getter rather than the field, so music that has run out is not marked as paused.
    if (getBackgroundMusicState() != MusicState::Playing)
        return;
    m_backend->pauseMusic();
    m_musicState = MusicState::Paused;
}

void AudioEngine::resumeBackgroundMusic()
{
    traceAudio("resumeMusic");
    if (getBackgroundMusicState() != MusicState::Paused)
        return;
    m_backend->resumeMusic();
    m_musicState = MusicState::Playing;
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    traceAudio("musicVolume", {{"value", m_musicVolume}});
    m_backend->setMusicVolume(m_musicVolume);
}

std::vector<AudioEngine::Effect> AudioEngine::getActiveEffects() const
{
    std::vector<Effect> active;
    // The map is ordered by id and ids count upwards, which gives oldest first.
    for (const auto& [id, effect] : m_effects)
    {
        // Effects that ran out may still be in the map until the next playEffect, so they are
        // filtered here.
        if (isActive(effect))
            active.push_back(effect);
    }
    return active;
}

bool AudioEngine::isEffectPlaying(unsigned id) const
{
    const auto found = m_effects.find(id);
    return found != m_effects.end() && !found->second.paused && isActive(found->second);
}

AudioEngine::MusicState AudioEngine::getBackgroundMusicState() const
{
    // The field can still say Playing or Paused after the track ran out; the backend's answer
    // overrides it, and the field itself stays unchanged.
    if (m_musicState != MusicState::Stopped && !m_backend->isMusicSounding())
        return MusicState::Stopped;
    return m_musicState;
}

std::string AudioEngine::getBackgroundMusicFile() const
{
    return getBackgroundMusicState() != MusicState::Stopped ? m_musicFile : std::string();
}

unsigned AudioEngine::nextId()
{
    ++m_lastId;
    // Unsigned overflow wraps to 0, which is not a valid id, so counting continues at 1.
    if (m_lastId == 0)
        m_lastId = 1;
    return m_lastId;
}

std::string AudioEngine::resolve(const std::string& file) const
{
    // An empty name is answered here, since FileUtils would log it as missing.
    return file.empty() ? std::string() : FileUtils::getInstance().fullPathForFilename(file);
}

void AudioEngine::forgetFinishedEffects()
{
    for (auto it = m_effects.begin(); it != m_effects.end();)
    {
        if (isActive(it->second))
        {
            ++it;
            continue;
        }
        m_backend->stopEffect(it->first);
        // erase returns the next iterator; incrementing the erased one would be undefined.
        it = m_effects.erase(it);
    }
}

bool AudioEngine::isActive(const Effect& effect) const
{
    return m_backend->isEffectSounding(effect.id);
}

void AudioEngine::haltAll()
{
    // Calls the backend directly instead of the public stop methods, which would trace.
    for (const auto& [id, effect] : m_effects)
        m_backend->stopEffect(id);
    m_effects.clear();
    m_backend->stopMusic();
    m_musicState = MusicState::Stopped;
    m_musicFile.clear();
    m_musicLoop = false;
}

} // namespace engine
