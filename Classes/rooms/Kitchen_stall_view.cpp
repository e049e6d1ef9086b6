/*
 * Builds the stall screen and turns a touch into a scene change: the close button and the back key
 * lead to the kitchen, a category button to the pantry. The chosen category travels in the global
 * `check_layer_pos`, which has to be written before the pantry scene is created, because the
 * pantry opens on the page it names. All timers, the input lock and the touch listener are set up
 * once, in init.
 */
#include "rooms/Kitchen_stall_view.h"

#include "actions/EasingAction.h"
#include "actions/ScaleTo.h"
#include "base/Log.h"
#include "core/GameGlobals.h"
#include "core/GameLog.h"
#include "core/demoClass.h"
#include "platform/AudioEngine.h"
#include "render/Sprite.h"
#include "rooms/FoodCatalogue.h"
#include "rooms/KitchenSprites.h"
#include "rooms/KitchenView.h"
#include "rooms/Kitchen_View_Food.h"
#include "scene/Director.h"
#include "toolkit/EffectHelpers.h"
#include "toolkit/SoundHelpers.h"

using engine::Vec2;

namespace game {

namespace {
constexpr float kGrowSeconds = 1.0f;
constexpr float kElasticPeriod = 1.0f;
// Equal to kGrowSeconds, so touches come back as the buttons reach full size. A longer growth
// needs a longer lock.
constexpr float kEntryLock = 1.0f;
constexpr float kStartVocalDelay = 0.5f;
constexpr float kKeyBackDelay = 1.0f;

// By category − 1; scattered over the stall picture.
constexpr std::array<Vec2, FoodCatalogue::kCategories> kButtonPositions = {{
    {535.0f, 330.0f},
    {200.0f, 595.0f},
    {500.0f, 615.0f},
    {120.0f, 905.0f},
    {275.0f, 340.0f},
    {355.0f, 885.0f},
    {590.0f, 875.0f},
}};

} // namespace

bool Kitchen_stall_view::init()
{
    if (!beginEntry())
        return false;
    const engine::Size window = engine::Director::getInstance().getWinSize();
    const Vec2 centre(window.width / 2.0f, window.height / 2.0f);
    m_background = addKitchenSprite(this, "H_Fruit_stall_bg.png", centre, 0);
    // The height follows I5_Width: a value of 10 puts the button at y = 980 + 29 = 1009.
    m_closeButton =
        addKitchenSprite(this, "ViewClose.png", Vec2(727.0f, 980.0f + 2.9f * static_cast<float>(I5_Width)), 10);
    addCategoryButtons();

    scheduleOnce(schedule_selector(ScreenLayer::Start_Vocal), kStartVocalDelay);
    // The buttons cannot be pressed while they grow.
    lockInput(kEntryLock);
    scheduleOnce(schedule_selector(ScreenLayer::EnabledKeyBack), kKeyBackDelay);
    addTouchListener();
    demoClass::ShowFullScreenAd();
    applySqueeze();
    return true;
}

void Kitchen_stall_view::addCategoryButtons()
{
    const engine::Size window = engine::Director::getInstance().getWinSize();
    for (int category = 1; category <= FoodCatalogue::kCategories; ++category)
    {
        engine::Sprite* button = kitchenSprite(FoodCatalogue::stallButton(category));
        button->setPosition(window.width / 2.0f, window.height / 2.0f);
        button->setScale(0.0f);
        addChild(button, 0);
        button->stopAllActions();
        button->runAction(
            engine::EaseElasticInOut::create(engine::ScaleTo::create(kGrowSeconds, 1.0f), kElasticPeriod));
        // Set after the action has started, yet the button grows at this place and not at the
        // window's centre, because the action changes only the scale. Category 3 takes slot 2,
        // (500, 615).
        button->setPosition(kButtonPositions[static_cast<std::size_t>(category - 1)]);
        m_categoryButtons[static_cast<std::size_t>(category - 1)] = button;
    }
}

void Kitchen_stall_view::Start_Vocal(float)
{
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.playEffect("", false, 1.0f, 0.0f, 1.0f);
    audio.playEffect("Tool Entry.mp3", false, 1.0f, 0.0f, 1.0f);
}

// The close button is tested first, then categories 1 to 7; the first box that holds the point
// wins, so where two boxes overlap the lower number opens. A touch that hits nothing changes
// nothing and still returns true.
bool Kitchen_stall_view::onTouchesBegan(engine::Touch*, engine::Event*)
{
    const Vec2 point = getTouchPoint();
    if (m_closeButton->getBoundingBox().containsPoint(point))
    {
        // The kitchen stopped the listening when it opened the stall.
        demoClass::StartAnimation();
        TapSound();
        ScaleInOutEffectOnce(m_closeButton);
        backToKitchen();
        return true;
    }
    for (int category = 1; category <= FoodCatalogue::kCategories; ++category)
    {
        if (!getCategoryButton(category)->getBoundingBox().containsPoint(point))
            continue;
        TapSound();
        check_layer_pos = category;
        engine::Director::getInstance().replaceScene(Kitchen_View_Food::createScene());
        return true;
    }
    return true;
}

void Kitchen_stall_view::onTouchesEnded(engine::Touch*, engine::Event*)
{
    engine::log::write(engine::log::Priority::Debug, kLogTag, "Kitchen_stall_view: touch ended");
}

void Kitchen_stall_view::backToKitchen()
{
    engine::Director::getInstance().replaceScene(KitchenView::createScene());
}

// Every playing effect is stopped before the change. The close button goes to backToKitchen
// without that stop, right after starting its tap sound.
void Kitchen_stall_view::onBackKey()
{
    stopAllActions();
    engine::AudioEngine::getInstance().stopAllEffects();
    backToKitchen();
}

} // namespace game
