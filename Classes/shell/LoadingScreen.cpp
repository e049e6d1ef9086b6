/*
 * Shows a cat filling up for a fixed time, then hands over to the home room. init adds the
 * pictures, the bar and the caption between beginEntry and finishEntry, and gives the latter the
 * delay until the hand-over. The fill is a timed action and does not measure any loading.
 */
#include "shell/LoadingScreen.h"

#include "core/QevMultiLanguageString.h"
#include "core/demoClass.h"
#include "render/Label.h"
#include "render/ProgressTimer.h"
#include "render/ProgressTo.h"
#include "render/Sprite.h"
#include "rooms/RoomScenes.h"
#include "scene/Director.h"
#include "toolkit/CreationHelpers.h"

namespace game {

namespace {
constexpr float kHandOverSeconds = 3.0f;
// Half a second shorter than the hand-over, so the cat is seen full before the room replaces it.
constexpr float kFillSeconds = 2.5f;
constexpr float kKeyBackSeconds = 1.0f;
constexpr int kProgressBarTag = 1;
constexpr float kCaptionSize = 30.0f;
const engine::Vec2 kCentre(384.0f, 512.0f);
const engine::Vec2 kCat(384.0f, 562.0f);
const engine::Vec2 kCaption(394.0f, 362.0f);
} // namespace

bool LoadingScreen::init()
{
    if (!beginEntry())
        return false;
    game::createSprite(this, "Loading_Screen.png", kCentre, 0);
    // Added before the bar, which has the same position and z order, so the filling cat is drawn
    // over this white one.
    game::createSprite(this, "Loading_cat_White-Image.png", kCat, 0);
    addProgressBar();
    addCaption();
    setInputSwitch(InputSwitch::OwnTouchListener);
    finishEntry(kHandOverSeconds, kKeyBackSeconds);
    demoClass::StopAnimation();
    // Made now and switched off; EnabledKeyBack switches it on, and the back key still does nothing.
    createKeyListener();
    return true;
}

void LoadingScreen::addProgressBar()
{
    m_progressBar = engine::ProgressTimer::create(engine::Sprite::create("Loading_cat.png"));
    if (m_progressBar == nullptr)
        return;
    m_progressBar->setType(engine::ProgressTimer::Type::BAR);
    // With the midpoint at the bottom and change along y alone, the picture is revealed upwards at
    // its full width.
    m_progressBar->setMidpoint(engine::Vec2(0.0f, 0.0f));
    m_progressBar->setBarChangeRate(engine::Vec2(0.0f, 1.0f));
    m_progressBar->setPercentage(0.0f);
    m_progressBar->setTag(kProgressBarTag);
    m_progressBar->setPosition(kCat);
    addChild(m_progressBar, 0);
    m_progressBar->stopAllActions();
    m_progressBar->runAction(engine::ProgressTo::create(kFillSeconds, 100.0f));
}

void LoadingScreen::addCaption()
{
    const std::string text = std::string(QevMultiLanguageString("Loading")) + "...";
    engine::Label* caption = engine::Label::createWithSystemFont(text, "Arial Rounded MT Bold", kCaptionSize);
    caption->setPosition(kCaption);
    addChild(caption, 0);
}

void LoadingScreen::Start_Vocal(float)
{
    demoClass::QEVPromotion_HideMoreButton();
    RoomScenes::replace(RoomScenes::room(RoomScenes::kHomeRoom));
}

} // namespace game
