/*
 * Drives the video scene through a simulated host and clock, then checks what it plays, shows,
 * asks for and stores. A typical case marks some videos present, opens the scene at a video
 * number, taps the bar at a button's x or delivers a download, and lets time or a frame pass
 * before it reads the player, the buttons and the global RhymesCount. Presence has to be set up
 * before the opening or tap that depends on it. Several results live in globals and stored flags
 * as well as in the view, so the cases compare both sides.
 */
#include "RhymesFixtures.h"
#include "platform/AudioEngine.h"
#include "render/Sprite.h"
#include "render/TextureCache.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace rhymestest;
using game::RhymesView;
using testsupport::Harness;

namespace {

// A null sprite counts as not showing the file. Otherwise the test is identity with the cache's
// texture for that key, not a comparison of pixels.
bool shows(const engine::Sprite* sprite, const std::string& file)
{
    return sprite != nullptr && sprite->getTexture() == engine::TextureCache::getInstance().getTextureForKey(file);
}

int countOf(const std::vector<std::string>& names, const std::string& name)
{
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// Lists the first argument of each recorded download call, in the order the host recorded them.
// Both at() and std::get throw when the argument is absent or no string, so a changed call ends
// the test instead of yielding a wrong name.
std::vector<std::string> downloadsAsked(Harness& harness)
{
    std::vector<std::string> files;
    for (const auto& call : harness.host().getCallsTo("downloadVideoFromURL"))
        files.push_back(std::get<std::string>(call.args.at(0)));
    return files;
}

} // namespace

TEST(RhymesView, OpensOnThePresentVideoAndPlaysItAtOnce)
{
    Harness harness;
    makePresent(harness, 2);
    // Clearing after the setup and before the opening leaves just the opening's own host calls in
    // the list compared below.
    harness.clearRecords();
    RhymesView* view = openVideoScene(harness, 2);
    ASSERT_NE(view, nullptr);

    engine::VideoPlayer* player = playerOf(harness);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getFileName(), harness.writablePath() + "IncyWincySpider.mp4");
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(_videoPlayer, player);
    // The fact that the scene is open is kept twice, in a global and in a stored flag, and both
    // have to agree.
    EXPECT_TRUE(isRhymesView);
    EXPECT_TRUE(harness.getBool("isRhymesView"));
    EXPECT_FALSE(harness.getBool("isRhymesViewSuccess"));
    // No screen view, and no host call about the video: it is there.
    EXPECT_EQ(harness.hostMethods(), std::vector<std::string>({"stopListnening", "mainScreenFalse", "hideMore"}));
    EXPECT_FALSE(view->Replay_Button->isVisible());
}

// The catalogue runs from 1 to 5, so 1 and 5 are its two ends and 3 stands for the middle. An
// arrow depends on whether a neighbour exists in the catalogue, not on whether its file is
// present: just the opened video is made present here, and video 3 still shows both arrows.
TEST(RhymesView, ThePreviousAndNextButtonsShowOnlyWhereThereIsAVideoToStepTo)
{
    struct Case
    {
        int video;
        bool previous;
        bool next;
    };
    for (const Case c : {Case{1, false, true}, Case{3, true, true}, Case{5, true, false}})
    {
        SCOPED_TRACE(c.video);
        // A new harness for every row keeps the files and flags of one video out of the next.
        Harness harness;
        makePresent(harness, c.video);
        RhymesView* view = openVideoScene(harness, c.video);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Prev_Button->isVisible(), c.previous);
        EXPECT_EQ(view->Next_Button->isVisible(), c.next);
        EXPECT_TRUE(view->Back_Button->isVisible());
        EXPECT_TRUE(view->Sound_Button->isVisible());
    }
}

