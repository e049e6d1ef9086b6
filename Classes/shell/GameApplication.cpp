/*
 * Starts the game, silences and restores it around the background, and passes requests to the
 * host. The launch fills globals and stored settings before it creates the title scene, so that
 * scene is built on values already in place. Going to the background leaves the global sound
 * switches untouched, and the return to the foreground reads them to decide which volumes to
 * restore.
 */
#include "shell/GameApplication.h"

#include "base/Log.h"
#include "core/DesignCanvas.h"
#include "core/GameGlobals.h"
#include "core/GameLog.h"
#include "core/HostRoles.h"
#include "core/LanguageTable.h"
#include "core/MultiLanguageDictionary.h"
#include "core/demoClass.h"
#include "platform/AudioEngine.h"
#include "platform/HostBridge.h"
#include "platform/UserDefault.h"
#include "platform/VideoPlayer.h"
#include "scene/Director.h"
#include "shell/AdScaleOnSceneChange.h"
#include "shell/LaunchSettings.h"
#include "shell/MainScreen.h"

namespace game {

using engine::AudioEngine;
using engine::Director;

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kLayoutShift = 44;

// Both callers dereference _videoPlayer straight after this test, so the null check here is what
// protects them.
bool rhymeVideoShown()
{
    return isRhymesView && _videoPlayer != nullptr;
}
} // namespace

void GameApplication::initGLContextAttrs()
{
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching()
{
    Director& director = Director::getInstance();
    // Installed ahead of runWithScene below, so the first scene change of the launch already goes
    // through the hook.
    director.setSceneChangeHook(&AdScaleOnSceneChange);

    // English whatever the device language or a stored choice.
    LanguageID = game::kEnglishLanguageIndex;
    demoClass::My_LanguageCodeIs(LanguageID);
    game::LaunchSettings::resetSkeletonCacheBookkeeping();
    towerPositions = game::MultiLanguageDictionary::load("MultiLanguage.plist");
    // Stores the ratio again before the first scene runs, so the scene-change hook does not start
    // from a value left by an earlier launch.
    game::LaunchSettings::writeAdLayout();
    isIphone5 = true;
    I5_Width = kLayoutShift;
    game::LaunchSettings::writeSoundCheck();
    game::LaunchSettings::applyOfflineDecay();
    game::LaunchSettings::resetOutfit();
    demoClass::Small_Ad_Succesfully_Loaded(false);

    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameSeconds);
    // Set before createScene is evaluated on the next line, so the first scene is laid out with
    // the design size known.
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight);
    director.runWithScene(MainScreen::createScene());

    demoClass::Initialize_AdmobBanner();
    demoClass::LoadQEVPromotion();
    demoClass::StopAnimation();
    demoClass::Small_Ad_Succesfully_Loaded(false);
    return true;
}

void GameApplication::applicationDidEnterBackground()
{
    Director::getInstance().pause();
    AudioEngine& audio = AudioEngine::getInstance();
    audio.pauseAllEffects();
    // Pausing holds the effects already playing; the zero volume is a separate setting, which
    // resuming them does not undo.
    audio.setEffectsVolume(0.0f);
    // The music keeps playing, silently.
    audio.setBackgroundMusicVolume(0.0f);
    if (rhymeVideoShown())
        _videoPlayer->pause();
}

void GameApplication::applicationWillEnterForeground()
{
    Director::getInstance().resume();
    AudioEngine& audio = AudioEngine::getInstance();
    audio.resumeAllEffects();
    // With music at 0 the volume keeps the 0.0 set on entering the background, so the track stays
    // silent. The effects switch works the same way: resumed effects run on unheard while it is
    // off.
    if (music == 1)
        audio.setBackgroundMusicVolume(1.0f);
    if (effects == 1)
        audio.setEffectsVolume(1.0f);
    if (rhymeVideoShown())
        _videoPlayer->resume();
}

int GameApplication::getCurrentLanguageID()
{
    // Worked out from the platform's code on each call, not from LanguageID, which the launch
    // forces to English; the two can differ.
    return game::languageIndexOfCode(getCurrentLanguageCode());
}

void GameApplication::ShowFullScreenAd()
{
    engine::HostBridge::getInstance().callStaticVoid(game::kRoleEngineActivity, "showInterstitialAd",
                                                     game::kSignatureVoid);
}

void GameApplication::DownloadVideoFromURL(const char* file)
{
    engine::log::print(game::kLogTag, "Application 1");
    engine::HostBridge& bridge = engine::HostBridge::getInstance();
    const engine::HostBridge::MethodInfo info =
        bridge.findStaticMethod(game::kRoleActivity, "downloadVideoFromURL", game::kSignatureString);
    // When the host lacks the method the request is dropped, and the log then shows "Application
    // 1" and "Application 4" without the 2.
    if (info.found)
    {
        engine::log::print(game::kLogTag, "Application 2");
        // Constructing a std::string from a null pointer is undefined behaviour, so null is
        // replaced before the conversion.
        bridge.call(info, {std::string(file != nullptr ? file : "")});
    }
    engine::log::print(game::kLogTag, "Application 4");
}

} // namespace game
