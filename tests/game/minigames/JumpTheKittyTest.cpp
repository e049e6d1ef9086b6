/*
 * Drives the hopping game in process and checks its course, hops, falls, clocks, score and layers.
 * The pet stays at x 384 while the course moves left under it, by 200 for a short hop and 400 for
 * a long one. A hop lands when a stand was that far ahead. The helpers therefore read the live
 * stands and clocks by tag, and landingHop uses them to choose a press that lands. Tests that need
 * many hops raise Timer_Count first, so the play does not end halfway. The harness clock is moved
 * by hand, and the waits are chosen to fall before or after a given step of a hop or a recovery.
 */
#include "MiniGameFixtures.h"

#include "base/Random.h"
#include "base/RefPtr.h"
#include "minigames/arcade/Jump_the_kitty.h"
#include "render/Menu.h"
#include "render/MenuItemImage.h"
#include "skeleton/Animation.h"
#include "skeleton/TrackEntry.h"
#include "toolkit/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <random>

using namespace minigametest;
using game::Jump_the_kitty;
using game::ScoreBoard;
using testsupport::Harness;

namespace {

// Where the game puts nodes that are not in use, far outside the screen. The tests compare it
// exactly.
const engine::Vec2 kParked(100000.0f, 100000.0f);

/// The frame's navigation index 8 opens the game over the chooser.
Jump_the_kitty* openJump(Harness& harness)
{
    return openByChooserValue<Jump_the_kitty>(harness, 8);
}

// Opens the game with the help already closed, so that hops are accepted and the countdown runs.
Jump_the_kitty* openPastHelp(Harness& harness)
{
    return openPastHelpByChooserValue<Jump_the_kitty>(harness, 8);
}

void pressShort(Harness& harness)
{
    tapAt(harness, {130.0f, 15.0f});
}

void pressLong(Harness& harness)
{
    tapAt(harness, {643.0f, 15.0f});
}

// Takes the hop kinds of Hop_Kind: 2 is long, and any other value is pressed as short.
void press(Harness& harness, int kind)
{
    if (kind == 2)
        pressLong(harness);
    else
        pressShort(harness);
}

// Stands get rising tags. Those up to Stand_Tag_remove are gone and Stand_Tag is the next one to
// give, so the live ones lie strictly between. The result is in tag order, which is also the order
// along the course.
std::vector<engine::Node*> liveStands(const Jump_the_kitty* play)
{
    std::vector<engine::Node*> stands;
    for (int tag = play->Stand_Tag_remove + 1; tag < play->Stand_Tag; ++tag)
        if (engine::Node* stand = play->getChildByTag(tag))
            stands.push_back(stand);
    return stands;
}

// The same window over the clock tags, whose first is 50001. Taken clocks can still be in it, so
// callers that want a clock to collect must check that it is visible.
std::vector<engine::Node*> liveClocks(const Jump_the_kitty* play)
{
    std::vector<engine::Node*> clocks;
    for (int tag = play->Clock_Tag_remove + 1; tag < play->Clock_Tag; ++tag)
        if (engine::Node* clock = play->getChildByTag(tag))
            clocks.push_back(clock);
    return clocks;
}

// Allows half a unit of difference, because the positions are the sum of many small moves.
bool standAt(const Jump_the_kitty* play, float x)
{
    for (const engine::Node* stand : liveStands(play))
        if (std::abs(stand->getPositionX() - x) < 0.5f)
            return true;
    return false;
}

/// The hop that lands on the next stand ahead: 1 for a stand 200 ahead, else 2.
int landingHop(const Jump_the_kitty* play)
{
    // The pet is at 384, so 584 is one short hop ahead. The answer 2 is given without looking at
    // 784; it holds because the next stand is either 200 or 400 away.
    return standAt(play, 584.0f) ? 1 : 2;
}

/// The clock over the stand `ahead` design units ahead, if any.
engine::Node* clockAhead(const Jump_the_kitty* play, float ahead)
{
    // A collected clock is hidden and parked, so it is passed over here.
    for (engine::Node* clock : liveClocks(play))
        if (clock->isVisible() && std::abs(clock->getPositionX() - 384.0f - ahead) < 0.5f)
            return clock;
    return nullptr;
}

/// A hop that lands, and its landing.
void hopAndLand(Harness& harness, const Jump_the_kitty* play)
{
    press(harness, landingHop(play));
    // Long enough for either kind of hop to land and for the next press to be accepted.
    harness.seconds(0.45);
}

} // namespace