TEST(RhymesView, NextOnAMissingVideoAsksTheHostAndStepsWhenItArrives)
{
    Harness harness;
    makePresent(harness, 2);
    RhymesView* view = openVideoScene(harness, 2);
    ASSERT_NE(view, nullptr);
    harness.clearRecords();

    tapBar(harness, kNextX);
    EXPECT_EQ(downloadsAsked(harness), std::vector<std::string>({"Oldmacdonald.mp4"}));
    // The direction of the request is stored along with it, because the step happens later, when
    // the file arrives: true for next, false for previous.
    EXPECT_TRUE(harness.getBool("isNext"));
    EXPECT_EQ(countOf(harness.playedEffects(), "Other button.mp3"), 1);
    // Asking does not step. Until the file arrives the count stays at 2 and the old video goes on
    // playing.
    EXPECT_EQ(RhymesCount, 2);
    EXPECT_EQ(playerOf(harness)->getFileName(), harness.writablePath() + "IncyWincySpider.mp4");
    EXPECT_TRUE(playerOf(harness)->isPlaying());

    harness.seconds(1.0);
    deliver(harness, 3);
    harness.frames(1);
    // The success flag is the notice that the scene picks up in its frame. It must be down again
    // after the step, or a later frame could take it for another arrival.
    EXPECT_FALSE(harness.getBool("isRhymesViewSuccess"));
    EXPECT_EQ(RhymesCount, 3);
    EXPECT_EQ(playerOf(harness)->getFileName(), harness.writablePath() + "Oldmacdonald.mp4");
    EXPECT_TRUE(playerOf(harness)->isPlaying());
    EXPECT_TRUE(view->Prev_Button->isVisible());
}

// The step through a download has to refresh the arrows too: going from 2 to 1 reaches the start
// of the catalogue, so the previous arrow goes while the next one stays.
TEST(RhymesView, PreviousThroughADownloadToTheFirstVideoHidesThePreviousButton)
{
    Harness harness;
    makePresent(harness, 2);
    RhymesView* view = openVideoScene(harness, 2);
    ASSERT_NE(view, nullptr);
    tapBar(harness, kPrevX);
    EXPECT_FALSE(harness.getBool("isNext"));
    harness.seconds(0.5);
    deliver(harness, 1);
    harness.frames(1);
    EXPECT_EQ(RhymesCount, 1);
    EXPECT_EQ(playerOf(harness)->getFileName(), harness.writablePath() + "BaBaBlackSheep.mp4");
    EXPECT_FALSE(view->Prev_Button->isVisible());
    EXPECT_TRUE(view->Next_Button->isVisible());
}

TEST(RhymesView, APresentNeighbourIsSteppedToAtOnceAndItsArrowRestsTwoSeconds)
{
    Harness harness;
    // Video 4 is present as well, so that a press taken too early would show: it would bring the
    // count to 4 instead of leaving it at 3.
    for (int video : {2, 3, 4})
        makePresent(harness, video);
    RhymesView* view = openVideoScene(harness, 2);
    ASSERT_NE(view, nullptr);
    harness.clearRecords();

    tapBar(harness, kNextX);
    EXPECT_EQ(RhymesCount, 3);
    EXPECT_TRUE(downloadsAsked(harness).empty());
    // One second after the step from 2 to 3 the next arrow is still inside its two seconds of
    // rest, so the tap that follows is lost.
    harness.seconds(1.0);
    tapBar(harness, kNextX);
    EXPECT_EQ(RhymesCount, 3);
    // The other arrow answers at once, once its press animation is over.
    tapBar(harness, kPrevX);
    EXPECT_EQ(RhymesCount, 2);
    // With this wait the next arrow has rested about 3.1 s since its own step, and it moves 2 to 3
    // again.
    harness.seconds(2.1);
    tapBar(harness, kNextX);
    EXPECT_EQ(RhymesCount, 3);
    EXPECT_EQ(view->Next_Button->isVisible(), true);
}

