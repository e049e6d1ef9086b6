/*
 * Drives the shared audio engine in two set-ups. Straight after reset() it tracks effects and
 * music with no scripted backend, so nothing ends until a test stops it. Other tests install a
 * backend whose state they also hold, which lets them end a sound or read a volume behind the
 * engine's back. The fixture supplies a folder of files first, because file names are resolved
 * through the search paths before a sound can start. Results are read back as ids, the active
 * list, the music state, log lines and traced events.
 */
#include "platform/AudioEngine.h"

#include "platform/FileUtils.h"

#include "LogCapture.h"
#include "TempFolder.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace engine;
using testsupport::LogCapture;
using testsupport::TempFolder;
using testsupport::TraceCapture;

namespace {

/// A backend whose sounds end when the test says so, and which records the volumes it was given.
class ScriptedBackend : public AudioBackend
{
public:
    // The test and the backend both hold this state: the backend writes what the engine asked for,
    // and the test edits it to imitate events the engine did not cause.
    struct State
    {
        // Ids that count as audible now. Erasing one from a test imitates an effect reaching its
        // end.
        std::set<unsigned> sounding;
        // Entries stay after an effect stops, so the last volume given to an id can still be read.
        std::map<unsigned, float> volumes;
        bool musicSounding = false;
        // Starts below the 0 to 1 volume range, so a volume the engine really passed on cannot be
        // mistaken for the initial value.
        float musicVolume = -1.0f;
        // Holds full resolved paths, not the short names tests pass to the engine, because the
        // backend is handed the resolved path.
        std::set<std::string> undecodable;
    };

    explicit ScriptedBackend(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    bool preloadEffect(const std::string& path) override { return m_state->undecodable.count(path) == 0; }
    // Loop, pitch and pan are ignored: a looped and an unlooped effect both sound until stopped or
    // erased from the state.
    bool playEffect(unsigned id, const std::string& path, bool, float, float, float volume) override
    {
        // Refusing before anything is recorded leaves a failed id with neither a sounding entry
        // nor a volume.
        if (m_state->undecodable.count(path) != 0)
            return false;
        m_state->sounding.insert(id);
        m_state->volumes[id] = volume;
        return true;
    }
    void stopEffect(unsigned id) override { m_state->sounding.erase(id); }
    // Pausing leaves the id in the sounding set, so a paused effect does not look like one that
    // has ended.
    void pauseEffect(unsigned) override {}
    void resumeEffect(unsigned) override {}
    void setEffectVolume(unsigned id, float volume) override { m_state->volumes[id] = volume; }
    bool isEffectSounding(unsigned id) const override { return m_state->sounding.count(id) != 0; }
    bool playMusic(const std::string& path, bool) override
    {
        // A refused file also clears the flag, so a failed start leaves no earlier music marked as
        // sounding.
        m_state->musicSounding = m_state->undecodable.count(path) == 0;
        return m_state->musicSounding;
    }
    void stopMusic() override { m_state->musicSounding = false; }
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float volume) override { m_state->musicVolume = volume; }
    bool isMusicSounding() const override { return m_state->musicSounding; }

private:
    std::shared_ptr<State> m_state; // shared so it outlives the test body while the engine holds it
};

// Gives each test three resolvable files and an engine without leftovers; the engine and the
// resolver are process-wide, so state would otherwise leak between tests.
class AudioEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The resolver is reset before the search path is set, since a later reset would discard
        // that path.
        FileUtils::reset();
        // The content is only a placeholder, not playable sound. The files need to exist so that
        // their names resolve; the scripted backend decides by path what can be decoded.
        assets.write("click.mp3", "RIFF");
        assets.write("Happy.mp3", "RIFF");
        assets.write("music.mp3", "RIFF");
        FileUtils::getInstance().setSearchPaths({assets.path()});
        AudioEngine::reset();
    }

    // Runs before the members are destroyed, so the temporary folder still exists while the engine
    // lets go of its sounds.
    void TearDown() override
    {
        AudioEngine::reset();
        FileUtils::reset();
    }

    // Keeps the order of the active list, which the tests expect to be the order of play.
    std::vector<unsigned> activeIds() const
    {
        std::vector<unsigned> ids;
        for (const AudioEngine::Effect& effect : audio.getActiveEffects())
            ids.push_back(effect.id);
        return ids;
    }

    TempFolder assets;
    // Bound before SetUp runs, so the tests depend on reset() clearing the instance in place
    // rather than replacing it.
    AudioEngine& audio = AudioEngine::getInstance();
};

} // namespace

