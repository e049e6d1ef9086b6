/*
 * Checks how the pet answers the four talk notices, which lie as stored flags until its next frame
 * reads and clears them. Start brings the listening pose, play the lip-sync and the end of
 * playback an idle, while the end of talking changes nothing visible. The fixture's answer()
 * stores notices, seeds the shared random source and runs one frame, and the tests then compare
 * the track with names drawn from the same seed. The last tests cover rooms where the pet does not
 * update, and the dirt that the same update shows.
 */
#include "PetFixture.h"
#include "actions/DelayTime.h"
#include "actions/Sequence.h"

#include <gtest/gtest.h>

#include <cmath>

using pettest::isEven;
using pettest::PetTest;

namespace {

using Names = std::vector<std::string>;

constexpr char kStart[] = "TalkingEventStartTalking";
constexpr char kEnd[] = "TalkingEventEndTalking";
constexpr char kPlay[] = "TalkingEventPlayTalking";
constexpr char kPlayEnded[] = "TalkingEventPlayEndedTalking";

/// The first animation, then 51 drawn from the seed: the even name for an even draw.
Names drawnPose(const std::string& first, const std::string& even, const std::string& odd, std::uint32_t seed)
{
    // A separate generator with the same seed repeats the pet's draws without using up numbers of
    // the shared one.
    engine::Random draws;
    draws.seed(seed);
    Names names = {first};
    for (int i = 0; i < 51; ++i)
        names.push_back(isEven(draws.next()) ? even : odd);
    return names;
}

bool isIdle(const std::string& animation)
{
    return animation == "Idle" || animation == "Idle_EB";
}

} // namespace

class PetTalkBackTest : public PetTest
{
protected:
    // The sound switch is turned on after the pet runs; with it off, playback takes the
    // head-shaking path instead of the lip-sync.
    void SetUp() override
    {
        runPet();
        music = 1;
    }
    /// The notices stored, then one frame with the random source seeded.
    void answer(std::initializer_list<const char*> notices, std::uint32_t seed = 3)
    {
        for (const char* notice : notices)
            EXPECT_TRUE(harness.notice(notice));
        // Seeded last, right before the frame, so that the pet's first draw in its answer is the
        // first number of this seed.
        engine::Random::getInstance().seed(seed);
        harness.frames(1);
    }
};

TEST_F(PetTalkBackTest, ListenSpeakAndBackToIdle)
{
    harness.clearRecords();
    answer({kStart}, 3);
    // A cleared flag shows that the notice was taken, not only seen.
    EXPECT_FALSE(harness.getBool(kStart));
    EXPECT_EQ(track(0), drawnPose("Hear1", "Hear2", "Hear2_EB", 3));
    EXPECT_EQ(audio("stopAllEffects").size(), 1u);

    // The end of talking is taken off the store, but the pet keeps its listening pose until
    // playback starts.
    answer({kEnd});
    EXPECT_FALSE(harness.getBool(kEnd));
    EXPECT_EQ(current(), "Hear1");

    answer({kPlay}, 4);
    EXPECT_FALSE(harness.getBool(kPlay));
    EXPECT_EQ(track(0), drawnPose("Hear3", "Lipsing", "Lipsing_EB", 4));
    // Still the one call from the start of listening: the lip-sync stops no effects itself.
    EXPECT_EQ(audio("stopAllEffects").size(), 1u);

    answer({kPlayEnded});
    EXPECT_FALSE(harness.getBool(kPlayEnded));
    EXPECT_TRUE(isIdle(current()));
    // The pet's talk-back asks the host nothing; the host listens on by itself.
    EXPECT_TRUE(harness.hostMethods().empty());
}

// Two equal notices before a frame set the same flag twice, so they give one answer and nothing is
// left for the five frames after it.
TEST_F(PetTalkBackTest, EachNoticeIsAnsweredOnceLikeAOneSlotMailbox)
{
    harness.clearRecords();
    EXPECT_TRUE(harness.notice(kStart));
    EXPECT_TRUE(harness.notice(kStart));
    EXPECT_TRUE(harness.getBool(kStart));
    harness.frames(1);
    EXPECT_EQ(audio("stopAllEffects").size(), 1u);
    harness.frames(5);
    EXPECT_EQ(audio("stopAllEffects").size(), 1u);
    EXPECT_EQ(current(), "Hear1");
}

