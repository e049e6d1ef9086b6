/*
 * Shows the videos as a carousel of five slots, with the card at Centre_Index upright in the
 * middle and its neighbours tilted at the sides. A touch on an arrow goes through pressArrow() to
 * ChangeThumb(), which places, slides and parks cards and then moves Centre_Index; a touch on the
 * centre card opens its video. Arrow opacity doubles as the enabled state, and a delay on
 * Background blocks the arrows while cards slide. Cards are indexed from 0 and videos from 1,
 * hence the k + 1 in the calls.
 */
#include "rhymes/Rymes_level_screen_new.h"

#include "actions/DelayTime.h"
#include "actions/EasingAction.h"
#include "actions/MoveTo.h"
#include "actions/Place.h"
#include "actions/RepeatForever.h"
#include "actions/RotateTo.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Show.h"
#include "actions/Spawn.h"
#include "core/GameGlobals.h"
#include "core/demoClass.h"
#include "render/Sprite.h"
#include "rhymes/ChooserClose.h"
#include "rhymes/RhymeCatalogue.h"
#include "rhymes/RhymesView.h"
#include "toolkit/CreationHelpers.h"

namespace game {

namespace {
constexpr int kCards = 5;
constexpr int kCentreSlot = 2;
constexpr float kSlideSeconds = 0.3f;
// Longer than kSlideSeconds, so the cards have come to rest before an arrow can move them again.
constexpr float kBusySeconds = 0.5f;
constexpr std::uint8_t kArrowOn = 255;
constexpr std::uint8_t kArrowOff = 155;
// Tells the two opacities apart: 255 is above it and active, 155 is below and inactive.
constexpr std::uint8_t kArrowActiveAbove = 200;
constexpr float kBackgroundCompactScaleY = 1.35f;
const engine::Vec2 kParked(100000.0f, 100000.0f);

struct Slot
{
    float x;
    float scale;
    int z;
};
// Slots from left to right. The centre has the largest scale and the highest z, so it covers its
// neighbours where they overlap.
constexpr Slot kSlots[kCards] = {{94 * ScreenRatioX + 30, 0.85f, 3},
                                 {166 * ScreenRatioX + 30, 0.95f, 4},
                                 {406 * ScreenRatioX, 1.0f, 5},
                                 {637 * ScreenRatioX, 0.95f, 4},
                                 {710 * ScreenRatioX, 0.85f, 3}};
constexpr float kSlotY = 636 * ScreenRatioY - 20 * ScreenRatioY;

struct Drift
{
    engine::Vec2 from;
    engine::Vec2 to;
    float seconds;
};
const Drift kDrifts[3] = {
    {{900, 950}, {-250, 950}, 20.0f}, {{900, 600}, {-250, 600}, 25.0f}, {{-250, 300}, {900, 300}, 30.0f}};

// Only the centre card answers, inside this rectangle (corner, width, height, times the ratios).
const engine::Rect kPressArea(157 * ScreenRatioX, 378 * ScreenRatioY, 440 * ScreenRatioX, 500 * ScreenRatioY);

engine::Vec2 onCanvas(engine::Vec2 design)
{
    return {design.x * ScreenRatioX, design.y * ScreenRatioY};
}

bool isActive(const engine::Sprite* arrow)
{
    return arrow != nullptr && arrow->getOpacity() > kArrowActiveAbove;
}

void setArrowOpacity(engine::Sprite* sprite, std::uint8_t opacity)
{
    if (sprite != nullptr)
        sprite->setOpacity(opacity);
}
} // namespace

bool Rymes_level_screen_new::init()
{
    if (!beginEntry())
        return false;
    Background = createSprite(this, "Rhymes_level_screen_bg.png", 384.0f, 512.0f, 0);
    addClouds();
    Close_Button = createSprite(this, "Setting_close.png", onCanvas({712, 963}), 10);
    if (Close_Button != nullptr && isIphone5)
        Close_Button->setPosition(onCanvas({712, 1013}));

    // The x angle also marks the centre card: onTouchesBegan() accepts just a card whose x is 0,
    // so the side rotations must keep a nonzero x.
    Rotation_Left = {4.0f, -15.0f, 2.0f};
    Rotation_Right = {-4.0f, -15.0f, -2.0f};
    Rotation_Centre = {0.0f, 0.0f, 0.0f};
    Centre_Index = 0;
    Next_Arrow = createSprite(this, "Setting_next.png", onCanvas({700, 200}), 11);
    Prev_Arrow = createSprite(this, "Setting_next.png", onCanvas({55, 200}), 11);
    for (engine::Sprite* arrow : {Next_Arrow, Prev_Arrow})
        if (arrow != nullptr)
            arrow->setScale(1.0f);
    if (Prev_Arrow != nullptr)
        Prev_Arrow->setFlippedX(true);
    setArrowOpacity(Next_Arrow, kArrowOn);
    // Card 0 starts in the centre, so there is nothing before it.
    setArrowOpacity(Prev_Arrow, kArrowOff);

    addCards();
    finishEntry();
    scheduleUpdate();
    if (isIphone5 && Background != nullptr)
        Background->setScaleY(kBackgroundCompactScaleY);
    demoClass::ShowFullScreenAd();
    return true;
}

void Rymes_level_screen_new::addClouds()
{
    for (std::size_t i = 0; i < Clouds.size(); ++i)
    {
        const Drift& drift = kDrifts[i];
        Clouds[i] = createSprite(this, "Rhymes_level_screen_clud.png", onCanvas(drift.from), 1);
        if (Clouds[i] == nullptr)
            continue;
        // Each round drifts across and jumps back to the start: the first cloud covers 1150 design
        // units in 20 s, then Place puts it at 900 again.
        Clouds[i]->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveTo::create(drift.seconds, onCanvas(drift.to)), engine::Place::create(onCanvas(drift.from)))));
    }
}

