#pragma once

#include "core/Screen.h"

#include <array>
#include <cstdint>

namespace engine {
class Layer;
class Sprite;
} // namespace engine

namespace game {

/// The mini-game chooser that the room bar pushes over the home room: seven game buttons on two pages that
/// slide sideways (arrows and page dots), a close button and the back key that pop back to the room. A
/// button writes its number into `check_which_minigame` and pushes that game 0.5 s later, with input off
/// meanwhile; a game not in the game yet only clicks and pulses, with one log line.
class Mini_game_Level_Screen : public Screen<Mini_game_Level_Screen>
{
public:
    static constexpr int kButtonCount = 7;
    static constexpr int kPageCount = 2;

    bool init() override;
    /// Does nothing; never scheduled.
    void update(float dt) override;

    /// Pushes the game of the value in `check_which_minigame` (button 1..7, or 8..10); nothing otherwise.
    void Naviagte(float dt = 0.0f);

    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;

    /// The page shown, 1 or 2.
    int check_which_page = 1;

protected:
    void onBackKey() override;

private:
    void addPages();
    void addPageDots();
    void addArrows();
    bool tryArrows();
    bool isHit(const engine::Node* node, const engine::Vec2& point) const;
    bool isSliding() const;
    void pressGame(int button);
    void pressDot(int page);
    /// One page forward (+1) or back (−1).
    void turnPage(int step);
    void close();

    engine::Layer* m_pages = nullptr; // a child: holds the game buttons, slides by 768 a page
    /// By number, [0] unused; null without their pictures.
    std::array<engine::Sprite*, kButtonCount + 1> m_gameButtons{};
    std::array<engine::Sprite*, kPageCount + 1> m_dots{};
    std::array<engine::Sprite*, kPageCount + 1> m_highlights{};
    engine::Sprite* m_nextArrow = nullptr;     // a child
    engine::Sprite* m_previousArrow = nullptr; // a child
    engine::Sprite* m_closeButton = nullptr;   // a child
};

} // namespace game
