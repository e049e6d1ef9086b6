/*
 * Checks what the pet plays on its own when an idle turn comes up: a reaction to a need, a
 * dress-up pose, the toilet dance or a plain idle. A test sets the global flags, looks for a
 * random seed whose draws lead to the wanted branch, starts the turn with that seed and compares
 * the track, the played effects and the calls to the host. The lambdas must draw in the same order
 * and number as the pet does, or the seed found belongs to another branch. Timings are counted in
 * frames at 60 per second.
 */
#include "PetFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using pettest::isEven;
using pettest::PetTest;
using pettest::seedWhere;

namespace {

using Names = std::vector<std::string>;

// For hungry, sleepy and tired, 1 is a need, while 0 and 2 both count as none.
struct Flags
{
    bool dressUp = false;
    int toilet = 0;
    int hungry = 0;
    int sleepy = 0;
    int tired = 0;
};

// Writes all five globals each time, so a flag left out of the braces goes back to its default
// instead of keeping the previous row's value.
void setFlags(const Flags& flags)
{
    isDressupView = flags.dressUp;
    isWantToilet = flags.toilet;
    isHungry = flags.hungry;
    isSleepy = flags.sleepy;
    isTired = flags.tired;
}

/// One sound action of a chain: its file and how long it lasts.
struct SoundStep
{
    std::string file;
    std::string lastsAs; // the animation whose duration it takes
};

constexpr int kFramesPerSecond = 60;

int framesFor(float seconds)
{
    // Rounds to the nearest frame instead of cutting off: 0.99 s is 59.4 frames and gives 59,
    // 0.995 s is 59.7 and gives 60.
    return static_cast<int>(std::lround(seconds * kFramesPerSecond));
}

} // namespace

TEST_F(PetTest, NeedReactionsPlayTheirAnimationsWithTheirSoundsAndPauseListening)
{
    struct Row
    {
        std::string name;
        Flags flags;
        std::function<bool(engine::Random&)> draws;
        Names queued;
        std::vector<SoundStep> sounds;
    };
    // The draws follow the order of the pet's choices. Because && stops early, the second number
    // is drawn only when the first one already chose a pose. Row three shows that dress-up comes
    // before hunger and sleep, and the last row that a need of 2 does not turn "sleepy" into
    // "hungry and sleepy".
    const std::vector<Row> rows = {
        {"dress-up pose one",
         {.dressUp = true},
         [](engine::Random& r) { return r.next() % 5 == 0 && isEven(r.next()); },
         {"Dress_Up_1"},
         {{"Dress2.mp3", "Dress_Up_1"}}},
        {"dress-up pose two",
         {.dressUp = true},
         [](engine::Random& r) { return r.next() % 5 == 0 && !isEven(r.next()); },
         {"Dress_Up_2"},
         {{"Dress1.mp3", "Dress_Up_2"}}},
        {"dress-up pose despite needs",
         {.dressUp = true, .hungry = 1, .sleepy = 1},
         [](engine::Random& r) { return r.next() % 5 == 0 && isEven(r.next()); },
         {"Dress_Up_1"},
         {{"Dress2.mp3", "Dress_Up_1"}}},
        {"hungry and sleepy",
         {.hungry = 1, .sleepy = 1},
         [](engine::Random& r) { return isEven(r.next()); },
         {"Hungry_Sleepy", "Yawn"},
         {{"Hungry_Sleepy.mp3", "Hungry_Sleepy"}, {"Yawn.mp3", "Yawn"}}},
        {"hungry",
         {.hungry = 1, .tired = 1},
         [](engine::Random& r) { return (r.next() & 3u) == 0; },
         {"Hungry"},
         {{"Hungry.mp3", "Hungry"}}},
        {"sleepy: the idle's sound, as long as the idle",
         {.hungry = 2, .sleepy = 1},
         [](engine::Random& r) { return isEven(r.next()); },
         {"Yawn", "Sleepy"},
         {{"Yawn.mp3", "Yawn"}, {"Idle.mp3", "Idle"}}},
    };
    runPet();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        setFlags(row.flags);
        harness.clearRecords();
        // The records are cleared just before this, so the checks below see only what this turn
        // causes.
        idleWith(seedWhere(row.draws));
        EXPECT_EQ(track(0), row.queued);
        EXPECT_EQ(harness.hostMethods(), Names{"stopListnening"});

        // Each sound starts with its step and stops when its animation's time is over.
        harness.frames(1);
        for (const SoundStep& sound : row.sounds)
        {
            const unsigned id = effectId(sound.file);
            ASSERT_NE(id, 0u) << sound.file;
            // Brackets the stop within two frames: a sound of 1 s still plays after 58 frames and
            // is stopped after 60. Both waits add up to the full length, which puts the loop at
            // the start of the next sound. Listening must stay off through the whole chain, not
            // just its first sound.
            harness.frames(framesFor(duration(sound.lastsAs)) - 2);
            EXPECT_FALSE(wasStopped(id));
            EXPECT_EQ(hostCalls("startListening"), 0);
            harness.frames(2);
            EXPECT_TRUE(wasStopped(id));
        }
        // Then the next idle turn, and the host listens again.
        EXPECT_EQ(hostCalls("startListening"), 1);
        Names expected;
        for (const SoundStep& sound : row.sounds)
            expected.push_back(sound.file);
        // An exact match: the sound of the idle turn that follows must not have started in this
        // frame yet.
        EXPECT_EQ(harness.playedEffects(), expected);
        // The flags are globals, so they are cleared before the next row.
        setFlags({});
    }
}