// An arrival says only that some video came, and the scene steps in the direction stored last.
// From 3 with the direction turned to previous, the target is 2, so the arrivals of 4 and 5 change
// nothing while 2 is missing. Once 2 is delivered, the same check succeeds and the count goes from
// 3 to 2.
TEST(RhymesView, ANoticeForAnotherVideoOrALaterRequestNeverStepsToAMissingVideo)
{
    Harness harness;
    makePresent(harness, 3);
    RhymesView* view = openVideoScene(harness, 3);
    ASSERT_NE(view, nullptr);

    // Next asks for 4; then previous asks for 2 and turns the shared direction round.
    tapBar(harness, kNextX);
    harness.seconds(0.5);
    tapBar(harness, kPrevX);
    EXPECT_EQ(downloadsAsked(harness), std::vector<std::string>({"RainRain.mp4", "IncyWincySpider.mp4"}));

    // Video 4 arrives first: the scene asked last for 2, which is not there, so it stays on 3.
    deliver(harness, 4);
    harness.frames(1);
    EXPECT_EQ(RhymesCount, 3);
    // A notice for a video nobody asked for steps nothing either.
    deliver(harness, 5);
    harness.frames(1);
    EXPECT_EQ(RhymesCount, 3);
    EXPECT_EQ(playerOf(harness)->getFileName(), harness.writablePath() + "Oldmacdonald.mp4");

    deliver(harness, 2);
    harness.frames(1);
    EXPECT_EQ(RhymesCount, 2);
    EXPECT_EQ(playerOf(harness)->getFileName(), harness.writablePath() + "IncyWincySpider.mp4");
}

TEST(RhymesView, AStepByHandForgetsTheDownloadStillOnItsWay)
{
    Harness harness;
    makePresent(harness, 2);
    makePresent(harness, 3);
    ASSERT_NE(openVideoScene(harness, 3), nullptr);
    // Video 4 is missing, so this tap leaves a request open while 3 keeps playing.
    tapBar(harness, kNextX);
    harness.seconds(0.5);
    // Video 2 is present, so this tap steps at once and drops the open request. The arrival of 4
    // afterwards must leave the count at 2.
    tapBar(harness, kPrevX);
    ASSERT_EQ(RhymesCount, 2);
    deliver(harness, 4);
    harness.frames(1);
    EXPECT_EQ(RhymesCount, 2);
    EXPECT_EQ(playerOf(harness)->getFileName(), harness.writablePath() + "IncyWincySpider.mp4");
}

TEST(RhymesView, ANoticeLeftFromTheChooserIsClearedWhenTheSceneStarts)
{
    Harness harness;
    makePresent(harness, 2);
    // Both flags are raised before the scene exists, as if left by an earlier screen. If the start
    // did not lower them, the frames below could treat the first as a download and the second as
    // the end of a video that has just begun.
    harness.setBool("isRhymesViewSuccess", true);
    harness.setBool("VideoCompleteCallBack", true);
    RhymesView* view = openVideoScene(harness, 2);
    ASSERT_NE(view, nullptr);
    harness.frames(2);
    EXPECT_EQ(RhymesCount, 2);
    EXPECT_FALSE(view->Replay_Button->isVisible());
    EXPECT_FALSE(harness.getBool("VideoCompleteCallBack"));
}

TEST(RhymesView, ReplayIsOfferedAfterTheCatalogueDurationEvenWhenTheVideoRunsLonger)
{
    Harness harness;
    // A longer video (149.65 s) in the place of the first one (73.39 s in the catalogue).
    makePresent(harness, 1, 3);
    RhymesView* view = openVideoScene(harness, 1);
    ASSERT_NE(view, nullptr);
    // The replay offer is timed by the catalogue length of the first video, not by the file. At
    // 73.3 s the 73.39 s are not over; 0.2 s later, at 73.5 s, they are, while the file of 149.65
    // s still plays.
    harness.seconds(73.3);
    EXPECT_FALSE(view->Replay_Button->isVisible());
    harness.seconds(0.2);
    EXPECT_TRUE(view->Replay_Button->isVisible());
    EXPECT_TRUE(playerOf(harness)->isPlaying());

    tapBar(harness, kReplayX);
    harness.seconds(0.3);
    EXPECT_FALSE(view->Replay_Button->isVisible());
    EXPECT_TRUE(playerOf(harness)->isPlaying());
    EXPECT_LT(playerOf(harness)->getCurrentTime(), 0.5f);
    // Replay starts the wait afresh: 0.3 + 72.5 makes 72.8 s, still short of 73.39 s, and one more
    // second passes it. An old timer left running would have shown the button too soon.
    harness.seconds(72.5);
    EXPECT_FALSE(view->Replay_Button->isVisible());
    harness.seconds(1.0);
    EXPECT_TRUE(view->Replay_Button->isVisible());
}

