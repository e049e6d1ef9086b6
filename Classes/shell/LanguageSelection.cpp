/*
 * Builds a popup of image buttons and serves them all through one callback. Each button carries a
 * tag, and Button_TouchMethod decides by that tag alone: close removes the layer, a flag stores
 * the language and schedules navigate, and the background's tag leads nowhere. Whichever flag is
 * tapped, English is stored, so the flag's number matters just for its picture and place.
 */
#include "shell/LanguageSelection.h"

#include "core/GameGlobals.h"
#include "core/LanguageTable.h"
#include "core/demoClass.h"
#include "platform/UserDefault.h"
#include "render/Menu.h"
#include "render/MenuItemImage.h"
#include "render/Sprite.h"
#include "scene/Director.h"
#include "shell/MainScreen.h"
#include "toolkit/SoundHelpers.h"

#include <array>
#include <cstdio>

namespace game {

namespace {
// Taken off the y of the box, the close button and the flags: the close button ends at 850 − 22 =
// 828.
constexpr float kOffsetY = 22.0f;
constexpr float kBackgroundScaleY = 1.35f;
constexpr float kBoxScaleY = 0.8f;
constexpr float kFlagScale = 0.6f;
constexpr float kNavigateSeconds = 0.1f;
const engine::Vec2 kCentre(384.0f, 512.0f);
const engine::Vec2 kClose(675.0f, 850.0f);
// Flag positions before the offset: three rows of three and a row of two.
constexpr std::array<float, LanguageSelection::kFlagCount> kFlagX = {180, 380, 580, 180, 380, 580,
                                                                     180, 380, 580, 180, 380};
constexpr std::array<float, LanguageSelection::kFlagCount> kFlagY = {740, 740, 740, 570, 570, 570,
                                                                     400, 400, 400, 240, 240};
} // namespace

bool LanguageSelection::init()
{
    if (!engine::Layer::init())
        return false;
    demoClass::QEVPromotion_ShowHomeScreenPopup(false);
    demoClass::QEVPromotion_HideMoreButton();

    engine::MenuItemImage* background = addButton("PopUp_Bg.png", kBackgroundTag, kCentre);
    background->setScale(1.0f, isIphone5 ? kBackgroundScaleY : 1.0f);
    if (engine::Sprite* box = engine::Sprite::create("PopUp_Box.png"))
    {
        const engine::Size size = background->getContentSize();
        // The box is a child of the background, so it is placed from that picture's lower left
        // corner and inherits its scale: 1.35 × 0.8 = 1.08 in y when isIphone5 is set.
        box->setPosition(size.width / 2, size.height / 2 - kOffsetY);
        box->setScale(1.0f, kBoxScaleY);
        background->addChild(box);
    }
    addButton("PopUp_Close.png", kCloseTag, kClose - engine::Vec2(0.0f, kOffsetY));
    // The index is picture number, array index and tag in one: i = 4 shows Language_4.png at x
    // 380, y 570 − 22 = 548.
    for (int i = 0; i < kFlagCount; ++i)
    {
        char image[32];
        std::snprintf(image, sizeof image, "Language_%d.png", i);
        const engine::Vec2 position(kFlagX[static_cast<std::size_t>(i)],
                                    kFlagY[static_cast<std::size_t>(i)] - kOffsetY);
        addButton(image, i, position)->setScale(kFlagScale);
    }
    // Listeners that take the key and the touches and do nothing with them.
    EnabledKeyBack();
    addTouchListener();
    return true;
}

engine::MenuItemImage* LanguageSelection::addButton(const std::string& image, int tag, const engine::Vec2& position)
{
    engine::MenuItemImage* button =
        engine::MenuItemImage::create(image, image, [this](engine::Ref* sender) { Button_TouchMethod(sender); });
    button->setTag(tag);
    engine::Menu* menu = engine::Menu::create(button);
    // The position goes to the menu; the button stays where its menu puts it.
    menu->setPosition(position);
    addChild(menu);
    return button;
}

void LanguageSelection::Button_TouchMethod(engine::Ref* sender)
{
    const auto* button = dynamic_cast<engine::Node*>(sender);
    if (button == nullptr)
        return;
    const int tag = button->getTag();
    if (tag == kCloseTag)
    {
        game::TapSound();
        // Removal may destroy this layer, so no member may be touched after it.
        removeFromParent();
        return;
    }
    // The background's tag 1000 lies outside this range, so a tap on it falls through without
    // effect.
    if (tag >= 0 && tag < kFlagCount)
    {
        game::TapSound();
        chooseEnglish();
        // The short delay lets this callback return before the scene is replaced.
        scheduleOnce(schedule_selector(LanguageSelection::navigate), kNavigateSeconds);
    }
}

void LanguageSelection::chooseEnglish()
{
    // Set first, because both the stored number and the call at the end take their value from it.
    LanguageID = game::kEnglishLanguageIndex;
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    settings.setBoolForKey("IsLocalAppLanguage", true);
    settings.flush();
    settings.setIntegerForKey("MyMultiLanguageID", LanguageID);
    settings.flush();
    demoClass::My_LanguageCodeIs(LanguageID);
}

void LanguageSelection::navigate(float)
{
    engine::Director::getInstance().replaceScene(MainScreen::createScene());
}

} // namespace game
