/*
 * Runs a screen of seven pages of eight foods each, laid side by side on one strip that slides 768
 * units per page. A touch is checked against the arrows and the close button first and only then,
 * converted into strip space, against the foods; a hit records the food with FoodInventory and
 * sends a flying copy into the basket. The current page is held twice, 1-based in check_layer_pos
 * and 0-based in check_kitchen_inner_view, and page changes keep both in step with the title.
 * Copies of page 1 wait on either side to cover the wrap between last and first page.
 */
#include "rooms/Kitchen_View_Food.h"

#include "actions/BezierTo.h"
#include "actions/DelayTime.h"
#include "actions/MoveTo.h"
#include "actions/Place.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "core/GameGlobals.h"
#include "core/QevMultiLanguageString.h"
#include "platform/AudioEngine.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "rooms/FoodCatalogue.h"
#include "rooms/FoodInventory.h"
#include "rooms/KitchenSprites.h"
#include "rooms/Kitchen_stall_view.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "toolkit/EffectHelpers.h"
#include "toolkit/SoundHelpers.h"

using engine::Vec2;

namespace game {

namespace {
constexpr float kPageWidth = 768.0f;
constexpr float kSlideSeconds = 0.25f;
constexpr float kFlightSeconds = 0.75f;
// Both page locks are longer than the 0.25-second slide, because a page step counts from the
// strip's current x: a step begun in mid-slide would end between two pages.
constexpr float kNextLock = 0.3f;
constexpr float kPreviousLock = 0.55f;
constexpr float kItemLock = 0.75f;
constexpr float kStartVocalDelay = 0.5f;
constexpr float kKeyBackDelay = 1.0f;
const Vec2 kFirstBasketPoint(255.0f, 110.0f);
const Vec2 kBasketOffScreen(1152.0f, 200.0f);
const Vec2 kBasketHome(384.0f, 200.0f);
const char* const kTitleFont = "Arial Rounded Mt Bold";
constexpr float kTitleFontSize = 50.0f;

/// Rows of three, three and two items; the y of each item by page − 1.
constexpr std::array<float, 3> kRowX = {124.0f, 384.0f, 644.0f};
constexpr std::array<float, 2> kLastRowX = {254.0f, 514.0f};
constexpr std::array<std::array<float, 8>, 7> kItemY = {{
    {935.0f, 940.0f, 940.0f, 740.0f, 720.0f, 725.0f, 510.0f, 515.0f},
    {925.0f, 925.0f, 925.0f, 710.0f, 710.0f, 710.0f, 500.0f, 500.0f},
    {915.0f, 915.0f, 915.0f, 700.0f, 700.0f, 700.0f, 495.0f, 495.0f},
    {920.0f, 920.0f, 920.0f, 705.0f, 705.0f, 705.0f, 490.0f, 490.0f},
    {940.0f, 940.0f, 940.0f, 720.0f, 720.0f, 720.0f, 510.0f, 510.0f},
    {915.0f, 915.0f, 915.0f, 705.0f, 705.0f, 705.0f, 490.0f, 490.0f},
    {915.0f, 915.0f, 915.0f, 705.0f, 705.0f, 705.0f, 485.0f, 485.0f},
}};

/// Slides to the point in the slide time and, in the same frame the slide ends, jumps to `rest`.
void slideThenJump(engine::Node* node, Vec2 to, Vec2 rest)
{
    // The two actions run side by side, so the jump relies on its delay matching the slide time.
    // Stopping the node's actions drops both, which is why callers stop the old pair before
    // starting a new one.
    node->runAction(engine::MoveTo::create(kSlideSeconds, to));
    node->runAction(engine::Sequence::create(engine::DelayTime::create(kSlideSeconds), engine::Place::create(rest)));
}
} // namespace

// Gives the place within a single page, without the page's offset in the strip. The page must be 1
// to 7 and the item 1 to 8, since both become array indexes unchecked. On page 1, item 5 has index
// 4 and lands at (384, 720); item 8 has index 7, takes kLastRowX[1] and lands at (514, 515).
Vec2 Kitchen_View_Food::itemPosition(int page, int item)
{
    const auto row = static_cast<std::size_t>(page - 1);
    const auto index = static_cast<std::size_t>(item - 1);
    const float x = item <= 6 ? kRowX[index % 3] : kLastRowX[index - 6];
    return {x, kItemY[row][index]};
}

bool Kitchen_View_Food::init()
{
    if (!beginEntry())
        return false;
    setTapSoundFile("Food Drop in Basket.mp3");
    m_basketPoint = kFirstBasketPoint;
    // The controls must exist before the pages are built, because create_all_play_area ends in
    // openPage, which writes to the title label.
    addControls();
    create_all_play_area();
    finishEntry(kStartVocalDelay, kKeyBackDelay);
    return true;
}

void Kitchen_View_Food::addControls()
{
    m_closeButton =
        addKitchenSprite(this, "ViewClose.png", Vec2(727.0f, 980.0f + 2.9f * static_cast<float>(I5_Width)), 10);
    addBasket();
    // After the basket, so the title box draws over its front.
    m_nextArrow = addKitchenSprite(this, "SettingSubNext.png", Vec2(700.0f, 250.0f), 10);
    m_prevArrow = addKitchenSprite(this, "SettingSubNext.png", Vec2(70.0f, 250.0f), 10);
    m_prevArrow->setFlippedX(true);
    m_titleBox = addKitchenSprite(this, "H_Taking_kitchen_Food_Box.png", Vec2(386.0f, 195.0f), 10);
    m_titleLabel = engine::Label::createWithSystemFont("Juice", kTitleFont, kTitleFontSize);
    m_titleLabel->setColor(engine::Color3B::BLACK);
    m_titleLabel->setPosition(m_titleBox->getContentSize().width / 2.0f, m_titleLabel->getContentSize().height);
    m_titleBox->addChild(m_titleLabel);
}

void Kitchen_View_Food::addBasket()
{
    // The front has z 10 and the back z 5, so that the flying copies at z 6 drop between them and
    // look as if they lie inside the basket.
    m_basketFront = addKitchenSprite(this, "H_Taking_kitchen_Food_Basket_Front.png", kBasketOffScreen, 10);
    m_basketBack = addKitchenSprite(this, "H_Taking_kitchen_Food_Basket_Back.png", kBasketOffScreen, 5);
    for (engine::Sprite* part : {m_basketFront, m_basketBack})
    {
        part->stopAllActions();
        part->runAction(engine::MoveTo::create(kSlideSeconds, kBasketHome));
    }
}

// Builds a picture of page 1 that is used only during wraps. Its sprites are not kept in m_items,
// so taps are never tested against them.
engine::Layer* Kitchen_View_Food::addWrapCopy(float x)
{
    engine::Layer* copy = engine::Layer::create();
    copy->setPosition(x, 0.0f);
    addChild(copy, 1);
    addKitchenSprite(copy, FoodCatalogue::pageBackground(1), Vec2(384.0f, 512.0f), 0);
    for (int item = 1; item <= kItems; ++item)
        addKitchenSprite(copy, FoodCatalogue::itemPicture(1, item), itemPosition(1, item), 0);
    return copy;
}

void Kitchen_View_Food::create_all_play_area()
{
    m_rightWrapCopy = addWrapCopy(kPageWidth);
    m_leftWrapCopy = addWrapCopy(-kPageWidth);

    m_pageStrip = engine::Layer::create();
    m_pageStrip->setPosition(0.0f, 0.0f);
    addChild(m_pageStrip, 1);
    const float middle = engine::Director::getInstance().getWinSize().height / 2.0f;
    // All backgrounds are added before any food: everything in the strip shares z 0, so the order
    // of adding decides what is drawn on top.
    for (int page = 1; page <= kPages; ++page)
    {
        const float left = kPageWidth * static_cast<float>(page - 1);
        m_pageBackgrounds[static_cast<std::size_t>(page - 1)] =
            addKitchenSprite(m_pageStrip, FoodCatalogue::pageBackground(page), Vec2(384.0f + left, middle), 0);
    }
    for (int page = 1; page <= kPages; ++page)
    {
        const Vec2 left(kPageWidth * static_cast<float>(page - 1), 0.0f);
        for (int item = 1; item <= kItems; ++item)
            m_items[static_cast<std::size_t>(page - 1)][static_cast<std::size_t>(item - 1)] = addKitchenSprite(
                m_pageStrip, FoodCatalogue::itemPicture(page, item), itemPosition(page, item) + left, 0);
    }
    openPage(check_layer_pos);
}

void Kitchen_View_Food::openPage(int category)
{
    // Any other value leaves the strip on page 1 under the label's first text.
    if (category < 1 || category > kPages)
        return;
    m_pageStrip->stopAllActions();
    // Moving the strip left by the page's offset brings that page to x 0; page 3 gives -1536.
    m_pageStrip->setPosition(-kPageWidth * static_cast<float>(category - 1), 0.0f);
    check_kitchen_inner_view = category - 1;
    showTitle(category);
}

void Kitchen_View_Food::showTitle(int category)
{
    m_titleLabel->setString(QevMultiLanguageString(FoodCatalogue::titleKey(category)));
}

void Kitchen_View_Food::addFood(int category, int item)
{
    FoodInventory::add(category, item);
}

void Kitchen_View_Food::Start_Vocal(float)
{
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.playEffect("", false, 1.0f, 0.0f, 1.0f);
    audio.playEffect("Tool Entry.mp3", false, 1.0f, 0.0f, 1.0f);
}

bool Kitchen_View_Food::onTouchesBegan(engine::Touch*, engine::Event*)
{
    const Vec2 point = getTouchPoint();
    if (m_nextArrow->getBoundingBox().containsPoint(point))
    {
        nextPage();
        return true;
    }
    if (m_prevArrow->getBoundingBox().containsPoint(point))
    {
        previousPage();
        return true;
    }
    if (m_closeButton->getBoundingBox().containsPoint(point))
    {
        // Effects are stopped before the tap sound starts, otherwise the tap itself would be cut
        // off.
        engine::AudioEngine::getInstance().stopAllEffects();
        TapSound();
        ScaleInOutEffectOnce(m_closeButton);
        backToStall();
        return true;
    }
    // The foods' boxes are in strip coordinates, so the point goes through world space into the
    // strip. With page 3 shown, a touch at x 124 becomes 1660.
    tapItems(m_pageStrip->convertToNodeSpace(convertToWorldSpace(point)));
    return true;
}

void Kitchen_View_Food::nextPage()
{
    TapSound();
    // The counter is raised first, so index is the 0-based number of the page to show. From page 2
    // it becomes 2, the title and check_layer_pos take 3, and the strip goes from -768 to -1536.
    // Only 7, one past the last page, wraps.
    const int index = ++check_kitchen_inner_view;
    if (index >= 1 && index <= 6)
    {
        showTitle(index + 1);
        check_layer_pos = index + 1;
        m_pageStrip->stopAllActions();
        m_pageStrip->runAction(
            engine::MoveTo::create(kSlideSeconds, Vec2(m_pageStrip->getPositionX() - kPageWidth, 0.0f)));
    }
    else if (index == kPages)
    {
        wrapToFirstPage();
    }
    lockInput(kNextLock);
}

void Kitchen_View_Food::wrapToFirstPage()
{
    // Page 1's copy slides in from the right over the seam; the strip then jumps back under it.
    m_rightWrapCopy->stopAllActions();
    slideThenJump(m_rightWrapCopy, Vec2(0.0f, 0.0f), Vec2(kPageWidth, 0.0f));
    m_pageStrip->stopAllActions();
    // From page 7 the strip slides from -4608 to -5376, out of view, and then returns to 0, where
    // its real page 1 replaces the copy.
    slideThenJump(m_pageStrip, Vec2(m_pageStrip->getPositionX() - kPageWidth, 0.0f), Vec2(0.0f, 0.0f));
    showTitle(1);
    check_layer_pos = 1;
    check_kitchen_inner_view = 0;
}

void Kitchen_View_Food::previousPage()
{
    TapSound();
    // Mirror of nextPage: from page 3 the index drops to 1, page 2 is titled and the strip moves
    // from -1536 to -768. Only -1, one before page 1, wraps.
    const int index = --check_kitchen_inner_view;
    if (index >= 0 && index <= 5)
    {
        showTitle(index + 1);
        check_layer_pos = index + 1;
        m_pageStrip->stopAllActions();
        m_pageStrip->runAction(
            engine::MoveTo::create(kSlideSeconds, Vec2(m_pageStrip->getPositionX() + kPageWidth, 0.0f)));
    }
    else if (index == -1)
    {
        wrapToLastPage();
    }
    lockInput(kPreviousLock);
}

void Kitchen_View_Food::wrapToLastPage()
{
    const float last = -kPageWidth * static_cast<float>(kPages - 1);
    m_leftWrapCopy->stopAllActions();
    // This branch needs the strip resting exactly on page 1. From any other position the code
    // below slides one page to the right behind the left copy and ends on page 1 instead of page
    // 7.
    if (m_pageStrip->getPosition() == Vec2(0.0f, 0.0f))
    {
        // Page 1's copy slides out to the right while page 7 slides in from the left.
        m_leftWrapCopy->setPosition(0.0f, 0.0f);
        slideThenJump(m_leftWrapCopy, Vec2(kPageWidth, 0.0f), Vec2(-kPageWidth, 0.0f));
        showTitle(kPages);
        check_layer_pos = kPages;
        m_pageStrip->stopAllActions();
        // At -5376 page 7 sits just left of the view, so sliding to -4608 brings it in. The copy
        // set to x 0 above hides that the strip's own page 1 has gone.
        m_pageStrip->setPosition(last - kPageWidth, 0.0f);
        m_pageStrip->runAction(engine::MoveTo::create(kSlideSeconds, Vec2(last, 0.0f)));
        check_kitchen_inner_view = kPages - 1;
        return;
    }
    m_leftWrapCopy->setPosition(-kPageWidth, 0.0f);
    slideThenJump(m_leftWrapCopy, Vec2(0.0f, 0.0f), Vec2(-kPageWidth, 0.0f));
    showTitle(1);
    check_layer_pos = 1;
    m_pageStrip->stopAllActions();
    slideThenJump(m_pageStrip, Vec2(m_pageStrip->getPositionX() + kPageWidth, 0.0f), Vec2(0.0f, 0.0f));
    check_kitchen_inner_view = 0;
}

// The break leaves only the page loop, so each item number is taken at most once per tap, yet
// foods with different numbers whose boxes overlap at the point are all taken.
bool Kitchen_View_Food::tapItems(Vec2 inStrip)
{
    bool tapped = false;
    for (int item = 1; item <= kItems; ++item)
    {
        for (int category = 1; category <= kPages; ++category)
        {
            if (!getItem(category, item)->getBoundingBox().containsPoint(inStrip))
                continue;
            takeItem(category, item);
            tapped = true;
            break;
        }
    }
    return tapped;
}

void Kitchen_View_Food::takeItem(int category, int item)
{
    // The food is recorded at once, before the flight, so leaving the screen early does not lose
    // it. The copy is a child of the view, not the strip, and therefore stays in the basket when
    // pages change.
    addFood(category, item);
    Tap_Sound();
    // The copy starts from the page-1 place of the item, whatever page is shown.
    engine::Sprite* copy =
        addKitchenSprite(this, FoodCatalogue::flyingPicture(category, item), itemPosition(1, item), 6);
    const Vec2 touch = getTouchPoint();
    // The curve bends towards the middle of the screen. A touch at (200, 700) gives control points
    // (300, 950) and (400, 550); at x 600 they lie at x 500 and 400.
    const float bend = touch.x <= 384.0f ? 1.0f : -1.0f;
    engine::ccBezierConfig path;
    path.controlPoint_1 = Vec2(touch.x + 100.0f * bend, touch.y + 250.0f);
    path.controlPoint_2 = Vec2(touch.x + 200.0f * bend, touch.y - 150.0f);
    path.endPosition = m_basketPoint;
    copy->stopAllActions();
    copy->runAction(engine::Spawn::create(engine::ScaleTo::create(kFlightSeconds, 0.5f, 0.5f),
                                          engine::BezierTo::create(kFlightSeconds, path)));
    advanceBasketPoint();
    lockInput(kItemLock);
}

// Called after a flight has taken its end point, so the first food lands at (255, 110). A row has
// seven places, x 255 to 513 in steps of 43. Rows rise through y 110, 160, 210 and 260; after 28
// foods the row at 260 is filled again.
void Kitchen_View_Food::advanceBasketPoint()
{
    if (m_basketPoint.x < 513.0f)
    {
        m_basketPoint.x += 43.0f;
        return;
    }
    m_basketPoint.x = 255.0f;
    if (m_basketPoint.y <= 250.0f)
        m_basketPoint.y += 50.0f;
}

void Kitchen_View_Food::backToStall()
{
    engine::Director::getInstance().replaceScene(Kitchen_stall_view::createScene());
}

void Kitchen_View_Food::onBackKey()
{
    stopAllActions();
    engine::AudioEngine::getInstance().stopAllEffects();
    backToStall();
}

} // namespace game