TEST_F(PetTest, IdleTurnsComeBackToBackWithTheirOwnSoundsAndLeaveListeningAlone)
{
    struct Row
    {
        std::string name;
        Flags flags;
        Names list;
    };
    const std::vector<Row> rows = {
        {"no need", {}, {"Idle", "Idle_EB"}},
        {"needs of 2 count as none", {.hungry = 2, .sleepy = 2, .tired = 2}, {"Idle", "Idle_EB"}},
        {"tired", {.tired = 1}, {"Sleepy", "Sleepy_EB"}},
        {"hungry, the other three in four", {.hungry = 1}, {"Sleepy", "Sleepy_EB"}},
        {"sleepy, the other half", {.sleepy = 1}, {"Sleepy", "Sleepy_EB"}},
        {"hungry and sleepy, the other half", {.hungry = 1, .sleepy = 1}, {"Sleepy", "Sleepy_EB"}},
    };
    constexpr int kTurns = 6;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        runPet();
        setFlags(row.flags);
        // Only a hunger or sleep of exactly 1 costs a draw for the reaction. Being tired changes
        // the idle's names but draws nothing extra.
        const bool needReaction = row.flags.hungry == 1 || row.flags.sleepy == 1;
        // Draws that keep every turn an idle turn, and the names they pick.
        Names expected;
        const std::uint32_t seed = seedWhere([&](engine::Random& r) {
            // The search may call this for several seeds, so names gathered for a rejected seed
            // are dropped first.
            expected.clear();
            for (int turn = 0; turn < kTurns; ++turn)
            {
                if (needReaction)
                {
                    const std::uint32_t choice = r.next();
                    // Hunger alone reacts when the two low bits are 0, one draw in four: 8 reacts,
                    // 6 does not. With sleepiness, alone or added to hunger, an even draw is
                    // enough, one in two.
                    const bool reacts =
                        row.flags.hungry == 1 && row.flags.sleepy != 1 ? (choice & 3u) == 0 : isEven(choice);
                    if (reacts)
                        return false;
                }
                // Remainders 0 and 2 pick the first name, 1 and 3 the second: a draw of 7 gives 3,
                // then 1, so the "_EB" name.
                expected.push_back(row.list[r.next() % 4 % 2]);
            }
            return true;
        });
        harness.clearRecords();
        idleWith(seed);
        // Only the first turn is on the track; later turns are chosen one at a time when the one
        // before has ended.
        EXPECT_EQ(track(0), Names{expected.front()});
        Names sounds;
        for (const std::string& name : expected)
        {
            sounds.push_back(name + ".mp3");
            harness.frames(framesFor(duration(name)));
        }
        harness.frames(1);
        Names played = harness.playedEffects();
        // After the last turn a seventh may already have started its sound, so anything past the
        // six is cut. The minimum keeps a list that is too short as it is, and the comparison then
        // fails.
        played.resize(std::min(played.size(), sounds.size()));
        EXPECT_EQ(played, sounds);
        EXPECT_TRUE(harness.hostMethods().empty());
    }
}