TEST(JumpTheKitty, NavigationIndexEightOpensTheWaterTheCourseTheCloudsAndTheHopButtons)
{
    Harness harness;
    Jump_the_kitty* play = openJump(harness);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->getBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(check_which_minigame, 2);
    EXPECT_EQ(jump_the_kitty_score, board);
    EXPECT_EQ(board->getLocalZOrder(), 1001);
    EXPECT_EQ(board->Is_Help_Open, 1);
    EXPECT_EQ(countOf(screenViews(harness), "Tovili : Jump_the_kitty"), 1);
    EXPECT_EQ(countOf(harness.hostMethods(), "multitouchoff"), 1);
    EXPECT_FLOAT_EQ(play->getScaleY(), 0.8f);

    // Three strips laid edge to edge from 0.
    for (const auto& [strip, y, z] :
         {std::tuple{&play->Sky_Panels, 512.0f, 0}, std::tuple{&play->Water_Panels, 512.0f, 0},
          std::tuple{&play->Mountain_Panels, 658.0f, 3}})
    {
        // Each panel must start where the one before it ends; the width comes from the bounding
        // box, so the scale of the panel is included.
        float x = 0.0f;
        for (const engine::Sprite* panel : *strip)
        {
            ASSERT_NE(panel, nullptr);
            EXPECT_FLOAT_EQ(panel->getPositionX(), x);
            EXPECT_FLOAT_EQ(panel->getPositionY(), y);
            EXPECT_EQ(panel->getLocalZOrder(), z);
            x += panel->getBoundingBox().size.width;
        }
    }
    EXPECT_FLOAT_EQ(play->Sky_Panels[0]->getScaleY(), 1.02f);
    int parkedTrees = 0;
    for (const engine::Sprite* tree : play->Trees)
    {
        ASSERT_NE(tree, nullptr);
        // The trees are children of the first mountain panel, so their positions are relative to
        // it and they move along with it.
        EXPECT_EQ(tree->getParent(), play->Mountain_Panels[0]);
        parkedTrees += tree->getPosition() == kParked ? 1 : 0;
    }
    EXPECT_EQ(parkedTrees, 12);
    EXPECT_EQ(play->Trees[0]->getPosition(), engine::Vec2(370.0f, 155.0f));
    EXPECT_TRUE(shows(play->Trees[5], "Jump_the_kitty_bg_objects_tree_2.png"));
    for (const engine::Sprite* cloud : play->Clouds)
    {
        ASSERT_NE(cloud, nullptr);
        // The clouds start out of sight on the left.
        EXPECT_LT(cloud->getPositionX(), -490.0f);
        EXPECT_GE(cloud->getPositionY(), 600.0f);
        EXPECT_LT(cloud->getPositionY(), 1000.0f);
    }

    ASSERT_NE(play->Short_Hop_Button, nullptr);
    EXPECT_EQ(play->Short_Hop_Button->getTag(), 101);
    EXPECT_EQ(play->Long_Hop_Button->getTag(), 102);
    EXPECT_EQ(play->Short_Hop_Button->getPosition(), engine::Vec2(130.0f, 15.0f));
    EXPECT_EQ(play->Long_Hop_Button->getPosition(), engine::Vec2(643.0f, 15.0f));

    // The first stand carries the pet; the first batch starts 400 further on, its stands 200 apart.
    const auto stands = liveStands(play);
    ASSERT_GE(stands.size(), 2u);
    EXPECT_EQ(stands[0]->getTag(), 10001);
    EXPECT_EQ(stands[0]->getPosition(), engine::Vec2(384.0f, 352.0f));
    EXPECT_EQ(stands[0]->getLocalZOrder(), 7);
    EXPECT_FLOAT_EQ(stands[1]->getPositionX(), 784.0f);
    // Starts at 2 because the step from the first stand to the batch is 400 and was checked above.
    for (std::size_t k = 2; k < stands.size(); ++k)
        EXPECT_FLOAT_EQ(stands[k]->getPositionX() - stands[k - 1]->getPositionX(), 200.0f);
    for (const engine::Node* stand : stands)
        EXPECT_TRUE(shows(stand, "Lv2_Paddle.png"));
    EXPECT_EQ(play->Stand_Count, static_cast<int>(stands.size()));
    ASSERT_NE(play->Pet, nullptr);
    EXPECT_EQ(play->Pet->getPosition(), engine::Vec2(384.0f, 352.0f));
    ASSERT_NE(play->Pet->getCurrent(0), nullptr);
    EXPECT_EQ(play->Pet->getCurrent(0)->getAnimation().getName(), "Idle_EB");
    EXPECT_EQ(play->Splash_Sprite->getPosition(), kParked);
    EXPECT_EQ(play->Water_Ring->getPosition(), engine::Vec2(384.0f, 353.0f));
    EXPECT_TRUE(shows(play->Water_Ring, "Water_Ring_Anim18.png"));
}