TEST_F(PetTalkBackTest, StartAndPlaybackInOneFrameGiveTheLipSyncAtOnce)
{
    // Stored in reverse on purpose: the order of storing does not decide the order of answering.
    answer({kPlay, kStart}, 5);
    // Answered in their fixed order: listening, then at once the lip-sync.
    engine::Random draws;
    draws.seed(5);
    // Skips the 51 draws spent on the listening pose, which is replaced at once. The lip-sync
    // therefore uses draws 52 to 102 of the seed.
    for (int i = 0; i < 51; ++i)
        draws.next();
    Names expected = {"Hear3"};
    for (int i = 0; i < 51; ++i)
        expected.push_back(isEven(draws.next()) ? "Lipsing" : "Lipsing_EB");
    EXPECT_EQ(track(0), expected);
}

TEST_F(PetTalkBackTest, WithTheSoundSwitchOffThePetShakesItsHeadAndListensAgain)
{
    music = 0;
    harness.clearRecords();
    answer({kPlay});
    // The track is empty for the frame of the answer itself; the head-shake comes one frame later.
    EXPECT_EQ(current(), "");
    harness.frames(1);
    EXPECT_EQ(track(0), Names{"No_Food"});
    harness.frames(static_cast<int>(std::lround(duration("No_Food") * 60.0f)) + 1);
    EXPECT_TRUE(isIdle(current()));
    EXPECT_EQ(harness.hostMethods(), Names{"startListening"});
    EXPECT_TRUE(audio("stopAllEffects").empty());
}

TEST_F(PetTalkBackTest, InTheDarkBedroomTheEndOfPlaybackLeavesTheLipSyncPlaying)
{
    isSleepingView = true;
    // Going by how the tests use it, true goes with the dark bedroom, the reverse of what the name
    // suggests.
    isLightOn = true;
    answer({kPlay}, 6);
    // A delay of 5 s stands for a pending action. Finding none afterwards shows that the end of
    // playback stopped it early, though the animations go on.
    skeleton()->runAction(engine::Sequence::create(engine::DelayTime::create(5.0f)));
    answer({kPlayEnded});
    EXPECT_EQ(skeleton()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(current(), "Hear3");
    harness.seconds(3.0);
    EXPECT_TRUE(current() == "Lipsing" || current() == "Lipsing_EB");
}

TEST_F(PetTalkBackTest, NoticesWaitWhileTheDjOrFriendsRoomIsOpen)
{
    for (int* room : {&check_dj_view, &check_hart_view})
    {
        // An empty meter would show full dirt on the first update, so an alpha of 0 further down
        // proves that no update ran.
        harness.setFloat("View116", 0.0f);
        *room = 1;
        runPet();
        answer({kStart});
        harness.frames(3);
        EXPECT_TRUE(harness.getBool(kStart));
        EXPECT_NE(current(), "Hear1");
        // No dirt either: the update is off.
        EXPECT_EQ(slotAlpha("Dirt_Body"), 0.0f);

        // The next room's pet answers on its first frame.
        *room = 0;
        engine::Director::getInstance().replaceScene(game::BabyAnimation::createScene());
        harness.frames(1);
        // The scene change replaced the old pet, so the fixture's pointer must be set to the new
        // one before any helper uses it. The stored notice outlives the change.
        pet = harness.findFirst<game::BabyAnimation>();
        EXPECT_FALSE(harness.getBool(kStart));
        EXPECT_EQ(current(), "Hear1");
    }
}

TEST_F(PetTalkBackTest, DirtShowsWhatTheBathMeterLacks)
{
    // The alpha is 1 minus a hundredth of the meter: 40 gives 0.6, 75 gives 0.25.
    const std::vector<std::pair<float, float>> rows = {{100.0f, 0.0f}, {0.0f, 1.0f}, {40.0f, 0.6f}, {75.0f, 0.25f}};
    for (const auto& [meter, alpha] : rows)
    {
        SCOPED_TRACE(meter);
        harness.setFloat("View116", meter);
        harness.frames(1);
        for (const char* slot : {"Dirt_Body", "Dirt_Face", "Dirt_Hand1", "Dirt_Hand2"})
            EXPECT_NEAR(slotAlpha(slot), alpha, 1e-6) << slot;
    }
}