TEST_F(AudioEngineTest, EveryPlayReturnsANewNonZeroIdEvenWhenNothingCanPlay)
{
    LogCapture log;
    // Braced initialisers are evaluated left to right, so the ids match the order written:
    // playable, empty, missing, missing, playable.
    const unsigned ids[] = {audio.playEffect("click.mp3"), audio.playEffect(""), audio.playEffect("missing.mp3"),
                            audio.playEffect("missing.mp3"), audio.playEffect("click.mp3")};
    const std::set<unsigned> distinct(std::begin(ids), std::end(ids));
    EXPECT_EQ(distinct.size(), std::size(ids));
    EXPECT_EQ(distinct.count(0u), 0u);

    EXPECT_TRUE(audio.isEffectPlaying(ids[0]));
    EXPECT_FALSE(audio.isEffectPlaying(ids[1])) << "the empty name is silent";
    EXPECT_FALSE(audio.isEffectPlaying(ids[2])) << "a missing file plays nothing";
    // Only the first and last plays stay active; the three between them used up ids without
    // entering the list.
    EXPECT_EQ(activeIds(), (std::vector<unsigned>{ids[0], ids[4]}));
    EXPECT_EQ(log.count("missing.mp3"), 1);
    // Two plays of the missing name give one line in total, which also shows that the empty name
    // logs nothing.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(AudioEngineTest, SilentEffectsPlayUntilStoppedAndKeepTheirState)
{
    // Not looped, yet it stays active for the whole test because no backend reports that it has
    // ended.
    const unsigned once = audio.playEffect("click.mp3");
    // The arguments after the name are loop, pitch, pan and gain, so 0.4 is the gain checked
    // below.
    const unsigned looped = audio.playEffect("Happy.mp3", true, 1.2f, -0.5f, 0.4f);
    ASSERT_EQ(audio.getActiveEffects().size(), 2u);
    const AudioEngine::Effect effect = audio.getActiveEffects()[1];
    EXPECT_EQ(effect.id, looped);
    EXPECT_EQ(effect.file, "Happy.mp3");
    EXPECT_TRUE(effect.loop);
    EXPECT_FLOAT_EQ(effect.gain, 0.4f);
    EXPECT_FALSE(audio.getActiveEffects()[0].loop);

    audio.pauseEffect(once);
    // A paused effect is not playing but keeps its place in the active list, with its paused flag
    // set.
    EXPECT_FALSE(audio.isEffectPlaying(once));
    EXPECT_TRUE(audio.getActiveEffects()[0].paused);
    audio.pauseAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(looped));
    audio.resumeAllEffects();
    EXPECT_TRUE(audio.isEffectPlaying(once)) << "resume all also resumes one paused alone";
    EXPECT_TRUE(audio.isEffectPlaying(looped));

    audio.stopEffect(once);
    // Stopping the same id twice, or one that was never handed out, must leave the other effects
    // alone.
    audio.stopEffect(once);
    audio.stopEffect(12345);
    EXPECT_EQ(activeIds(), std::vector<unsigned>{looped});
    audio.stopAllEffects();
    EXPECT_TRUE(audio.getActiveEffects().empty());
}