TEST(JumpTheKitty, CloudsThenTheFirstBatchTakeTheSeededDrawsInTheirOrder)
{
    for (const std::uint32_t seed : {3u, 11u, 2024u})
    {
        Harness harness;
        harness.frames(1);
        // The chooser is pushed by hand here, and not through openJump, so that the seed can be
        // set after it has opened and just before the game is made.
        engine::Director::getInstance().pushScene(game::Mini_game_Level_Screen::createScene());
        harness.frames(1);
        engine::Random::getInstance().seed(seed);
        // A second generator with the same seed, read in step with the game's. Every draw the game
        // makes must be matched here, used or not, or all later values are compared with the wrong
        // numbers.
        std::mt19937 draws(seed);
        game::MiniGameScenes::getInstance().push(game::MiniGameScenes::kindOfChooserValue(8));
        harness.frames(1);
        const Jump_the_kitty* play = harness.findFirst<Jump_the_kitty>();
        ASSERT_NE(play, nullptr);
        for (const engine::Sprite* cloud : play->Clouds)
        {
            // Spreads a 32-bit draw over the heights from 600 to just under 1000: a draw of
            // 2147483648 is one half and gives 800.
            const float y1 = static_cast<float>(600.0 + 400.0 * static_cast<double>(draws()) / 4294967296.0);
            draws(); // the crossing time
            draws(); // the end height
            EXPECT_NEAR(cloud->getPositionY(), y1, 0.01f) << seed;
        }
        // A batch has 1 to 5 stands: a draw of 7 leaves 2 and gives 3.
        const int batch = static_cast<int>(draws() % 5) + 1;
        const auto stands = liveStands(play);
        // The stand under the pet is there before the batch and takes no draw.
        ASSERT_EQ(static_cast<int>(stands.size()), 1 + batch) << seed;
        int clocks = 0;
        for (int k = 1; k <= batch; ++k)
        {
            // One draw for each stand of the batch, also when no clock comes of it. One value in
            // twelve gives a clock.
            if (draws() % 12 + 1 != 9)
                continue;
            // Clock tags count the clocks made and not the stands: if only the third stand has a
            // clock, it still has tag 50001.
            const engine::Node* clock = play->getChildByTag(50001 + clocks);
            ASSERT_NE(clock, nullptr) << seed;
            EXPECT_EQ(clock->getPosition(), engine::Vec2(stands[static_cast<std::size_t>(k)]->getPositionX(), 400.0f));
            EXPECT_EQ(clock->getLocalZOrder(), 12);
            ++clocks;
        }
        EXPECT_EQ(play->Clock_Tag, 50001 + clocks) << seed;
    }
}