TEST(RhymesView, ReplayFollowsThePlayersEndAndTheHostsCompletionNotice)
{
    Harness harness;
    // A shorter video (54.55 s) in the place of the fourth one (87.91 s): the player's end comes first.
    makePresent(harness, 4, 2);
    RhymesView* view = openVideoScene(harness, 4);
    ASSERT_NE(view, nullptr);
    // The player's end decides here: 54.5 s is just before the file's 54.55 s and 54.6 s just
    // after, long before the catalogue length of 87.91 s.
    harness.seconds(54.5);
    EXPECT_FALSE(view->Replay_Button->isVisible());
    harness.seconds(0.1);
    EXPECT_TRUE(view->Replay_Button->isVisible());
    EXPECT_FALSE(playerOf(harness)->isPlaying());

    tapBar(harness, kReplayX);
    harness.seconds(0.5);
    EXPECT_FALSE(view->Replay_Button->isVisible());
    // Half a second into the replay neither the player's end nor the catalogue length can be the
    // cause, so the button that appears comes from the host's notice alone. The flag is lowered
    // once it has been used.
    harness.notice("videoCompleteCallBack");
    harness.frames(1);
    EXPECT_TRUE(view->Replay_Button->isVisible());
    EXPECT_FALSE(harness.getBool("VideoCompleteCallBack"));
}

TEST(RhymesView, TheSoundButtonSwitchesTheMusicOnlyAndLocksInputForAQuarterSecond)
{
    Harness harness;
    makePresent(harness, 2);
    RhymesView* view = openVideoScene(harness, 2);
    ASSERT_NE(view, nullptr);
    // The toggling below is read relative to this start, so the case stops here if the music is
    // not on.
    ASSERT_EQ(music, 1);
    ASSERT_TRUE(shows(view->Sound_Button, "Setting_sound-on.png"));

    tapBar(harness, kSoundX);
    EXPECT_EQ(music, 0);
    EXPECT_EQ(engine::AudioEngine::getInstance().getBackgroundMusicVolume(), 0.0f);
    EXPECT_FALSE(harness.getBool("SoundCheck"));
    EXPECT_TRUE(shows(view->Sound_Button, "Setting_sound-off.png"));
    EXPECT_TRUE(playerOf(harness)->isPlaying());
    // Within the lock the second tap is lost.
    tapBar(harness, kSoundX);
    EXPECT_EQ(music, 0);

    // The lock lasts a quarter of a second from the first tap. Waiting 0.3 s clears it, and the
    // same tap now turns the music back on.
    harness.seconds(0.3);
    tapBar(harness, kSoundX);
    EXPECT_EQ(music, 1);
    EXPECT_EQ(engine::AudioEngine::getInstance().getBackgroundMusicVolume(), 1.0f);
    EXPECT_TRUE(harness.getBool("SoundCheck"));
    EXPECT_TRUE(shows(view->Sound_Button, "Setting_sound-on.png"));
}

TEST(RhymesView, TouchesBelowTheTopBarDoNothing)
{
    Harness harness;
    makePresent(harness, 2);
    // With video 3 present, a press taken by mistake would step to it and change the count at
    // once.
    makePresent(harness, 3);
    RhymesView* view = openVideoScene(harness, 2);
    ASSERT_NE(view, nullptr);
    // The next button's x, at layer y 929: below the line the bar answers from.
    const engine::Vec2 point = onScreen(kNextX, 929.0f);
    harness.clearRecords();
    harness.tap(point.x, point.y);
    EXPECT_EQ(RhymesCount, 2);
    EXPECT_TRUE(harness.playedEffects().empty());
}

