/*
 * Passes the game's requests to the host, mostly as calls by method name through HostBridge. Plain
 * activity requests go through callActivity(), and those with text or another host class call
 * callStaticVoid() directly. Banner and small ad requests first fetch an object with getAd() and
 * then call a method on it. A few operations stay on the native side: they go to the Application,
 * read or write UserDefault, or scale the running scene.
 */
#include "core/demoClass.h"

#include "actions/ScaleTo.h"
#include "base/Log.h"
#include "core/GameLog.h"
#include "core/HostRoles.h"
#include "platform/Application.h"
#include "platform/HostBridge.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/Scene.h"

#include <variant>

namespace game {

using engine::HostBridge;
using engine::UserDefault;

namespace {
constexpr char kShareImage[] = "Image_Save.png";
constexpr float kBannerScaleSeconds = 0.5f;

/// The object "getAd" returns; the null object when the host lacks it.
engine::HostObject getAd()
{
    // Two things can go wrong here, and both end in the null object: the call gives no result, or
    // the result holds something other than a host object. Callers test handle == 0 to detect
    // either.
    HostBridge& bridge = HostBridge::getInstance();
    const auto result = bridge.callStatic(game::kRoleActivity, "getAd", game::activityReturningSignature());
    if (!result)
        return {};
    if (const auto* object = std::get_if<engine::HostObject>(&*result))
        return *object;
    return {};
}
} // namespace

// The signature is fixed, so this only suits host methods without arguments that are declared to
// return the activity. A method with an argument needs its own call, as in My_LanguageCodeIs().
void demoClass::callActivity(const char* method)
{
    HostBridge::getInstance().callStatic(game::kRoleActivity, method, game::activityReturningSignature());
}

void demoClass::callOnAd(const char* method)
{
    const engine::HostObject ad = getAd();
    if (ad.handle == 0)
        return;
    HostBridge& bridge = HostBridge::getInstance();
    // The method is looked up under the activity role but called on the object from getAd(), so
    // both must belong to the same host class.
    const HostBridge::MethodInfo info = bridge.findMethod(game::kRoleActivity, method, game::kSignatureVoid);
    bridge.callOn(ad, info);
}

void demoClass::getInstance()
{
    callActivity("getInstance");
}

void demoClass::QEVPromotion_ShowMoreButton()
{
    callActivity("showMore");
}

void demoClass::QEVPromotion_HideMoreButton()
{
    callActivity("hideMore");
}

// The choice is made by method name, since callActivity() cannot carry a bool.
void demoClass::QEVPromotion_ShowHomeScreenPopup(bool show)
{
    callActivity(show ? "mainScreenTrue" : "mainScreenFalse");
}

void demoClass::StartAnimation()
{
    callActivity("startListening");
}

void demoClass::StopAnimation()
{
    // The string is the lookup name itself, so its spelling has to stay equal to the host's method
    // name.
    callActivity("stopListnening");
}

void demoClass::askpermission()
{
    callActivity("askpermission");
}

void demoClass::My_LanguageCodeIs(int index)
{
    // The host method takes a string, so index 3 travels as "3".
    HostBridge::getInstance().callStaticVoid(game::kRoleActivity, "call_multilang", game::kSignatureString,
                                             {std::to_string(index)});
}

void demoClass::downloadVideo(const char* file)
{
    // Without an Application instance the request is dropped silently.
    if (engine::Application* application = engine::Application::getInstance())
        application->DownloadVideoFromURL(file);
}

void demoClass::Open_Share_Sheet()
{
    // Only the bare file name is sent, not a path, unlike saveToGallry(), which passes on the path
    // it is given.
    HostBridge::getInstance().callStaticVoid(game::kRoleJniBridge, "SaveImageAndroidJNI", game::kSignatureString,
                                             {std::string(kShareImage)});
}

void demoClass::setMultiTouchOn(bool on)
{
    HostBridge::getInstance().callStaticVoid(game::kRoleGlView, on ? "multitouchon" : "multitouchoff",
                                             game::kSignatureVoid);
}

void demoClass::ShowFullScreenAd()
{
    if (engine::Application* application = engine::Application::getInstance())
        application->ShowFullScreenAd();
}

// Is_Small_Ad_Loaded() does not read this flag; it asks the host each time.
void demoClass::Small_Ad_Succesfully_Loaded(bool loaded)
{
    UserDefault::getInstance().setBoolForKey("isSmallAdLoaded", loaded);
    UserDefault::getInstance().flush();
}

void demoClass::ScaleMyView_Global()
{
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr)
        return;
    UserDefault& settings = UserDefault::getInstance();
    // The banner's height does not enter the ratio: scenes always return to full height.
    const float ratio = 1.0f;
    // The edge away from the banner stays in place while the scene scales.
    const bool bannerAtBottom = settings.getBoolForKey("Ad_Gravity_Bottom");
    // Anchor y 1.0 holds the top edge for a banner at the bottom, and 0.0 holds the bottom edge
    // otherwise. It is set before the early return, so a scene already at full height gets the new
    // anchor too.
    scene->setAnchorPoint(bannerAtBottom ? engine::Vec2(0.5f, 1.0f) : engine::Vec2(0.5f, 0.0f));
    engine::log::print(game::kLogTag, "Scale : %f", ratio);
    // At the target scale already: no action is started and "Scale_Ratio" is not written.
    if (scene->getScaleY() == ratio)
        return;
    scene->setScaleY(1.0f);
    scene->runAction(engine::ScaleTo::create(kBannerScaleSeconds, 1.0f, ratio));
    settings.setFloatForKey("Scale_Ratio", ratio);
    settings.flush();
}

void demoClass::StartSound()
{
    callActivity("startSound");
}

void demoClass::StopSound()
{
    callActivity("stopSound");
}

void demoClass::Show_Banner()
{
    callOnAd("adshow");
}

void demoClass::Hide_Banner()
{
    callOnAd("adhide");
}

void demoClass::Show_Small_Ad()
{
    callOnAd("showRectAd");
}

void demoClass::Hide_Small_Ad()
{
    callOnAd("hideRectAd");
}

bool demoClass::Is_Small_Ad_Loaded()
{
    const engine::HostObject ad = getAd();
    if (ad.handle == 0)
        return false;
    HostBridge& bridge = HostBridge::getInstance();
    // "()I" means no arguments and an int result, which is why the answer is read as an int below.
    const HostBridge::MethodInfo info = bridge.findMethod(game::kRoleActivity, "isBoxLoaded", "()I");
    const engine::HostResult result = bridge.callOn(ad, info);
    const int* loaded = std::get_if<int>(&result);
    // A result of another type leaves the pointer null and counts as not loaded. An answer of 1
    // gives true, 0 or -1 gives false.
    return loaded != nullptr && *loaded > 0;
}

void demoClass::saveToGallry(const std::string& path)
{
    HostBridge::getInstance().callStaticVoid(game::kRoleJniBridge, "SaveImageToGallery", game::kSignatureString,
                                             {path});
}

void demoClass::ShowAdColonyAd()
{
    HostBridge::getInstance().callStaticVoid(game::kRoleVideoAdActivity, "showAdColonyVideoAd", game::kSignatureVoid);
}

bool demoClass::isAdcolonyAdAvailable()
{
    return UserDefault::getInstance().getBoolForKey("isAdColonyAdAvailable");
}

} // namespace game