// Hops of a fixed list on the seeded course: a hop lands exactly when a stand lies 200 (short) or 400
// (long) ahead; a landing scores 1 or 2 and fills the bar by 0.4 or 0.8; after a fall's recovery a stand
// stands under the pet again.
TEST(JumpTheKitty, AHopLandsOnlyOnAStandItsLengthAheadAndAFallRecovers)
{
    Harness harness;
    Jump_the_kitty* play = openPastHelp(harness);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->getBoard();
    // The 20 hops can take up to 59 s if all of them fall, so the time is raised well beyond that.
    board->Timer_Count = 200;
    // The kinds are fixed and not chosen to land, so that both landings and falls happen.
    const std::vector<int> hops = {1, 2, 1, 1, 2, 2, 1, 2, 2, 1, 1, 1, 2, 1, 2, 2, 2, 1, 1, 2};
    std::map<std::pair<int, bool>, int> outcomes; // (kind, landed) → count
    for (const int kind : hops)
    {
        // Must be read before the press, because the hop moves the course. For a long hop it looks
        // at 784.
        const bool lands = standAt(play, 384.0f + 200.0f * static_cast<float>(kind));
        const int score = play->Jump_Score;
        const float bar = board->progress_main->getPercentage();
        const int splashes = countOf(harness.playedEffects(), "drowning.mp3");
        press(harness, kind);
        EXPECT_EQ(play->Hop_Kind, kind);
        // An accepted press closes the way for further presses at once, before the hop has moved.
        EXPECT_FALSE(play->Hop_Allowed);
        harness.seconds(0.45);
        ++outcomes[{kind, lands}];
        if (lands)
        {
            EXPECT_EQ(play->Jump_Score, score + kind);
            EXPECT_NEAR(board->progress_main->getPercentage(), bar + 0.4f * static_cast<float>(kind), 1e-4f);
            EXPECT_TRUE(play->Hop_Allowed);
            EXPECT_EQ(play->Hop_Kind, 0);
            // The rest of the loop is about falls.
            continue;
        }
        EXPECT_EQ(play->Jump_Score, score);
        EXPECT_EQ(countOf(harness.playedEffects(), "drowning.mp3"), splashes + 1);
        EXPECT_EQ(play->Hop_Kind, kind) << "a fall leaves the hop's kind";
        harness.seconds(2.5); // 2.5 s after a long hop's fall
        EXPECT_TRUE(play->Hop_Allowed);
        EXPECT_TRUE(standAt(play, 384.0f)) << "the recovery puts a stand under the pet";
        EXPECT_EQ(play->Pet->getPosition(), engine::Vec2(384.0f, 352.0f));
    }
    // Makes sure the fixed list met all four outcomes on this course. Without it, a changed course
    // could leave a case untried and the test would still pass. A missing pair reads as 0.
    for (const auto& outcome : {std::pair{1, true}, std::pair{1, false}, std::pair{2, true}, std::pair{2, false}})
        EXPECT_GT(outcomes[outcome], 0) << "kind " << outcome.first << (outcome.second ? " landed" : " fell");
}

TEST(JumpTheKitty, AFallSplashesHidesThePetAndRefusesPressesUntilTheRecoveryEnds)
{
    Harness harness;
    Jump_the_kitty* play = openPastHelp(harness);
    ASSERT_NE(play, nullptr);
    // The first batch lies 400 ahead: a short hop falls.
    ASSERT_FALSE(standAt(play, 584.0f));
    // The first stand of the batch, at 784. Holding a reference keeps it valid while the course
    // moves.
    const engine::RefPtr<engine::Node> next(liveStands(play)[1]);
    pressShort(harness);
    // The hop reaches the water 0.2 s after the press, so this is 0.05 s into the fall.
    harness.seconds(0.25);
    EXPECT_EQ(countOf(harness.playedEffects(), "drowning.mp3"), 1);
    EXPECT_FALSE(play->Pet->isVisible());
    EXPECT_EQ(play->Splash_Sprite->getPosition(), engine::Vec2(384.0f, 436.0f));
    // The course has moved by the hop's 200 even though the hop failed, from 784 to 584; the
    // recovery has to undo this.
    EXPECT_FLOAT_EQ(next->getPositionX(), 584.0f);

    harness.seconds(0.9); // 0.95 s after the fall
    // The button's click is counted before the press, since the earlier hop may have made one too.
    const int clicks = countOf(harness.playedEffects(), "tap button.mp3");
    pressLong(harness);
    EXPECT_EQ(countOf(harness.playedEffects(), "tap button.mp3"), clicks) << "refused without a sound";
    EXPECT_EQ(play->Splash_Sprite->getPosition(), kParked) << "ten frames of 0.05 s, then parked";

    harness.seconds(1.2); // 2.15 s after the fall
    EXPECT_TRUE(play->Pet->isVisible());
    // Visible again but still below its place: the pet comes up from the water.
    EXPECT_LT(play->Pet->getPositionY(), 352.0f);
    EXPECT_FLOAT_EQ(next->getPositionX(), 784.0f) << "the course moved back";
    harness.seconds(0.2);
    EXPECT_EQ(play->Pet->getPosition(), engine::Vec2(384.0f, 352.0f));
    // The pet is back at 2.35 s after the fall, but presses are taken again only a little later,
    // by 2.55 s.
    EXPECT_FALSE(play->Hop_Allowed);
    harness.seconds(0.2);
    EXPECT_TRUE(play->Hop_Allowed);
    EXPECT_EQ(play->Jump_Score, 0);
}