TEST_F(PetTest, DressUpIdleTurnQueuesBehindWhatThePetPlays)
{
    runPet();
    const std::string playing = current();
    isDressupView = true;
    harness.clearRecords();
    Names expected;
    // A first draw not divisible by 5 means no pose. The second picks the idle, and the expected
    // track is noted only for a seed that is accepted.
    idleWith(seedWhere([&](engine::Random& r) {
        if (r.next() % 5 == 0)
            return false;
        expected = {playing, r.next() % 2 == 0 ? "Idle" : "Idle_EB"};
        return true;
    }));
    EXPECT_EQ(track(0), expected);
    EXPECT_TRUE(harness.hostMethods().empty());
    harness.frames(1);
    // The idle's sound does not wait for its animation, which is still queued behind the one
    // playing.
    EXPECT_EQ(harness.playedEffects(), Names{expected.back() + ".mp3"});
}

TEST_F(PetTest, ToiletDanceQueuesTwoHundredAndOneStepsWithTheRoomsSounds)
{
    struct Row
    {
        bool bedroom;
        Names sounds; // for Toilet1, Toilet2_1, Toilet2_2
    };
    // In the bedroom the numbers in the file names run one ahead of the animations: Toilet1 plays
    // "Toilet2_1 New.mp3" and Toilet2_2 plays "Toilet2_3 New.mp3".
    const std::vector<Row> rows = {
        {false, {"Toilet1.mp3", "Toilet2_1.mp3", "Toilet2_2.mp3"}},
        {true, {"Toilet2_1 New.mp3", "Toilet2_2 New.mp3", "Toilet2_3 New.mp3"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.bedroom ? "bedroom" : "elsewhere");
        runPet();
        isSleepingView = row.bedroom;
        isWantToilet = 1;
        isHungry = 1; // the dance comes first
        constexpr std::uint32_t kSeed = 7;
        // Repeats the pet's draws with the same seed: the first sets isPotty, the next 200 each
        // pick a step. Leaving out the first would shift every step by one.
        engine::Random draws;
        draws.seed(kSeed);
        const bool potty = isEven(draws.next());
        Names expected = {"Toilet1"};
        for (int step = 0; step < 200; ++step)
            expected.push_back(isEven(draws.next()) ? "Toilet2_1" : "Toilet2_2");
        harness.clearRecords();
        idleWith(kSeed);
        EXPECT_EQ(isPotty, potty);
        EXPECT_EQ(track(0), expected);
        EXPECT_EQ(harness.hostMethods(), Names{"stopListnening"});

        auto soundOf = [&row](const std::string& animation) {
            return animation == "Toilet1" ? row.sounds[0] : animation == "Toilet2_1" ? row.sounds[1] : row.sounds[2];
        };
        harness.frames(1);
        // Long enough for the first two steps to pass, so the third sound has begun as well.
        harness.frames(framesFor(duration("Toilet1")) + framesFor(duration(expected[1])));
        EXPECT_EQ(harness.playedEffects(), (Names{soundOf(expected[0]), soundOf(expected[1]), soundOf(expected[2])}));
    }
}

TEST_F(PetTest, FriendsRoomReactionsEndWithoutAskingTheHostToListen)
{
    runPet();
    check_hart_view = 1;
    isHungry = 1;
    harness.clearRecords();
    idleWith(seedWhere([](engine::Random& r) { return (r.next() & 3u) == 0; }));
    EXPECT_EQ(current(), "Hungry");
    // One frame more than an ordinary reaction needs before it calls startListening, so the
    // missing call is not just late.
    harness.frames(framesFor(duration("Hungry")) + 2);
    EXPECT_EQ(harness.hostMethods(), Names{"stopListnening"});
}
