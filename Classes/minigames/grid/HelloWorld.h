#pragma once

#include "core/Screen.h"
#include "scene/Layer.h"

#include <array>

namespace engine {
class Event;
class Label;
class Touch;
} // namespace engine

namespace game {

class CardSprite;

/// The number-merging game on a 4 × 4 grid: a swipe slides every number towards one side, equal numbers
/// that meet merge into their sum (added to the score), and a new number comes on an empty tile after each
/// swipe; a grid without a move fades into a new game after 1 s. Stands apart from the mini-game frame: no
/// board, countdown, screen view, music, back key or stored settings.
class HelloWorld : public Screen<HelloWorld, engine::Layer>
{
public:
    static constexpr int kSide = 4;

    bool init() override;
    std::string getDescription() const override { return "HelloWorld"; }

    /// The 16 tiles, their squares centred across the window.
    void createCardSprite(engine::Size size);
    /// A new 4 (nine times in ten) or 2 on a random empty tile; nothing when none is empty.
    void autoCreateCardNumber();
    /// One move of the whole grid; true when a number moved or merged.
    bool doUp();
    bool doDown();
    bool doLeft();
    bool doRight();
    /// After a swipe: a new game when no move is left, else the next number.
    void doCheckGameOver();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    int score = 0;
    engine::Label* scoreLabel = nullptr; // a child
    int touchStartX = 0;
    int touchStartY = 0;
    int swipeDX = 0;
    int swipeDY = 0;
    /// [x][y]: x from the left, y from the bottom.
    std::array<std::array<CardSprite*, kSide>, kSide> cardGrid{}; // children

private:
    using Line = std::array<CardSprite*, kSide>;
    /// Slides one line towards its first tile.
    bool moveLine(const Line& line);
    bool moveLines(bool alongRows, bool reversed);
    bool isGameOver() const;
};

} // namespace game