// A landing under a clock adds 5 s and sends the clock to the corner; a short hop pressed during its
// flight lets it finish there, hidden, instead of leaving it on the screen.
TEST(JumpTheKitty, ALandingTakesTheClockAboveItsStandAndTheClockEndsHidden)
{
    Harness harness;
    Jump_the_kitty* play = openPastHelp(harness);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->getBoard();
    // The search below can take up to 120 hops, about 54 s.
    board->Timer_Count = 500;
    // Holds a reference, since the clock is still read after the course has moved on.
    engine::RefPtr<engine::Node> clock;
    for (int hop = 0; hop < 120 && clock == nullptr; ++hop)
    {
        // Looks before it hops and stops with the clock still ahead, so that the hop which
        // collects it is made under observation below.
        const int kind = landingHop(play);
        if (engine::Node* ahead = clockAhead(play, 200.0f * static_cast<float>(kind)))
        {
            clock = engine::RefPtr<engine::Node>(ahead);
            break;
        }
        hopAndLand(harness, play);
    }
    ASSERT_NE(clock, nullptr);
    const int kind = landingHop(play);
    press(harness, kind);
    const int count = board->Timer_Count;
    const int collects = countOf(harness.playedEffects(), "time collect.mp3");
    // Goes on one frame at a time and stops on the frame of the landing, so that the next press
    // comes while the clock is still flying. The limit of 30 frames keeps a missing sound from
    // looping forever.
    for (int frame = 0; frame < 30 && countOf(harness.playedEffects(), "time collect.mp3") == collects; ++frame)
        harness.frames(1);
    ASSERT_EQ(countOf(harness.playedEffects(), "time collect.mp3"), collects + 1);
    EXPECT_EQ(board->Timer_Count, count + 5);

    // At once the next hop, a short one, while the clock flies to the corner.
    pressShort(harness);
    harness.seconds(0.1);
    EXPECT_TRUE(clock->isVisible());
    // Clocks hang at height 400, so a greater height shows that it has left its stand.
    EXPECT_GT(clock->getPositionY(), 400.0f) << "on its way to (100, 900)";
    harness.seconds(0.3);
    EXPECT_FALSE(clock->isVisible());
    EXPECT_EQ(clock->getPosition(), kParked);
    const std::string label = board->Timer_Label->getString();
    EXPECT_EQ(label.rfind(": ", 0), 0u) << label;
    // Time enough for the short hop to end, with the way back of the course if it fell.
    harness.seconds(3.0);
    EXPECT_EQ(clock->getPosition(), kParked) << "the course moves leave a taken clock alone";
}

TEST(JumpTheKitty, TheBoardKeepsTheScoreAndTheBarItHadWhenTheTimeRanOut)
{
    Harness harness;
    Jump_the_kitty* play = openPastHelp(harness);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->getBoard();
    hopAndLand(harness, play);
    ASSERT_GT(play->Jump_Score, 0);
    // The last second: a hop is still in flight when the time runs out.
    framesToNextTick(harness, board);
    board->Timer_Count = 0;
    // Pressing 0.9 s into that second puts the final tick about 0.1 s into the hop, before it
    // lands.
    harness.seconds(0.9);
    const int kind = landingHop(play);
    press(harness, kind);
    harness.seconds(0.15);
    ASSERT_TRUE(board->isPlayEnded());
    // Taken after the end of play and before the landing, so the two scores can be told apart
    // below.
    const int recorded = Current_Level_Score;
    const float bar = board->progress_main->getPercentage();
    EXPECT_EQ(recorded, play->Jump_Score);
    harness.seconds(0.4);
    // Jump_Score goes on counting with the landing, while the recorded score, the bar and the
    // saved value must stay at what they were.
    EXPECT_EQ(play->Jump_Score, recorded + kind) << "the landing still counts in the game";
    EXPECT_EQ(Current_Level_Score, recorded);
    EXPECT_FLOAT_EQ(board->progress_main->getPercentage(), bar);
    EXPECT_EQ(harness.getInt("L2_Earn_Score"), recorded);
    const std::string label = board->Timer_Label->getString();
    // Calls directly what would change the timer label after a clock is collected, now that the
    // board has finished.
    play->fun_ResertTimerParticle();
    EXPECT_EQ(board->Timer_Label->getString(), label) << "no late count on the finished board";
}

