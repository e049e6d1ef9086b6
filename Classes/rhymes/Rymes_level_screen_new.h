#pragma once

#include "core/Screen.h"
#include "scene/Node.h"

#include <array>
#include <vector>

namespace engine {
class Sprite;
}

namespace game {

/// The cover-flow chooser: five video cards in five slots over drifting clouds, turned one card at a time
/// by two arrows; only the centre card opens its video (or asks the host for it). The close button pops
/// it. Nothing in the game opens it.
class Rymes_level_screen_new : public Screen<Rymes_level_screen_new>
{
public:
    bool init() override;
    void onExit() override;
    void update(float dt) override;
    /// False: to the next video (cards move left); true: to the previous one.
    void ChangeThumb(bool toPrevious);
    /// False when a card was pressed, true otherwise.
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;

    std::array<engine::Sprite*, 3> Clouds{};
    engine::Sprite* Background = nullptr;
    int Centre_Index = 0;
    engine::Rotation3D Rotation_Left;
    engine::Rotation3D Rotation_Right;
    engine::Rotation3D Rotation_Centre;
    std::vector<engine::Vec2> Slot_Positions;
    engine::Sprite* Next_Arrow = nullptr;
    engine::Sprite* Prev_Arrow = nullptr;
    std::array<engine::Sprite*, 5> Thumbs{};
    std::array<engine::Sprite*, 5> Titles{};
    std::array<engine::Sprite*, 5> Badges{};
    engine::Sprite* Close_Button = nullptr;

private:
    void addClouds();
    void addCards();
    /// Card k placed in a slot at once (position, scale, rotation, z-order).
    void placeCard(int card, int slot);
    void slideCard(int card, int slot);
    void parkCard(int card);
    void showTitleLater(int card);
    void hideTitle(int card);
    bool pressArrow(engine::Sprite* arrow, bool toPrevious, const engine::Vec2& point);
    void close();

    unsigned m_sleepLoop = 0; // the bedroom's sleep loop this chooser started on closing; 0: none
};

} // namespace game
