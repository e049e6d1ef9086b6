/*
 * Drives the mini-game chooser through simulated taps, back-key presses and elapsed time, then
 * checks what the harness recorded and the state of the scene tree. Each test builds its own
 * Harness, brings up the chooser by pushing it or by tapping the home room's bar, and clears the
 * records just before the action whose sounds and host calls it counts. Control passes from a
 * button's number through kindOfChooserValue to the game factory, where a TestGame stands in for
 * the real game. The global check_which_minigame carries first the button's number and then the
 * kind, so the moment it is read matters.
 */
#include "MiniGameFixtures.h"

#include "platform/AudioEngine.h"
#include "rooms/CareView.h"
#include "rooms/HUDLayer.h"
#include "toolkit/ToolkitTags.h"

#include <gtest/gtest.h>

#include <array>

using namespace minigametest;
using game::Mini_game_Level_Screen;
using testsupport::Harness;

namespace {

/// Screen points of the chooser's controls.
const engine::Vec2 kNext{718.0f, 200.0f};
const engine::Vec2 kPrevious{50.0f, 200.0f};
const engine::Vec2 kClose{727.0f, 980.0f + 127.6f};
// Index 0 is an unused filler, so kDots[1] is the dot of page 1.
const std::array<engine::Vec2, 3> kDots = {{{}, {359.0f, 160.0f}, {409.0f, 160.0f}}};
/// Button places on the screen when their page is shown, by number.
const std::array<engine::Vec2, 8> kButtons = {{{},
                                               {215.0f, 750.0f},
                                               {215.0f, 390.0f},
                                               {555.0f, 750.0f},
                                               {555.0f, 390.0f},
                                               {215.0f, 750.0f},
                                               {215.0f, 390.0f},
                                               {555.0f, 750.0f}}};

/// The home room (not its first visit) with its bar popped in.
game::CareView* runHome(Harness& harness)
{
    // The flag has to be stored before the room is created below, so that the room comes up as on
    // a later visit.
    harness.setBool("CareViewFirstTime", true);
    harness.frames(1);
    // Replacing rather than pushing leaves CareView at the bottom of the stack, which the stack
    // checks of the caller rely on.
    engine::Director::getInstance().replaceScene(game::CareView::createScene());
    harness.seconds(1.0);
    return harness.findFirst<game::CareView>();
}

// Pushes the chooser over the launched game's first scene, so the stack reads MainScreen and then
// the chooser. The closing frame lets the scene change take effect before the layer is looked up.
Mini_game_Level_Screen* openChooser(Harness& harness)
{
    harness.frames(1);
    engine::Director::getInstance().pushScene(Mini_game_Level_Screen::createScene());
    harness.frames(1);
    return harness.findFirst<Mini_game_Level_Screen>();
}

/// The chooser's child sprites showing the file, in child order.
std::vector<engine::Sprite*> spritesShowing(const engine::Node* node, const std::string& file)
{
    // Child order tells twins apart: for the arrows, index 0 is next and 1 is previous; for the
    // highlights, index 0 belongs to page 1 and 1 to page 2. The static_cast holds because shows()
    // has already matched the node as a Sprite.
    std::vector<engine::Sprite*> found;
    for (engine::Node* child : node->getChildren())
        if (shows(child, file))
            found.push_back(static_cast<engine::Sprite*>(child));
    return found;
}

// The node that holds the buttons and slides sideways, found by its place right after the
// background. A child inserted before it would shift the index and break the tests that use it.
engine::Node* pages(const Mini_game_Level_Screen* chooser)
{
    return chooser->getChildren().at(1);
}

} // namespace