TEST(JumpTheKitty, ALongCourseWrapsTheSkyRemovesWhatPassedAndColoursTheStandsByNumber)
{
    Harness harness;
    Jump_the_kitty* play = openPastHelp(harness);
    ASSERT_NE(play, nullptr);
    // Keeps the countdown from ending the game during the 130 hops.
    play->getBoard()->Timer_Count = 1000;
    std::map<int, std::string> pictures; // stand number → picture
    const std::vector<std::string> names = {"Lv2_Paddle.png", "froge_stand_GrennDark.png", "froge_stand_Green.png",
                                            "froge_stand_Red.png", "froge_stand.png"};
    for (int hop = 1; hop <= 130; ++hop)
    {
        press(harness, landingHop(play));
        // Both checks of the sky are made straight after the press. At hop 116 the first panel is
        // beyond -1100 and not yet moved; with the press of hop 117 it goes to the end of the
        // strip.
        if (hop == 116)
        {
            EXPECT_LT(play->Sky_Panels[0]->getPositionX(), -1100.0f);
        }
        if (hop == 117)
        {
            EXPECT_FLOAT_EQ(play->Sky_Panels[0]->getPositionX(),
                            play->Sky_Panels[3]->getPositionX() + play->Sky_Panels[3]->getBoundingBox().size.width)
                << "the first wrap, behind panel 4";
        }
        harness.seconds(0.45);
        for (const engine::Node* stand : liveStands(play))
        {
            // A stand is removed once it has passed -500, and a long hop can carry it up to 400
            // further before that is checked.
            EXPECT_GE(stand->getPositionX(), -500.0f - 400.0f) << "removed after the landing that passed it";
            for (const std::string& name : names)
                if (shows(stand, name))
                    pictures.emplace(stand->getTag() - 10000, name);
        }
    }
    // Stand 1 has tag 10001, so a higher mark means that more than the first stand has been
    // removed.
    EXPECT_EQ(play->Stand_Tag_remove > 10001, true);
    // The picture changes after every 50 stands: 50 still has the first one and 51 the second.
    // From 151 the picture of 51 returns, so the order is not simply that of the names above.
    for (const auto& [number, name] : std::vector<std::pair<int, std::string>>{{50, "Lv2_Paddle.png"},
                                                                               {51, "froge_stand_GrennDark.png"},
                                                                               {101, "froge_stand_Green.png"},
                                                                               {151, "froge_stand_GrennDark.png"},
                                                                               {201, "froge_stand_Red.png"},
                                                                               {251, "froge_stand.png"}})
    {
        // Fails clearly if the hops did not reach this number, where reading the map would add an
        // empty name.
        ASSERT_TRUE(pictures.contains(number)) << number;
        EXPECT_EQ(pictures[number], name) << number;
    }
}

TEST(JumpTheKitty, TheBackKeyRunsTheLadder)
{
    Harness harness;
    Jump_the_kitty* play = openJump(harness);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->getBoard();
    // The board takes no back key in its first second, so the test waits just beyond it.
    harness.seconds(1.1);
    harness.backKey();
    harness.seconds(0.6);
    EXPECT_EQ(board->getChildByTag(game::TAG_HELP_LAYER), nullptr);
    EXPECT_TRUE(countdownRuns(board));

    harness.backKey();
    harness.frames(2);
    ASSERT_NE(board->getChildByTag(game::TAG_PAUSE_LAYER), nullptr);
    EXPECT_FALSE(countdownRuns(board));
    harness.seconds(0.6);
    pressLong(harness);
    // An accepted press would have set this to false at once, so true shows that no hop started.
    EXPECT_TRUE(play->Hop_Allowed) << "refused under the pause layer";
    harness.backKey();
    harness.seconds(0.4);
    EXPECT_EQ(board->getChildByTag(game::TAG_PAUSE_LAYER), nullptr);
    EXPECT_TRUE(countdownRuns(board));

    board->Timer_Count = 0;
    // Covers the next tick, which ends the play, and the time until the popup appears.
    harness.seconds(1.6);
    ASSERT_NE(board->getChildByTag(game::TAG_COMPLETE_POPUP), nullptr);
    // The last step of the ladder: from the popup, the back key leaves the game for the chooser.
    harness.backKey();
    harness.frames(2);
    EXPECT_EQ(harness.sceneClass(), "Mini_game_Level_Screen");
}
