#pragma once

#include "core/Screen.h"

#include <array>

namespace engine {
class Label;
class Layer;
class ProgressTimer;
class Sprite;
} // namespace engine

namespace game {

class ScoreBoardGame;

/// The overlay every timed mini-game puts over its own layer: the countdown from 20 with its red warning,
/// the star bar, the floating bonus-seconds label, the hint and pause buttons with their help and pause
/// layers, and the play end (best score of the kind stored, completion popup added).
///
/// How a game uses it: write its kind into `check_which_minigame` (and 0 into `Current_Level_Score`), then
/// `ScoreBoard::create()`, keep the pointer in its own global, add the board to its layer (z-order 1000 or
/// 1001, tag TAG_SCOREBOARD) and call create_help_layer(); the countdown starts when the help layer's Done
/// closes it. The board reads the game through its parent as a ScoreBoardGame. The board never swallows a
/// touch: the game sees every touch after the board and tests `Is_Help_Open` and the board's children
/// TAG_PAUSE_LAYER, TAG_HELP_LAYER and TAG_COMPLETE_POPUP (or isPlayEnded()) before it acts.
///
/// The play ends at most once per board: after the end the countdown never runs again, the score and the
/// star bar no longer change, and the board's own buttons and layers take no touch (the popup does).
class ScoreBoard : public Screen<ScoreBoard>
{
public:
    bool init() override;
    /// Does nothing.
    void update(float dt) override;

    /// One countdown tick: shows the count, warns at 5 and below, counts down, ends the play below 0.
    /// Schedule it on the board (scheduleCountdown does so); the time step is ignored.
    void fun_Timer(float dt = 0.0f);
    /// Schedules fun_Timer every 1.0 s for ever, first after `firstDelay` seconds (0: one full second; a
    /// game's first input passes 0.1). Already scheduled, it keeps its timing: nothing restarts or doubles
    /// the countdown. Nothing once the play has ended.
    void scheduleCountdown(float firstDelay = 0.0f);
    /// Ends the play now (the game's last pattern is done); nothing once it has ended.
    void check_game_complated();
    bool isPlayEnded() const { return m_playEnded; }

    /// Raises `Current_Level_Score` and the star bar by the rule of the running kind; may be scheduled on
    /// the board (the time step is ignored). Nothing once the play has ended.
    void fun_ProgressFill(float dt = 0.0f);
    /// The bonus sound and the "+N Seconds" label floating up, for the kinds that grant bonus seconds
    /// (1, 3, 4, 5, 6, 7). Adds no time: the game adds to Timer_Count and rewrites Timer_Label itself.
    void fun_1SecPlusAction();

    /// Opens the pause layer (the caller unschedules fun_Timer first).
    void game_pause_layer();
    /// Opens the help layer with the picture of the running kind (its Done starts the countdown).
    void create_help_layer();
    /// The help layer's closing animation is over.
    void fun_HelpClosed();

    /// The games' input guard: true while a help layer is open or closing, the pause layer is open or the
    /// play has ended (`Is_Help_Open`, or a child TAG_COMPLETE_POPUP, TAG_PAUSE_LAYER or, with
    /// `withHelpChild`, TAG_HELP_LAYER). The grid games pass false.
    bool isRefusingInput(bool withHelpChild = true) const;
    /// The games' back-key ladder, first matching step: a help layer there is closed (countdown on, input
    /// off 0.5 s; kind 4 makes its first row once); else with the popup shown the game scene is popped; else
    /// an open pause layer is closed (countdown on, input off 0.25 s); else the countdown stops and the pause
    /// layer opens.
    void onGameBackKey();

    /// An input lock of `seconds` (the whole dispatcher off, back on once after the delay).
    void Touch_Method(float seconds) { lockInput(seconds); }
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;

    // Read and written by the games.
    /// Seconds left; 20 after init. Games add bonus seconds.
    int Timer_Count = 0;
    /// "00 : %02d" of the count before the latest tick.
    engine::Label* Timer_Label = nullptr; // a child
    int Is_Paused = 0;
    int Is_Help_Open = 0;
    /// The pause and help layers while they are children of the board, else nullptr.
    engine::Layer* Pause_Layer = nullptr;
    engine::Layer* Help_Layer = nullptr;
    /// The star bar, 0..100 (the bar clamps), filling left to right.
    engine::ProgressTimer* progress_main = nullptr; // a child

private:
    void Create_PlayArea();
    void addStarBar();
    void addBonusLabel();

    void startWarningPulse();
    /// The play end; every road to it runs through here.
    void endPlay();
    void runKindStepAtPlayEnd();
    void storeBestScore();
    ScoreBoardGame* game() const;
    int coneCountLeftOfScreen() const;

    void onIdleTouch();
    void onHelpTouch();
    void onPauseTouch();
    void closeHelpLayer();
    void closePauseLayer();
    /// Kind 4's first row of blocks, once per play.
    void makeFirstRowOnce();
    void pressPauseMenu(int button);
    /// The layer popping in from scale 0, added at z-order 101 with the tag.
    engine::Layer* addPopupLayer(int tag);
    void addPauseMenu();
    bool isHit(const engine::Node* node) const;

    engine::Sprite* Hint_Button = nullptr;  // a child
    engine::Sprite* Pause_Button = nullptr; // a child
    engine::Sprite* Board_Plate = nullptr;  // a child
    /// Children of the pause layer (by number 1..4, [0] unused); used only while Is_Paused.
    engine::Sprite* Pause_Background = nullptr;
    std::array<engine::Sprite*, 5> Pause_Menu_Button{};
    std::array<engine::Label*, 5> Pause_Menu_Label{};
    engine::Label* Plus_Seconds_Label = nullptr; // a child
    engine::Sprite* Star_Back = nullptr;         // a child
    /// Children of the help layer; used only while Is_Help_Open.
    engine::Sprite* Help_Picture = nullptr;
    engine::Sprite* Help_Done_Button = nullptr;
    engine::Sprite* Help_Background = nullptr;

    bool m_playEnded = false;
};

} // namespace game