TEST(MiniGameChooser, TheRoomBarPushesItOverTheHomeRoomWhichWaitsUnderIt)
{
    Harness harness;
    game::CareView* home = runHome(harness);
    ASSERT_NE(home, nullptr);
    game::HUDLayer* hud = home->getHud();
    // Lets the decay counter run under the open room first, so the value kept below is a running
    // one.
    harness.seconds(2.0);
    const int decayed = hud->getDecaySeconds();
    harness.clearRecords();
    tapAt(harness, hud->getChildByTag(game::TAG_BUTTON_MINIGAME)->getPosition());
    harness.frames(1);
    ASSERT_EQ(harness.stack(), std::vector<std::string>({"CareView", "Mini_game_Level_Screen"}));
    EXPECT_EQ(countOf(harness.hostMethods(), "stopListnening"), 1);
    EXPECT_EQ(countOf(screenViews(harness), "Tovili : Mini_game_Level_Screen"), 1);
    // The expected track depends on the global music setting: with any value but 1, no file is
    // expected.
    EXPECT_EQ(engine::AudioEngine::getInstance().getBackgroundMusicFile(), music == 1 ? "main screen.mp3" : "");

    harness.seconds(30.0);
    EXPECT_EQ(hud->getDecaySeconds(), decayed) << "the meters stand still under the chooser";

    harness.clearRecords();
    tapAt(harness, kClose);
    harness.frames(1);
    EXPECT_EQ(harness.stack(), std::vector<std::string>({"CareView"}));
    EXPECT_EQ(countOf(harness.playedEffects(), "Other button.mp3"), 1);
    EXPECT_EQ(countOf(harness.hostMethods(), "startListening"), 1);
    EXPECT_FALSE(engine::AudioEngine::getInstance().isBackgroundMusicPlaying());
    harness.seconds(3.0);
    // Three seconds may hold two or three whole ticks, depending on where in its second the
    // counter stopped, hence the range of 2 to 3.
    EXPECT_GE(hud->getDecaySeconds(), decayed + 2) << "and go on where they were";
    EXPECT_LE(hud->getDecaySeconds(), decayed + 3);
}

