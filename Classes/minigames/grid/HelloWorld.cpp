/*
 * Runs a sliding number puzzle on a grid of tiles that stay in place: a move changes the numbers
 * they show, not the tiles. A touch's start point is kept until its end, the difference picks one
 * of four directions, and moveLines passes each row or column to moveLine, ordered from the side
 * the numbers slide to. After the move doCheckGameOver either places a new number or replaces the
 * scene with a fresh game. init must build the grid before it places the two starting numbers,
 * since that step reads the tiles.
 */
#include "minigames/grid/HelloWorld.h"

#include "base/Random.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerTouchOneByOne.h"
#include "input/Touch.h"
#include "minigames/grid/CardSprite.h"
#include "render/Label.h"
#include "render/LayerColor.h"
#include "render/TransitionFade.h"
#include "scene/Director.h"

#include <cstdlib>
#include <string>

namespace game {

namespace {
constexpr float kGameOverFadeSeconds = 1.0f;
constexpr int kGap = 15;

float uniform()
{
    return engine::Random::getInstance().nextFloat();
}
} // namespace

bool HelloWorld::init()
{
    if (!engine::Layer::init())
        return false;
    const engine::Size window = engine::Director::getInstance().getWinSize();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    addChild(engine::LayerColor::create(engine::Color4B(180, 170, 160, 255), window.width, window.height));
    createCardSprite(window);
    autoCreateCardNumber();
    autoCreateCardNumber();
    engine::Label* title = engine::Label::createWithSystemFont("SCORE", "HiraKakuProN-W6", 80.0f);
    title->setPosition(window.width / 3.0f, window.height - 40.0f);
    addChild(title);
    scoreLabel = engine::Label::createWithSystemFont("0", "HiraKakuProN-w6", 80.0f);
    scoreLabel->setPosition(window.width - 400.0f, window.height - 50.0f);
    addChild(scoreLabel);
    return true;
}

void HelloWorld::createCardSprite(engine::Size size)
{
    // A window 800 wide and 1200 high gives a pitch of 200, so the squares span 785 and the left
    // margin is 7.5.
    const int c = static_cast<int>(size.height / 6.0f);
    // Centred: the four squares and the three gaps between them span 4c − 15.
    const float left = (size.width - static_cast<float>(kSide * c - kGap)) / 2.0f;
    for (int x = 0; x < kSide; ++x)
    {
        for (int y = 0; y < kSide; ++y)
        {
            CardSprite* card = CardSprite::createCardSprite(0, c, c, left + static_cast<float>(c * x),
                                                            20.0f + static_cast<float>(c * y));
            cardGrid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = card;
            if (card != nullptr)
                addChild(card);
        }
    }
}

void HelloWorld::autoCreateCardNumber()
{
    bool anyEmpty = false;
    for (const auto& column : cardGrid)
        for (const CardSprite* card : column)
            anyEmpty = anyEmpty || card->getNumber() == 0;
    // With no empty tile the draw loop below would never end.
    if (!anyEmpty)
        return;
    std::size_t x = 0;
    std::size_t y = 0;
    do
    {
        x = static_cast<std::size_t>(uniform() * 4.0f);
        y = static_cast<std::size_t>(uniform() * 4.0f);
    } while (cardGrid[x][y]->getNumber() != 0);
    // Nine times in ten a 4.
    cardGrid[x][y]->setNumber(uniform() * 10.0f < 1.0f ? 2 : 4);
}

// Fills the slots from the first on, each taking numbers from the slots behind it. For 0 2 2 4 the
// first slot takes the 2, merges with the next 2 into 4, and the second slot then takes the last
// 4: the line ends as 4 4 0 0 and the score grows by 4.
bool HelloWorld::moveLine(const Line& line)
{
    bool moved = false;
    for (std::size_t target = 0; target < kSide; ++target)
    {
        for (std::size_t source = target + 1; source < kSide; ++source)
        {
            const int number = line[source]->getNumber();
            if (number <= 0)
                continue;
            if (line[target]->getNumber() <= 0)
            {
                // Into the empty target; a further source may still merge into it.
                line[target]->setNumber(number);
                line[source]->setNumber(0);
                moved = true;
                continue;
            }
            if (line[target]->getNumber() == number)
            {
                line[target]->setNumber(number * 2);
                line[source]->setNumber(0);
                score += number * 2;
                scoreLabel->setString(std::to_string(score));
                moved = true;
            }
            // Reached after a merge or at a different number. It limits a slot to one merge per
            // move, so 2 2 4 gives 4 4 and not 8, and keeps numbers from jumping over one another.
            break;
        }
    }
    return moved;
}

bool HelloWorld::moveLines(bool alongRows, bool reversed)
{
    bool moved = false;
    for (std::size_t a = 0; a < kSide; ++a)
    {
        Line line{};
        for (std::size_t b = 0; b < kSide; ++b)
        {
            // Reversed, the first slot is index 3, so the numbers gather at the right or the top.
            const std::size_t along = reversed ? kSide - 1 - b : b;
            line[b] = alongRows ? cardGrid[along][a] : cardGrid[a][along];
        }
        // moveLine stands first so that it runs even when an earlier line has moved.
        moved = moveLine(line) || moved;
    }
    return moved;
}

bool HelloWorld::doLeft()
{
    return moveLines(true, false);
}

bool HelloWorld::doRight()
{
    return moveLines(true, true);
}

bool HelloWorld::doDown()
{
    return moveLines(false, false);
}

bool HelloWorld::doUp()
{
    return moveLines(false, true);
}

bool HelloWorld::isGameOver() const
{
    for (std::size_t x = 0; x < kSide; ++x)
    {
        for (std::size_t y = 0; y < kSide; ++y)
        {
            const int n = cardGrid[x][y]->getNumber();
            if (n == 0)
                return false;
            // Looking right and up is enough: the pair to the left or below was compared from that
            // other tile.
            if (x + 1 < kSide && cardGrid[x + 1][y]->getNumber() == n)
                return false;
            if (y + 1 < kSide && cardGrid[x][y + 1]->getNumber() == n)
                return false;
        }
    }
    return true;
}

void HelloWorld::doCheckGameOver()
{
    if (!isGameOver())
    {
        // Placed after the check, so a grid that this number blocks is noticed at the end of the
        // next touch. On a full grid with a merge left nothing is placed.
        autoCreateCardNumber();
        return;
    }
    engine::Director::getInstance().replaceScene(
        engine::TransitionFade::create(kGameOverFadeSeconds, HelloWorld::createScene()));
}

bool HelloWorld::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    const engine::Vec2 at = touch->getLocation();
    touchStartX = static_cast<int>(at.x);
    touchStartY = static_cast<int>(at.y);
    // Claims the touch; without this its end would not be reported here.
    return true;
}

void HelloWorld::onTouchEnded(engine::Touch* touch, engine::Event*)
{
    const engine::Vec2 at = touch->getLocation();
    swipeDX = static_cast<int>(static_cast<float>(touchStartX) - at.x);
    swipeDY = static_cast<int>(static_cast<float>(touchStartY) - at.y);
    // A positive value is a finger that went left or down; under 5 points right or up still counts so.
    if (std::abs(swipeDX) > std::abs(swipeDY))
    {
        if (swipeDX + 5 > 0)
            doLeft();
        else
            doRight();
    }
    else if (swipeDY + 5 > 0)
    {
        // A tap without movement also ends here: both differences are 0, and 0 + 5 is positive.
        doDown();
    }
    else
    {
        doUp();
    }
    doCheckGameOver();
}

} // namespace game