void Rymes_level_screen_new::addCards()
{
    for (int k = 0; k < kCards; ++k)
    {
        Thumbs[k] = createSprite(this, getFormatedString("Rymes_View_DL_new_%d.png", k + 1), kParked, 2);
        if (Thumbs[k] == nullptr)
            continue;
        Thumbs[k]->setScale(1.0f);
        Thumbs[k]->setTag(k + 1);
        // Title and badge are children of the card, so they move, scale and turn with it.
        Titles[k] = createSprite(Thumbs[k], getFormatedString("Rymes_View_DL_new_text_%d.png", k + 1), 300, -30, 2);
        if (Titles[k] != nullptr)
        {
            Titles[k]->setVisible(false);
            Titles[k]->setTag(k + 1);
        }
        Badges[k] = createSprite(Thumbs[k], "Rymes_View_DL_Button.png", 300, 400, 2);
    }
    if (Titles[0] != nullptr)
        Titles[0]->setVisible(true);
    // placeCard() reads these positions, so they are filled before the first card is placed. Cards
    // 0, 1 and 2 take slots 2, 3 and 4; cards 3 and 4 stay parked and the two left slots stay
    // empty.
    for (const Slot& slot : kSlots)
        Slot_Positions.emplace_back(slot.x, kSlotY);
    placeCard(0, kCentreSlot);
    placeCard(1, kCentreSlot + 1);
    placeCard(2, kCentreSlot + 2);
}

void Rymes_level_screen_new::placeCard(int card, int slot)
{
    engine::Sprite* thumb = Thumbs[card];
    if (thumb == nullptr)
        return;
    thumb->setPosition(Slot_Positions[slot]);
    thumb->setScale(kSlots[slot].scale);
    thumb->setRotation3D(slot < kCentreSlot ? Rotation_Left : slot > kCentreSlot ? Rotation_Right : Rotation_Centre);
    reorderChild(thumb, kSlots[slot].z);
}

void Rymes_level_screen_new::slideCard(int card, int slot)
{
    engine::Sprite* thumb = Thumbs[card];
    if (thumb == nullptr)
        return;
    const engine::Rotation3D& rotation = slot < kCentreSlot   ? Rotation_Left
                                         : slot > kCentreSlot ? Rotation_Right
                                                              : Rotation_Centre;
    // The z changes at once, before the 0.3 s slide, so the incoming centre card is on top from
    // the start.
    reorderChild(thumb, kSlots[slot].z);
    thumb->runAction(
        engine::EaseSineOut::create(engine::Spawn::create(engine::MoveTo::create(kSlideSeconds, Slot_Positions[slot]),
                                                          engine::ScaleTo::create(kSlideSeconds, kSlots[slot].scale),
                                                          engine::RotateTo::create(kSlideSeconds, rotation))));
}

void Rymes_level_screen_new::parkCard(int card)
{
    // Just the position changes; placeCard() sets scale, rotation and z when the card returns.
    if (Thumbs[card] != nullptr)
        Thumbs[card]->setPosition(kParked);
}