TEST_F(AudioEngineTest, EffectsThatEndByThemselvesLeaveTheActiveList)
{
    auto state = std::make_shared<ScriptedBackend::State>();
    audio.setBackend(std::make_unique<ScriptedBackend>(state));
    const unsigned first = audio.playEffect("click.mp3");
    const unsigned second = audio.playEffect("Happy.mp3");
    // The engine gets no notice of this. It has to ask the backend whether the id still sounds
    // when it is next queried.
    state->sounding.erase(first);
    EXPECT_FALSE(audio.isEffectPlaying(first));
    EXPECT_EQ(activeIds(), std::vector<unsigned>{second});
}

TEST_F(AudioEngineTest, AnUndecodableFileStillReturnsAnId)
{
    auto state = std::make_shared<ScriptedBackend::State>();
    // Uses the full path, since that is what the backend compares against.
    state->undecodable.insert(assets.file("click.mp3"));
    audio.setBackend(std::make_unique<ScriptedBackend>(state));
    const unsigned id = audio.playEffect("click.mp3");
    EXPECT_NE(id, 0u);
    EXPECT_FALSE(audio.isEffectPlaying(id));
    // Music the backend refuses must not be remembered either, so the file name reads back empty.
    audio.playBackgroundMusic("click.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicFile(), "");
}

TEST_F(AudioEngineTest, EffectVolumesAreTheGainTimesTheEffectsVolume)
{
    auto state = std::make_shared<ScriptedBackend::State>();
    audio.setBackend(std::make_unique<ScriptedBackend>(state));
    const unsigned id = audio.playEffect("click.mp3", false, 1.0f, 0.0f, 0.5f);
    // With the effects volume at its starting value of 1, the gain of 0.5 reaches the backend as
    // 0.5 × 1 = 0.5.
    EXPECT_FLOAT_EQ(state->volumes[id], 0.5f);
    audio.setEffectsVolume(0.0f);
    EXPECT_FLOAT_EQ(state->volumes[id], 0.0f);
    // Clamped to 1, so the running effect returns to 0.5 × 1 = 0.5 rather than 0.5 × 3 = 1.5. This
    // also shows that its own gain survived the spell at volume 0.
    audio.setEffectsVolume(3.0f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(state->volumes[id], 0.5f);
    audio.setEffectsVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);
    // The volume, clamped from -1 to 0, applies to effects started later too: 2.0 × 0 = 0.
    const unsigned later = audio.playEffect("click.mp3", false, 1.0f, 0.0f, 2.0f);
    EXPECT_FLOAT_EQ(state->volumes[later], 0.0f);
}

TEST_F(AudioEngineTest, MusicFollowsPlayPauseResumeStop)
{
    EXPECT_EQ(audio.getBackgroundMusicState(), AudioEngine::MusicState::Stopped);
    audio.playBackgroundMusic("music.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicFile(), "music.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicLooping());

    audio.setBackgroundMusicVolume(0.0f);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "silent music still plays";
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicState(), AudioEngine::MusicState::Paused);
    // Pausing keeps the file name; only stopping or running out clears it.
    EXPECT_EQ(audio.getBackgroundMusicFile(), "music.mp3");
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    // Starting new music needs no stop first: the file and the loop flag are both replaced.
    audio.playBackgroundMusic("Happy.mp3", false);
    EXPECT_EQ(audio.getBackgroundMusicFile(), "Happy.mp3");
    EXPECT_FALSE(audio.isBackgroundMusicLooping());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicFile(), "");
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "resume does not restart stopped music";

    audio.playBackgroundMusic("missing.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, MusicThatRunsOutIsNoLongerPlaying)
{
    auto state = std::make_shared<ScriptedBackend::State>();
    audio.setBackend(std::make_unique<ScriptedBackend>(state));
    // Set before any music plays, to show that the engine remembers the volume and hands it to the
    // backend when music starts.
    audio.setBackgroundMusicVolume(0.25f);
    audio.playBackgroundMusic("music.mp3", false);
    EXPECT_FLOAT_EQ(state->musicVolume, 0.25f);
    ASSERT_TRUE(audio.isBackgroundMusicPlaying());
    // Imitates an unlooped track reaching its end; the engine must notice on the next query and
    // forget the file.
    state->musicSounding = false;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicFile(), "");
}

