/*
 * Builds one tile of a number grid as a sprite holding a coloured square, which in turn holds a
 * text label. The factory makes the tile and lets enemyInit add its children; later changes go
 * through setNumber, which keeps the stored number, the text and the font size in step.
 */
#include "minigames/grid/CardSprite.h"

#include "render/Label.h"
#include "render/LayerColor.h"

#include <new>
#include <string>

namespace game {

namespace {
constexpr int kGap = 15;
constexpr const char* kFont = "HiraKakuProN-W6";

std::string numberText(int n)
{
    // Zero and negative numbers give an empty text, so the tile looks blank.
    return n >= 1 ? std::to_string(n) : std::string();
}
} // namespace

CardSprite* CardSprite::createCardSprite(int number, int width, int height, float x, float y)
{
    auto* card = new (std::nothrow) CardSprite();
    if (card == nullptr)
        return nullptr;
    card = engine::autoreleasedIfInitialised(card, card->init());
    if (card != nullptr)
        card->enemyInit(number, width, height, x, y);
    return card;
}

bool CardSprite::init()
{
    return engine::Sprite::init();
}

float CardSprite::fontSizeOf(int n)
{
    if (n >= 1024)
        return 40.0f;
    if (n >= 128)
        return 60.0f;
    if (n >= 16)
        return 90.0f;
    return 100.0f;
}

void CardSprite::enemyInit(int n, int width, int height, float x, float y)
{
    number = n;
    const auto side = [](int length) { return static_cast<float>(length - kGap); };
    m_square = engine::LayerColor::create(engine::Color4B(200, 190, 180, 255), side(width), side(height));
    m_square->setPosition(x, y);
    addChild(m_square);
    numberLabel = engine::Label::createWithSystemFont(numberText(n), kFont, fontSizeOf(n), engine::Size::ZERO,
                                                      engine::TextHAlignment::CENTER);
    // Relative to the square, not the tile: a width of 200 gives a side of 185 and an x of 92.5.
    numberLabel->setPosition(side(width) / 2.0f, side(height) / 2.0f);
    numberLabel->setTag(kNumberLabelTag);
    m_square->addChild(numberLabel);
}

void CardSprite::setNumber(int n)
{
    // Stored before the label check, so a tile without a label still reports its number.
    number = n;
    if (numberLabel == nullptr)
        return;
    numberLabel->setSystemFontSize(fontSizeOf(n));
    numberLabel->setString(numberText(n));
}

} // namespace game