TEST(RhymesView, BackgroundAndForegroundPauseAndResumeThePlayer)
{
    Harness harness;
    makePresent(harness, 2);
    ASSERT_NE(openVideoScene(harness, 2), nullptr);
    engine::VideoPlayer* player = playerOf(harness);
    harness.seconds(2.0);
    harness.background();
    EXPECT_FALSE(player->isPlaying());
    // The position is remembered to show that the clock running on does not move a paused player,
    // and that playing resumes from there and not from the start.
    const float pausedAt = player->getCurrentTime();
    harness.seconds(3.0);
    EXPECT_EQ(player->getCurrentTime(), pausedAt);
    harness.foreground();
    EXPECT_TRUE(player->isPlaying());
    harness.seconds(1.0);
    EXPECT_NEAR(player->getCurrentTime(), pausedAt + 1.0f, 0.05f);
}

// Leaving by either back route and being replaced from outside must end in the same cleared state.
// The global player pointer matters most: the application's background and foreground hooks use
// it, and a pointer kept after the scene is gone would lead them to a dead player.
TEST(RhymesView, LeavingClearsTheSceneFlagAndThePlayerWhicheverWayItGoes)
{
    enum class Way
    {
        BackKey,
        BackButton,
        ReplacedFromOutside,
    };
    for (const Way way : {Way::BackKey, Way::BackButton, Way::ReplacedFromOutside})
    {
        SCOPED_TRACE(static_cast<int>(way));
        Harness harness;
        makePresent(harness, 2);
        ASSERT_NE(openVideoScene(harness, 2), nullptr);
        // The back key is not answered right after the opening, so all three ways wait until its
        // listener is in place.
        harness.seconds(1.1);
        if (way == Way::BackKey)
            harness.backKey();
        else if (way == Way::BackButton)
            tapBar(harness, kBackX);
        else
            engine::Director::getInstance().replaceScene(engine::Scene::create());
        harness.frames(2);
        EXPECT_NE(harness.sceneClass(), "RhymesView");
        // The back routes pop the scene and leave the one below, depth 1. Replacing swaps just the
        // top scene, so the depth stays at 2.
        EXPECT_EQ(harness.stack().size(), way == Way::ReplacedFromOutside ? 2u : 1u);
        EXPECT_FALSE(isRhymesView);
        EXPECT_EQ(_videoPlayer, nullptr);
        // The application's hooks find nothing to reach.
        harness.background();
        harness.foreground();
        harness.frames(1);
    }
}

// The first press comes straight after the opening and is lost; the second, a second later, pops
// the scene.
TEST(RhymesView, TheBackKeyAnswersOnlyOnceItsListenerIsThere)
{
    Harness harness;
    makePresent(harness, 2);
    ASSERT_NE(openVideoScene(harness, 2), nullptr);
    harness.backKey();
    harness.frames(1);
    EXPECT_EQ(harness.sceneClass(), "RhymesView");
    harness.seconds(1.0);
    harness.backKey();
    harness.frames(1);
    EXPECT_EQ(harness.stack().size(), 1u);
}

TEST(RhymesView, AVideoNumberOutsideTheCatalogueLoadsNothing)
{
    // These are the numbers directly outside the range 1 to 5, one on each side.
    for (const int number : {0, 6})
    {
        SCOPED_TRACE(number);
        Harness harness;
        RhymesView* view = openVideoScene(harness, number);
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(playerOf(harness)->isPlaying());
        EXPECT_EQ(playerOf(harness)->getFileName(), "");
        harness.seconds(2.0);
        // The arrow pressed is the one that leads further out of the range, where there is no file
        // name to ask for.
        tapBar(harness, number == 0 ? kPrevX : kNextX);
        harness.seconds(0.5);
        tapBar(harness, kReplayX);
        // This wait is longer than the longest running time used in these cases, 149.65 s, so a
        // replay timer started for a missing catalogue entry would have fired by now.
        harness.seconds(200.0);
        EXPECT_FALSE(view->Replay_Button->isVisible());
        EXPECT_TRUE(harness.host().getCallsTo("downloadVideoFromURL").empty());
    }
}