TEST_F(AudioEngineTest, ReplacingTheBackendStopsWhatPlayed)
{
    auto state = std::make_shared<ScriptedBackend::State>();
    audio.setBackend(std::make_unique<ScriptedBackend>(state));
    audio.playEffect("click.mp3", true);
    audio.playBackgroundMusic("music.mp3", true);
    // The old backend must be told to stop before it is dropped. Its state empties only through
    // the stop calls, and the test's own pointer keeps that state readable afterwards.
    audio.setBackend(nullptr);
    EXPECT_TRUE(state->sounding.empty());
    EXPECT_FALSE(state->musicSounding);
    EXPECT_TRUE(audio.getActiveEffects().empty());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, EveryCallIsTraced)
{
    // Starts before the first play so that the play event is captured too.
    TraceCapture trace;
    const unsigned id = audio.playEffect("click.mp3", true, 1.0f, 0.0f, 0.5f);
    // The calls are only stored here and run in the loop below, so the trace still holds just the
    // play event when it is checked. The order matters: the id is stopped first, so pausing and
    // resuming it must be traced even though it no longer plays. The fractions used, such as 0.5,
    // are exact in both float and double, which lets the numbers compare equal.
    const std::vector<std::pair<std::function<void()>, nlohmann::json>> cases = {
        {[&] { audio.stopEffect(id); }, {{"op", "stopEffect"}, {"id", id}}},
        {[&] { audio.pauseEffect(id); }, {{"op", "pauseEffect"}, {"id", id}}},
        {[&] { audio.resumeEffect(id); }, {{"op", "resumeEffect"}, {"id", id}}},
        {[&] { audio.stopAllEffects(); }, {{"op", "stopAllEffects"}}},
        {[&] { audio.pauseAllEffects(); }, {{"op", "pauseAll"}}},
        {[&] { audio.resumeAllEffects(); }, {{"op", "resumeAll"}}},
        {[&] { audio.setEffectsVolume(0.5f); }, {{"op", "effectsVolume"}, {"value", 0.5}}},
        {[&] { audio.preloadEffect("click.mp3"); }, {{"op", "preload"}, {"file", "click.mp3"}}},
        {[&] { audio.playBackgroundMusic("music.mp3", true); },
         {{"op", "playMusic"}, {"file", "music.mp3"}, {"loop", true}}},
        {[&] { audio.pauseBackgroundMusic(); }, {{"op", "pauseMusic"}}},
        {[&] { audio.resumeBackgroundMusic(); }, {{"op", "resumeMusic"}}},
        {[&] { audio.setBackgroundMusicVolume(0.0f); }, {{"op", "musicVolume"}, {"value", 0.0}}},
        {[&] { audio.stopBackgroundMusic(); }, {{"op", "stopMusic"}}},
    };
    ASSERT_EQ(trace.events().size(), 1u);
    EXPECT_EQ(trace.events()[0], (nlohmann::json{{"kind", "audio"},
                                                 {"op", "playEffect"},
                                                 {"file", "click.mp3"},
                                                 {"id", id},
                                                 {"loop", true},
                                                 {"pitch", 1.0},
                                                 {"pan", 0.0},
                                                 {"gain", 0.5}}));
    for (const auto& [call, expected] : cases)
    {
        // Clearing first means the size check proves that this one call produced exactly one
        // event.
        trace.clear();
        call();
        nlohmann::json event = expected;
        // The table leaves out the kind because it is the same for all the audio events.
        event["kind"] = "audio";
        ASSERT_EQ(trace.events().size(), 1u) << expected.dump();
        EXPECT_EQ(trace.events()[0], event);
    }
}
