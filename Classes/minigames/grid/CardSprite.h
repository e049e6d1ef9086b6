#pragma once

#include "render/Sprite.h"

namespace engine {
class Label;
class LayerColor;
} // namespace engine

namespace game {

/// One tile of the number-merging grid: a coloured square (the tile's size less 15 each way, its lower
/// left corner at the tile's x, y) with the number centred on it; 0 shows nothing. The sprite itself has no
/// texture.
class CardSprite : public engine::Sprite
{
public:
    static constexpr int kNumberLabelTag = 8;

    /// Autoreleased; nullptr when the sprite cannot be initialised.
    static CardSprite* createCardSprite(int number, int width, int height, float x, float y);

    bool init() override;
    /// Builds the square and the label for the number.
    void enemyInit(int number, int width, int height, float x, float y);

    int getNumber() const { return number; }
    /// The number, its text and the font size that fits its digits.
    void setNumber(int n);
    std::string getDescription() const override { return "CardSprite"; }

    /// The font size of a number: 100 up to 15, 90 up to 127, 60 up to 1023, 40 from 1024.
    static float fontSizeOf(int n);

    int number = 0;
    engine::Label* numberLabel = nullptr; // a child of the square

protected:
    CardSprite() = default;

private:
    engine::LayerColor* m_square = nullptr; // a child
};

} // namespace game
