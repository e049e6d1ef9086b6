#pragma once

#include "Harness.h"
#include "core/GameGlobals.h"
#include "core/Screen.h"
#include "input/EventDispatcher.h"
#include "minigames/MiniGameScenes.h"
#include "minigames/MiniGameTags.h"
#include "minigames/Mini_game_Level_Screen.h"
#include "minigames/ScoreBoard.h"
#include "minigames/ScoreBoardGame.h"
#include "render/Label.h"
#include "render/ProgressTimer.h"
#include "render/Sprite.h"
#include "render/TextureCache.h"
#include "scene/Director.h"

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace minigametest {

/// A small timed game of any kind, set up as every timed game is: its kind and a zero score, a board at
/// z-order 1000 under TAG_SCOREBOARD, the help layer open, the layer squeezed. Its back key is the board's
/// ladder. The fields the board reads are plain members the test sets.
class TestGame : public game::Screen<TestGame>, public game::ScoreBoardGame
{
public:
    /// The kind the next TestGame plays.
    inline static int nextKind = 3;

    bool init() override
    {
        if (!beginEntry())
            return false;
        kind = nextKind;
        check_which_minigame = kind;
        Current_Level_Score = 0;
        board = game::ScoreBoard::create();
        addChild(board, 1000, game::TAG_SCOREBOARD);
        board->create_help_layer();
        finishEntry();
        return true;
    }

    int getScoreBoardCount() const override { return count; }
    int getConeFirstTag() const override { return coneFirst; }
    int getConeNextTag() const override { return coneNext; }
    void fun_Create_Cheeze() override { ++rowsMade; }
    void stopPlaySteps() override { ++playStops; }

    int kind = 0;
    game::ScoreBoard* board = nullptr; // a child
    int count = 0;
    int coneFirst = 10000;
    int coneNext = 10000;
    int rowsMade = 0;
    int playStops = 0;

protected:
    void onBackKey() override { board->onGameBackKey(); }
};

/// TestGame plays the kind, and the factory starts it for that kind.
inline void registerTestGame(int kind)
{
    TestGame::nextKind = kind;
    game::MiniGameScenes::getInstance().registerGame(kind, {"TestGame", &TestGame::createScene});
}

/// Takes the kind's game out until the next launch, as a game was before it joined the game; its name.
inline std::string takeOutGame(int kind)
{
    const std::string name = game::MiniGameScenes::getInstance().game(kind).name;
    game::MiniGameScenes::getInstance().registerGame(kind, {name, nullptr});
    return name;
}

/// The screen point of a point of a layer squeezed to a y scale of 0.8 about the window's middle (the game
/// layer and so its board, the chooser).
inline engine::Vec2 onScreen(engine::Vec2 layerPoint)
{
    return {layerPoint.x, 512.0f + (layerPoint.y - 512.0f) * 0.8f};
}

inline void tapAt(testsupport::Harness& harness, engine::Vec2 layerPoint)
{
    const engine::Vec2 screen = onScreen(layerPoint);
    harness.tap(screen.x, screen.y);
}

/// Board points of its buttons; the lift of the top row is 2.9 × I5_Width.
inline const engine::Vec2 kHintButton{592.0f, 964.0f + 127.6f};
inline const engine::Vec2 kPauseButton{707.0f, 964.0f + 127.6f};
inline const engine::Vec2 kDoneButton{630.0f, 780.0f};
/// The pause menu's buttons 1..4 ([0] unused): Continue, Restart level, Choose level, Main menu.
inline const engine::Vec2 kPauseMenu[5] = {{}, {369.0f, 720.0f}, {369.0f, 560.0f}, {369.0f, 400.0f}, {369.0f, 240.0f}};
/// The popup's buttons.
inline const engine::Vec2 kPopupRestart{520.0f, 275.0f};
inline const engine::Vec2 kPopupMenu{250.0f, 275.0f};

/// A TestGame of the kind pushed over the title scene of a launched game, after its first frame.
inline TestGame* startGame(testsupport::Harness& harness, int kind)
{
    TestGame::nextKind = kind;
    harness.frames(1);
    engine::Director::getInstance().pushScene(TestGame::createScene());
    harness.frames(1);
    return harness.findFirst<TestGame>();
}

/// The chooser over the title scene of a launched game, then a TestGame of the kind through the factory.
inline TestGame* startFromChooser(testsupport::Harness& harness, int kind)
{
    registerTestGame(kind);
    harness.frames(1);
    engine::Director::getInstance().pushScene(game::Mini_game_Level_Screen::createScene());
    harness.frames(1);
    game::MiniGameScenes::getInstance().push(kind);
    harness.frames(1);
    return harness.findFirst<TestGame>();
}

/// Past the help layer's pop-in lock, Done, and past the closing.
inline void closeHelp(testsupport::Harness& harness)
{
    harness.seconds(0.6);
    tapAt(harness, kDoneButton);
    harness.seconds(0.6);
}

/// The chooser over the title scene of a launched game, then the game of the chooser's value (the frame's
/// navigation index) pushed as the chooser does it; the game's layer after a frame.
template <class Game> Game* openByChooserValue(testsupport::Harness& harness, int chooserValue)
{
    harness.frames(1);
    engine::Director::getInstance().pushScene(game::Mini_game_Level_Screen::createScene());
    harness.frames(1);
    game::MiniGameScenes::getInstance().push(game::MiniGameScenes::kindOfChooserValue(chooserValue));
    harness.frames(1);
    return harness.findFirst<Game>();
}

/// The same, with the help layer closed with Done and past its closing.
template <class Game> Game* openPastHelpByChooserValue(testsupport::Harness& harness, int chooserValue)
{
    Game* play = openByChooserValue<Game>(harness, chooserValue);
    if (play != nullptr)
        closeHelp(harness);
    return play;
}

/// Frames until the board's count changes (at most `limit`); the number run.
inline int framesToNextTick(testsupport::Harness& harness, const game::ScoreBoard* board, int limit = 200)
{
    const int before = board->Timer_Count;
    for (int frame = 1; frame <= limit; ++frame)
    {
        harness.frames(1);
        if (board->Timer_Count != before)
            return frame;
    }
    return -1;
}

inline bool inputOn()
{
    return engine::Director::getInstance().getEventDispatcher().isEnabled();
}

inline bool countdownRuns(const game::ScoreBoard* board)
{
    return board->isScheduled(schedule_selector(game::ScoreBoard::fun_Timer));
}

inline int countOf(const std::vector<std::string>& names, const std::string& name)
{
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

/// Setting writes of the key so far.
inline int writesOf(const testsupport::Harness& harness, const std::string& key)
{
    int count = 0;
    for (const nlohmann::json& write : harness.events("setting"))
        count += write.value("key", "") == key ? 1 : 0;
    return count;
}

/// The screen names sent to analytics so far.
inline std::vector<std::string> screenViews(testsupport::Harness& harness)
{
    std::vector<std::string> names;
    for (const auto& call : harness.host().getCalls())
        if (call.method == "sendScreen" && !call.args.empty())
            if (const auto* name = std::get_if<std::string>(&call.args.front()))
                names.push_back(*name);
    return names;
}

/// Whether the sprite shows the image file.
inline bool shows(const engine::Node* node, const std::string& file)
{
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite != nullptr && sprite->getTexture() != nullptr &&
           sprite->getTexture() == engine::TextureCache::getInstance().addImage(file);
}

/// The first child of the node that shows the image file, or nullptr.
inline engine::Sprite* childShowing(const engine::Node* node, const std::string& file)
{
    if (node == nullptr)
        return nullptr;
    for (engine::Node* child : node->getChildren())
        if (shows(child, file))
            return static_cast<engine::Sprite*>(child);
    return nullptr;
}

/// The texts of the labels among the node's descendants, depth first.
inline void collectTexts(const engine::Node* node, std::vector<std::string>& texts)
{
    for (const engine::Node* child : node->getChildren())
    {
        if (const auto* label = dynamic_cast<const engine::Label*>(child))
            texts.push_back(label->getString());
        collectTexts(child, texts);
    }
}

inline std::vector<std::string> textsUnder(const engine::Node* node)
{
    std::vector<std::string> texts;
    if (node != nullptr)
        collectTexts(node, texts);
    return texts;
}

} // namespace minigametest
