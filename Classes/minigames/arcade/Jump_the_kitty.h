#pragma once

#include "core/Screen.h"
#include "minigames/TimedGame.h"

#include <array>
#include <set>

namespace engine {
class Menu;
class MenuItemImage;
class Sprite;
} // namespace engine

namespace game {

class ScoreBoard;
class SkeletonAnimation;

/// Kind 2, the hop game: the pet stands on a stand in the water in the middle of the screen; a short hop
/// (200) or a long hop (400) slides the course of stands under it, and 0.2 s or 0.4 s after the press the
/// game tests whether a stand lies under the pet. A landing scores (+1 short, +2 long), fills the star
/// bar and takes the clock above the stand (+5 s); a fall splashes and, 2.2 s later, sets the pet back on
/// a stand after the course has moved back by 200. The board ends the play and copies Jump_Score.
///
/// Stands are children tagged from 10001 up, clocks from 50001 up; the live ones lie above the last
/// removed tag and below the next tag. A taken clock flies to the corner and is parked hidden; it takes no
/// part in the course moves from then on.
class Jump_the_kitty : public Screen<Jump_the_kitty, TimedGame>
{
public:
    static constexpr int TAG_SHORT_HOP = 101;
    static constexpr int TAG_LONG_HOP = 102;

    bool init() override;
    /// Never scheduled.
    void update(float dt) override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    /// The five clouds and their endless drift.
    void fun_setCloud();
    /// The first call: the first stand and the pet; every later call: one batch of one to five stands.
    void fun_GenerateStand();
    /// Stands, then clocks, that lie left of −500 leave the layer.
    void fun_RemoveStand();
    /// The sky and the mountains scroll 10 and wrap.
    void fun_backGround_Move();
    /// Both hop buttons; the sender's tag tells which.
    void fun_Jump1Action(engine::Ref* sender);
    /// The end of a hop: a landing or a fall.
    void fun_ShowMainFrog(float dt = 0.0f);
    void fun_TapOn(float dt = 0.0f);
    void fun_Check_Back_Coin_Time(float dt = 0.0f);
    void fun_ResertTimerParticle(float dt = 0.0f);

    int getScoreBoardCount() const override { return Jump_Score; }

    float Button_Y_Offset = 0.0f;
    std::array<engine::Sprite*, 4> Sky_Panels{};      // children
    std::array<engine::Sprite*, 4> Water_Panels{};    // children
    std::array<engine::Sprite*, 4> Mountain_Panels{}; // children
    std::array<engine::Sprite*, 20> Trees{};          // children of Mountain_Panels[0]
    int Jump_Score = 0;
    int Stand_Count = 0;
    int Stand_Tag = 10001;
    int Clock_Tag = 50001;
    int Stand_Tag_remove = 10000;
    int Clock_Tag_remove = 50000;
    int First_Stand_Made = 0;
    int Batch_Size = 0;
    bool Hop_Allowed = true;
    int Hop_Kind = 0;
    std::array<engine::Sprite*, 5> Clouds{};           // children
    engine::MenuItemImage* Short_Hop_Button = nullptr; // child of Hop_Menu
    engine::Menu* Hop_Menu = nullptr;                  // a child
    engine::MenuItemImage* Long_Hop_Button = nullptr;  // child of Hop_Menu
    engine::Sprite* Current_Stand = nullptr;           // a child while live
    engine::Sprite* Current_Clock = nullptr;           // a child while live
    SkeletonAnimation* Pet = nullptr;                  // a child
    engine::Sprite* Splash_Sprite = nullptr;           // a child
    engine::Sprite* Water_Ring = nullptr;              // a child

private:
    void addPanels();
    void addTrees();
    void addHopButtons();
    void addFirstStandAndPet();
    void addBatch();
    engine::Sprite* addStand(const std::string& image, float x, int z);

    void hop(engine::MenuItemImage* button, int kind);
    void land();
    void fall();
    /// The ring, the dip of the stand and the clocks under the pet; with `collectSound` the clocks' sound.
    void settleOnStand(bool collectSound);
    void playRing();
    void takeClock(engine::Node* clock);
    /// Every live stand, then every live clock not taken.
    template <class F> void forEachLive(F&& f);
    bool isUnderPet(const engine::Node* node) const;

    /// Clocks taken and on their way to the corner or parked: the course moves leave them alone.
    std::set<int> m_takenClocks;
};

} // namespace game

/// Jump_the_kitty's board (not owned; null when no such game is open).
extern game::ScoreBoard* jump_the_kitty_score;
