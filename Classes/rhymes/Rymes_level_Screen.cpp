/*
 * Builds a menu of thumbnails and badges and turns presses into openVideo() calls. Each item sits
 * in its own menu and carries its meaning in its tag, which Button_TouchMethod() decodes for the
 * shared press callback. update() polls for delivered videos and hides their badges. Closing by
 * the button may start a loop whose id is kept in m_sleepLoop until onExit() stops it; the back
 * key starts none.
 */
#include "rhymes/Rymes_level_Screen.h"

#include "actions/EasingAction.h"
#include "actions/ScaleTo.h"
#include "core/GameGlobals.h"
#include "core/StoredSettings.h"
#include "core/demoClass.h"
#include "platform/AudioEngine.h"
#include "render/Menu.h"
#include "render/MenuItemImage.h"
#include "render/Sprite.h"
#include "rhymes/ChooserClose.h"
#include "rhymes/RhymeCatalogue.h"
#include "rhymes/RhymesView.h"
#include "scene/Director.h"
#include "toolkit/CreationHelpers.h"

namespace game {

namespace {
constexpr int kBackgroundTag = 1000;
constexpr int kCloseTag = 1001;
// A tag is the base plus the video number: 103 is the thumbnail of video 3 and 503 its badge. The
// bases lie further apart than the number of videos, so the ranges do not overlap.
constexpr int kThumbTagBase = 100;
constexpr int kBadgeTagBase = 500;
constexpr float kPopInSeconds = 0.5f;
constexpr float kBackgroundScaleY = 1.3f;
constexpr float kThumbScaleY = 0.9f;

struct CardPlace
{
    engine::Vec2 thumb;
    engine::Vec2 badge;
};
// By video number 1..5; the fourth badge sits 20 to the right of its thumbnail.
constexpr CardPlace kPlaces[] = {
    {{225, 795}, {225, 795}}, {{525, 795}, {525, 795}}, {{375, 530}, {375, 530}},
    {{240, 255}, {260, 255}}, {{550, 255}, {550, 255}},
};

engine::Vec2 onCanvas(engine::Vec2 design)
{
    return {design.x * ScreenRatioX, design.y * ScreenRatioY};
}
} // namespace

bool Rymes_level_Screen::init()
{
    if (!engine::Layer::init())
        return false;
    storeBool("isRhymesView", false);
    demoClass::QEVPromotion_HideMoreButton();

    const auto press = [this](engine::Ref* sender) { Button_TouchMethod(sender); };
    Background_Item = engine::MenuItemImage::create("RhymesLevel_Bgbg.png", "RhymesLevel_Bgbg.png", press);
    Background_Menu = addItem(Background_Item, kBackgroundTag, ScreenRatioX, kBackgroundScaleY * ScreenRatioY);
    if (Background_Item != nullptr)
    {
        const engine::Size size = Background_Item->getContentSize();
        createSprite(this, "Rymes_View_DL_Panel.png", size.width / 2, size.height / 2, 0);
    }
    Close_Item = engine::MenuItemImage::create("RhymesView_Close.png", "RhymesView_Close.png", press);
    Close_Menu = addItem(Close_Item, kCloseTag, 1.0f, 1.0f);
    for (const RhymeVideo& video : RhymeCatalogue::videos())
    {
        const int n = video.number;
        const std::string thumb = getFormatedString("Rymes_View_DL_%d.png", n);
        Thumb_Items[n] = engine::MenuItemImage::create(thumb, thumb, press);
        Thumb_Menus[n] = addItem(Thumb_Items[n], kThumbTagBase + n, ScreenRatioX, kThumbScaleY * ScreenRatioY);
        Badge_Items[n] =
            engine::MenuItemImage::create("Rymes_View_DL_Button.png", "Rymes_View_DL_Button.png", thumb, press);
        Badge_Menus[n] = addItem(Badge_Items[n], kBadgeTagBase + n, ScreenRatioX, ScreenRatioY);
    }
    if (Background_Menu != nullptr)
        Background_Menu->setPosition(onCanvas({384, 512}));
    if (Close_Menu != nullptr)
        Close_Menu->setPosition(onCanvas({700, 920}));
    for (int n = RhymeCatalogue::kFirst; n <= RhymeCatalogue::kLast; ++n)
    {
        if (Thumb_Menus[n] != nullptr)
            Thumb_Menus[n]->setPosition(onCanvas(kPlaces[n - 1].thumb));
        if (Badge_Menus[n] != nullptr)
            Badge_Menus[n]->setPosition(onCanvas(kPlaces[n - 1].badge));
    }

    scheduleOnce(schedule_selector(ScreenLayer::Start_Vocal), 1.0f);
    scheduleOnce(schedule_selector(ScreenLayer::EnabledKeyBack), 1.0f);
    addTouchListener();
    scheduleUpdate();
    // Scaled to nothing first, so the pop-in grows from 0 to full size in 0.5 s.
    setScale(0.0f);
    runAction(engine::EaseBackInOut::create(engine::ScaleTo::create(kPopInSeconds, 1.0f)));
    demoClass::ShowFullScreenAd();
    return true;
}

// Wraps one item in a menu of its own so that init() can position each separately. A null item
// gives a null menu, which is why init() checks each menu before placing it.
engine::Menu* Rymes_level_Screen::addItem(engine::MenuItemImage* item, int tag, float scaleX, float scaleY)
{
    if (item == nullptr)
        return nullptr;
    item->setTag(tag);
    item->setScaleX(scaleX);
    item->setScaleY(scaleY);
    engine::Menu* menu = engine::Menu::create(item);
    addChild(menu, 0);
    return menu;
}

void Rymes_level_Screen::Button_TouchMethod(engine::Ref* sender)
{
    const auto* item = dynamic_cast<engine::Node*>(sender);
    if (item == nullptr)
        return;
    const int tag = item->getTag();
    if (tag == kCloseTag)
    {
        close();
        return;
    }
    // The lower bound is exclusive because numbers start at 1: 101 to 105 and 501 to 505 pass. The
    // background's tag 1000 matches no branch, so a press on it does nothing.
    if (tag > kThumbTagBase && tag <= kThumbTagBase + RhymeCatalogue::kLast)
        RhymesView::openVideo(tag - kThumbTagBase);
    else if (tag > kBadgeTagBase && tag <= kBadgeTagBase + RhymeCatalogue::kLast)
        RhymesView::openVideo(tag - kBadgeTagBase);
}

void Rymes_level_Screen::update(float)
{
    // Polled every frame; a badge is hidden here and not shown again.
    for (int n = RhymeCatalogue::kFirst; n <= RhymeCatalogue::kLast; ++n)
        if (Badge_Items[n] != nullptr && RhymeCatalogue::isPresent(n))
            Badge_Items[n]->setVisible(false);
}

void Rymes_level_Screen::close()
{
    // A second press could start another loop and overwrite the id, so the earlier loop is stopped
    // first. The new id is known once close() has returned, so onExit() must run after that to
    // stop it.
    ChooserClose::stopLoop(m_sleepLoop);
    m_sleepLoop = ChooserClose::close();
}

void Rymes_level_Screen::onBackKey()
{
    stopAllActions();
    engine::AudioEngine::getInstance().stopAllEffects();
    engine::Director::getInstance().popScene();
}

void Rymes_level_Screen::onExit()
{
    ChooserClose::stopLoop(m_sleepLoop);
    ScreenLayer::onExit();
}

} // namespace game