void Rymes_level_screen_new::hideTitle(int card)
{
    if (Titles[card] == nullptr)
        return;
    // A show still waiting from showTitleLater() would otherwise bring the title back.
    Titles[card]->stopAllActions();
    Titles[card]->setVisible(false);
}

void Rymes_level_screen_new::showTitleLater(int card)
{
    if (Titles[card] == nullptr)
        return;
    Titles[card]->stopAllActions();
    Titles[card]->runAction(engine::Sequence::create(engine::DelayTime::create(kSlideSeconds), engine::Show::create()));
}

void Rymes_level_screen_new::ChangeThumb(bool toPrevious)
{
    const int c = Centre_Index;
    const int step = toPrevious ? -1 : 1;
    if (c + step < 0 || c + step >= kCards)
        return;
    // After a step there is a card on the side just left, so the opposite arrow becomes active.
    setArrowOpacity(toPrevious ? Next_Arrow : Prev_Arrow, kArrowOn);
    // The card coming in at the far end is placed there at once, the one leaving the near end is parked,
    // and every card between slides one slot over.
    const int incoming = c + 3 * step;
    const int outgoing = c - 2 * step;
    if (incoming >= 0 && incoming < kCards)
        placeCard(incoming, toPrevious ? 0 : kCards - 1);
    if (outgoing >= 0 && outgoing < kCards)
        parkCard(outgoing);
    // With card 1 in the centre and a step forward, card 4 is placed in slot 4, and cards 0, 1, 2
    // and 3 slide to slots 0, 1, 2 and 3. Going back mirrors the slots: from card 3, cards 4, 3, 2
    // and 1 slide to slots 4, 3, 2 and 1.
    for (int offset = -1; offset <= 2; ++offset)
    {
        const int card = c + offset * step;
        if (card < 0 || card >= kCards)
            continue;
        slideCard(card, kCentreSlot + (toPrevious ? 1 - offset : offset - 1));
    }
    hideTitle(c);
    showTitleLater(c + step);
    Centre_Index = c + step;
}

bool Rymes_level_screen_new::pressArrow(engine::Sprite* arrow, bool toPrevious, const engine::Vec2& point)
{
    // Background carries the delay that times the lock, so without it the arrows do not respond.
    if (!isActive(arrow) || !arrow->getBoundingBox().containsPoint(point) || Background == nullptr ||
        Background->getNumberOfRunningActions() > 0)
        return false;
    Tap_Sound();
    Background->runAction(engine::DelayTime::create(kBusySeconds));
    ChangeThumb(toPrevious);
    // ChangeThumb() has already moved Centre_Index, so this tests the new centre: at card 4 Next
    // dims, and at card 0 Previous.
    if (!toPrevious && Centre_Index == kCards - 1)
        setArrowOpacity(Next_Arrow, kArrowOff);
    if (toPrevious && Centre_Index == 0)
        setArrowOpacity(Prev_Arrow, kArrowOff);
    return true;
}

bool Rymes_level_screen_new::onTouchesBegan(engine::Touch*, engine::Event*)
{
    const engine::Vec2 point = getTouchPoint();
    if (Close_Button != nullptr && Close_Button->getBoundingBox().containsPoint(point))
    {
        close();
        return true;
    }
    if (!pressArrow(Next_Arrow, false, point))
        pressArrow(Prev_Arrow, true, point);
    if (!kPressArea.containsPoint(point))
        return true;
    for (int k = 0; k < kCards; ++k)
    {
        const engine::Sprite* card = Thumbs[k];
        if (card == nullptr || !card->getBoundingBox().containsPoint(point) || card->getRotation3D().x != 0.0f)
            continue;
        RhymesView::openVideo(k + 1);
        return false;
    }
    return true;
}

void Rymes_level_screen_new::update(float)
{
    for (int k = 0; k < kCards; ++k)
        if (Badges[k] != nullptr && RhymeCatalogue::isPresent(k + 1))
            Badges[k]->setVisible(false);
}

void Rymes_level_screen_new::close()
{
    // Ends a loop from an earlier press before its id is replaced.
    ChooserClose::stopLoop(m_sleepLoop);
    m_sleepLoop = ChooserClose::close();
}

void Rymes_level_screen_new::onExit()
{
    ChooserClose::stopLoop(m_sleepLoop);
    ScreenLayer::onExit();
}

} // namespace game
