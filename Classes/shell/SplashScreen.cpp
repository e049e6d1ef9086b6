/*
 * Shows a splash picture and polls a stored flag every frame; once the flag is seen, it is
 * consumed and a one-shot timer replaces this scene with the title scene.
 */
#include "shell/SplashScreen.h"

#include "core/demoClass.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "shell/MainScreen.h"
#include "toolkit/CreationHelpers.h"

namespace game {

namespace {
constexpr float kHandOverSeconds = 0.5f;
constexpr char kObbLoadedKey[] = "isObbLoaded";
} // namespace

bool SplashScreen::init()
{
    if (!engine::Layer::init())
        return false;
    demoClass::QEVPromotion_HideMoreButton();
    game::createSprite(this, "Splash.png", engine::Vec2(384.0f, 512.0f), 0);
    schedule(schedule_selector(SplashScreen::CheckOBB));
    return true;
}

void SplashScreen::CheckOBB(float)
{
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    if (!settings.getBoolForKey(kObbLoadedKey))
        return;
    // Cleared and flushed so that the next launch waits for a fresh notice instead of taking this
    // one.
    settings.setBoolForKey(kObbLoadedKey, false);
    settings.flush();
    // Polling stops here, so the hand-over is scheduled once.
    unschedule(schedule_selector(SplashScreen::CheckOBB));
    scheduleOnce(schedule_selector(SplashScreen::RunMyScene), kHandOverSeconds);
}

void SplashScreen::RunMyScene(float)
{
    demoClass::Initialize_AdmobBanner();
    demoClass::LoadQEVPromotion();
    engine::Director::getInstance().replaceScene(MainScreen::createScene());
}

} // namespace game
