/*
 * Runs the audio engine on the real mixer backend, with short sounds generated in memory and
 * written to a temporary folder. SetUp points the file resolver at that folder and then gives the
 * engine a mixer; the tests drive only the engine and ask it what is playing. Where no audio
 * device can be opened the tests are skipped. One of the files holds no sound at all, to show how
 * playback fails.
 */
#include "platform/MixerAudioBackend.h"

#include "platform/AudioEngine.h"
#include "platform/FileUtils.h"

#include "LogCapture.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <thread>

using namespace engine;
using testsupport::LogCapture;
using testsupport::TempFolder;

namespace {

// A 16-bit mono tone as a WAV file, the way the placeholder sounds are made.
std::string toneWav(int milliseconds)
{
    // At 100 ms this gives 22050 * 100 / 1000 = 2205 samples, or 4410 bytes of sound. The product
    // is computed in 32 bits, so durations above 194783 ms would wrap around.
    constexpr std::uint32_t kRate = 22050;
    const std::uint32_t samples = kRate * static_cast<std::uint32_t>(milliseconds) / 1000;
    std::string wav;
    // Appends the lowest bytes of the value, least significant first, as WAV requires: 4446 in 4
    // bytes becomes 5E 11 00 00.
    auto put = [&wav](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wav.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    wav += "RIFF";
    // The RIFF size counts what follows this field: 36 bytes of remaining header plus 2 bytes per
    // sample, so 4446 for 100 ms.
    put(36 + samples * 2, 4);
    wav += "WAVEfmt ";
    // The format block is 16 bytes long: plain PCM, one channel, the sample rate, the bytes per
    // second (44100), 2 bytes per frame and 16 bits per sample. These must agree with each other
    // and with the sample width written below.
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    wav += "data";
    put(samples * 2, 4);
    // The sine goes through a signed 16-bit value first, because converting a negative
    // floating-point number straight to an unsigned type is undefined.
    for (std::uint32_t i = 0; i < samples; ++i)
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))), 2);
    return wav;
}

class MixerAudioBackendTest : public ::testing::Test
{
protected:
    // The last argument of setenv is 0, so a driver already chosen in the environment is kept;
    // otherwise SDL's dummy driver lets the tests run without sound hardware. It has to be set
    // before the mixer is created.
    void SetUp() override
    {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        FileUtils::reset();
        // WAV data under .mp3 names: the decoder has to go by the contents, not the extension.
        assets.write("Happy.mp3", toneWav(100));
        assets.write("long.mp3", toneWav(3000));
        assets.write("noise.mp3", "this is not a sound");
        FileUtils::getInstance().setSearchPaths({assets.path()});
        AudioEngine::reset();
        // A null result means there is no device. GTEST_SKIP then leaves SetUp and the test body
        // does not run, though TearDown still does.
        std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::create();
        if (!mixer)
            GTEST_SKIP() << "no audio device";
        audio.setBackend(std::move(mixer));
    }

    void TearDown() override
    {
        // The engine is reset before the resolver, and the temporary folder goes last, with the
        // fixture, so the sound files outlive whatever was playing them.
        AudioEngine::reset();
        FileUtils::reset();
    }

    TempFolder assets;
    AudioEngine& audio = AudioEngine::getInstance();
};

} // namespace

TEST_F(MixerAudioBackendTest, PlaysWavDataUnderAnMp3Name)
{
    // This sound lasts 100 ms and is looped so that it cannot end during the checks; the other one
    // lasts 3 seconds and needs no loop.
    const unsigned looped = audio.playEffect("Happy.mp3", true, 1.0f, -1.0f, 0.5f);
    const unsigned other = audio.playEffect("long.mp3", false, 1.0f, 0.7f);
    EXPECT_TRUE(audio.isEffectPlaying(looped));
    EXPECT_TRUE(audio.isEffectPlaying(other));
    audio.pauseAllEffects();
    // Paused effects still count as active.
    EXPECT_EQ(audio.getActiveEffects().size(), 2u);
    audio.resumeAllEffects();
    audio.stopEffect(looped);
    EXPECT_FALSE(audio.isEffectPlaying(looped));
    EXPECT_TRUE(audio.isEffectPlaying(other));
}

TEST_F(MixerAudioBackendTest, AShortEffectEndsByItself)
{
    const unsigned id = audio.playEffect("Happy.mp3");
    // Polling ends as soon as the effect does, and the five-second limit turns an effect that
    // never ends into a failure instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (audio.isEffectPlaying(id) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(audio.isEffectPlaying(id));
    EXPECT_TRUE(audio.getActiveEffects().empty());
}

TEST_F(MixerAudioBackendTest, AnUndecodableFileIsLoggedOnceAndStillGetsAnId)
{
    LogCapture log;
    const unsigned first = audio.playEffect("noise.mp3");
    const unsigned second = audio.playEffect("noise.mp3");
    // A failed effect still gets its own non-zero id, so an id does not prove that a sound
    // started; isEffectPlaying has to be asked.
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);
    EXPECT_FALSE(audio.isEffectPlaying(first));
    EXPECT_EQ(log.count("noise.mp3"), 1);
}

TEST_F(MixerAudioBackendTest, PlaysAndPausesMusic)
{
    audio.playBackgroundMusic("long.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_EQ(audio.getBackgroundMusicState(), AudioEngine::MusicState::Paused);
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // Music that cannot be decoded still replaces the track that was playing, so nothing plays
    // afterwards.
    audio.playBackgroundMusic("noise.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}