TEST(MiniGameChooser, LaysOutSevenButtonsOnTwoPages)
{
    Harness harness;
    Mini_game_Level_Screen* chooser = openChooser(harness);
    ASSERT_NE(chooser, nullptr);
    // The same 0.8 is built into onScreen(); if the two differed, the taps would miss their
    // targets.
    EXPECT_FLOAT_EQ(chooser->getScaleY(), 0.8f);
    EXPECT_EQ(chooser->check_which_page, 1);
    EXPECT_EQ(chooser->getChildren().front()->getLocalZOrder(), 0);
    EXPECT_TRUE(shows(chooser->getChildren().front(), "Mini_game_BG.png"));
    // Places inside the sliding node, not on the screen. Page 2 lies 768 to the right, so button 5
    // at 983 shows at 983 - 768 = 215 once its page is in view.
    const std::array<engine::Vec2, 8> places = {{{},
                                                 {215.0f, 750.0f},
                                                 {215.0f, 390.0f},
                                                 {555.0f, 750.0f},
                                                 {555.0f, 390.0f},
                                                 {983.0f, 750.0f},
                                                 {983.0f, 390.0f},
                                                 {1323.0f, 750.0f}}};
    for (int i = 1; i <= 7; ++i)
    {
        engine::Sprite* button =
            childShowing(pages(chooser), "Mini_Game_Level_Screen_objects_" + std::to_string(i) + ".png");
        ASSERT_NE(button, nullptr) << i;
        EXPECT_EQ(button->getPosition(), places[static_cast<std::size_t>(i)]) << i;
    }
    const std::vector<engine::Sprite*> arrows = spritesShowing(chooser, "SettingSubNext.png");
    ASSERT_EQ(arrows.size(), 2u);
    EXPECT_EQ(arrows[0]->getOpacity(), 255) << "next";
    EXPECT_EQ(arrows[1]->getOpacity(), 150) << "previous, on page 1";
    EXPECT_TRUE(arrows[1]->isFlippedX());
    EXPECT_FLOAT_EQ(arrows[0]->getScale(), 0.8f);
    const std::vector<engine::Sprite*> highlights = spritesShowing(chooser, "Mini_Game_Level_Screen_Main_buttons.png");
    ASSERT_EQ(highlights.size(), 2u);
    EXPECT_FLOAT_EQ(highlights[0]->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(highlights[1]->getScale(), 0.0f);
    EXPECT_EQ(spritesShowing(chooser, "Mini_Game_Level_Screen_mini_dot.png").size(), 2u);
    ASSERT_NE(childShowing(chooser, "ViewClose.png"), nullptr);
    EXPECT_FLOAT_EQ(childShowing(chooser, "ViewClose.png")->getPositionY(), 1107.6f);
}

TEST(MiniGameChooser, ArrowsAndDotsTurnThePages)
{
    Harness harness;
    Mini_game_Level_Screen* chooser = openChooser(harness);
    ASSERT_NE(chooser, nullptr);
    const std::vector<engine::Sprite*> highlights = spritesShowing(chooser, "Mini_Game_Level_Screen_Main_buttons.png");
    const std::vector<engine::Sprite*> arrows = spritesShowing(chooser, "SettingSubNext.png");
    harness.clearRecords();

    // Both taps are aimed at controls with nothing to do on page 1; the silence checked below
    // shows that they don't even click.
    tapAt(harness, kPrevious);
    tapAt(harness, kDots[1]);
    harness.frames(2);
    EXPECT_TRUE(harness.playedEffects().empty()) << "the dimmed arrow and the shown page's dot do nothing";
    EXPECT_EQ(chooser->check_which_page, 1);

    tapAt(harness, kNext);
    EXPECT_EQ(chooser->check_which_page, 2);
    EXPECT_EQ(countOf(harness.playedEffects(), "Other button.mp3"), 1);
    EXPECT_TRUE(inputOn()) << "arrows take no input lock";
    // The page number has already changed to 2 although the slide is still running, so this tap
    // would turn back to page 1 if it were taken.
    tapAt(harness, kDots[1]);
    EXPECT_EQ(chooser->check_which_page, 2) << "nothing while the pages slide";
    harness.seconds(0.5);
    // One page width to the left brings page 2 into view.
    EXPECT_FLOAT_EQ(pages(chooser)->getPositionX(), -768.0f);
    EXPECT_FLOAT_EQ(highlights[0]->getScale(), 0.0f);
    EXPECT_FLOAT_EQ(highlights[1]->getScale(), 1.0f);
    EXPECT_EQ(arrows[0]->getOpacity(), 150);
    EXPECT_EQ(arrows[1]->getOpacity(), 255);

    tapAt(harness, kDots[1]);
    EXPECT_EQ(chooser->check_which_page, 1);
    EXPECT_FALSE(inputOn()) << "a dot locks input for 0.5 s";
    EXPECT_FLOAT_EQ(highlights[1]->getScale(), 0.0f) << "both vanish at once";
    // Slightly more than the 0.5 s lock, so that both the slide and the lock have ended.
    harness.seconds(0.55);
    EXPECT_TRUE(inputOn());
    EXPECT_FLOAT_EQ(pages(chooser)->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(highlights[0]->getScale(), 1.0f);
    EXPECT_EQ(arrows[0]->getOpacity(), 255);
    EXPECT_EQ(arrows[1]->getOpacity(), 150);
}

TEST(MiniGameChooser, EachButtonStartsItsGameHalfASecondLater)
{
    // Button → the kind it opens.
    const std::array<int, 8> kinds = {0, 1, 3, 4, 5, 6, 8, 9};
    // A fresh harness for each button keeps one round's scene stack and records out of the next.
    for (int button = 1; button <= 7; ++button)
    {
        SCOPED_TRACE(button);
        Harness harness;
        // Puts TestGame in the factory under the kind this button should open, so a wrong mapping
        // would not bring up TestGame. Button 2, for example, needs kind 3.
        registerTestGame(kinds[static_cast<std::size_t>(button)]);
        Mini_game_Level_Screen* chooser = openChooser(harness);
        ASSERT_NE(chooser, nullptr);
        // Buttons 5 to 7 are on page 2 and can be tapped at their kButtons points only after the
        // slide has ended.
        if (button > 4)
        {
            tapAt(harness, kNext);
            harness.seconds(0.6);
        }
        harness.clearRecords();
        tapAt(harness, kButtons[static_cast<std::size_t>(button)]);
        EXPECT_EQ(countOf(harness.playedEffects(), "Other button.mp3"), 1);
        EXPECT_EQ(check_which_minigame, button) << "the button's number, not yet the kind";
        EXPECT_FALSE(inputOn());
        engine::Node* pressed =
            childShowing(pages(chooser), "Mini_Game_Level_Screen_objects_" + std::to_string(button) + ".png");
        EXPECT_NE(pressed->getActionByTag(game::TAG_SCALE_PULSE), nullptr);
        // Together with the next wait this brackets the half second: at 0.45 s the chooser is
        // still on top, at 0.55 s the game is.
        harness.seconds(0.45);
        EXPECT_EQ(harness.stack().back(), "Mini_game_Level_Screen");
        harness.seconds(0.1);
        EXPECT_EQ(harness.stack(), std::vector<std::string>({"MainScreen", "Mini_game_Level_Screen", "TestGame"}));
        // TestGame::init() writes its kind here, replacing the button's number.
        EXPECT_EQ(check_which_minigame, kinds[static_cast<std::size_t>(button)]);
    }
}

TEST(MiniGameChooser, AButtonWorksWhileThePagesSlide)
{
    Harness harness;
    // Kind 3 is what button 2 opens.
    registerTestGame(3);
    Mini_game_Level_Screen* chooser = openChooser(harness);
    ASSERT_NE(chooser, nullptr);
    tapAt(harness, kNext);
    harness.frames(5);
    // The pages have moved left for five frames, so the tap aims 50 left of the button's resting
    // place.
    tapAt(harness, {215.0f - 50.0f, 390.0f}); // button 2, still nearly where it started
    harness.seconds(0.6);
    EXPECT_EQ(harness.stack().back(), "TestGame");
}

TEST(MiniGameChooser, AGameNotInTheGameYetOnlyClicks)
{
    Harness harness;
    Mini_game_Level_Screen* chooser = openChooser(harness);
    ASSERT_NE(chooser, nullptr);
    // A first-page button whose game has not joined yet (the games joined one by one).
    const int button = 2;
    // The entry keeps its name but loses its create function; the name is needed for the log line
    // expected below.
    const std::string name = takeOutGame(game::MiniGameScenes::kindOfChooserValue(button));
    // Starts from a known 0, so the last check can tell that the refused tap leaves no button
    // number behind.
    check_which_minigame = 0;
    harness.clearRecords();
    tapAt(harness, kButtons[static_cast<std::size_t>(button)]);
    EXPECT_EQ(countOf(harness.playedEffects(), "Other button.mp3"), 1);
    EXPECT_TRUE(inputOn());
    harness.seconds(1.0);
    EXPECT_EQ(harness.stack().back(), "Mini_game_Level_Screen");
    EXPECT_EQ(harness.logged(name + " is not in the game yet"), 1);
    EXPECT_EQ(check_which_minigame, 0);
}

TEST(MiniGameChooser, TheBackKeyPopsItAfterItsFirstSecond)
{
    Harness harness;
    ASSERT_NE(openChooser(harness), nullptr);
    // The first press comes within the opening second and must be ignored; the second comes after
    // about 1.1 s and must work.
    harness.seconds(0.5);
    harness.backKey();
    harness.frames(1);
    EXPECT_EQ(harness.stack().back(), "Mini_game_Level_Screen");
    harness.seconds(0.6);
    harness.clearRecords();
    harness.backKey();
    harness.frames(1);
    EXPECT_EQ(harness.stack(), std::vector<std::string>({"MainScreen"}));
    EXPECT_TRUE(harness.playedEffects().empty()) << "no click";
    EXPECT_EQ(countOf(harness.hostMethods(), "startListening"), 1);
    EXPECT_FALSE(engine::AudioEngine::getInstance().isBackgroundMusicPlaying());
}

TEST(MiniGameChooser, ChooserValuesMapToKinds)
{
    // Indexed by chooser value: 1 to 7 are the buttons, while 8, 9 and 10 give kinds 2, 7 and 10.
    // Values outside 1 to 10 give 0, as 0, 11, 12 and -1 show.
    const std::array<int, 13> kinds = {0, 1, 3, 4, 5, 6, 8, 9, 2, 7, 10, 0, 0};
    for (int value = 0; value <= 12; ++value)
        EXPECT_EQ(game::MiniGameScenes::kindOfChooserValue(value), kinds[static_cast<std::size_t>(value)]) << value;
    EXPECT_EQ(game::MiniGameScenes::kindOfChooserValue(-1), 0);
}
