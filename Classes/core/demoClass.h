#pragma once

#include <string>

namespace game {

/// The platform bridge: every request of the game to its host. Each operation makes one static call on a
/// host class through the engine's host bridge and ignores the result; a method the host lacks makes the
/// operation do nothing. The host answers, where it does, through the native entry points. No state.
class demoClass
{
public:
    demoClass() = delete;

    /// The host's exit dialog (the title scene's back key).
    static void getInstance();
    static void QEVPromotion_ShowMoreButton();
    static void QEVPromotion_HideMoreButton();
    /// "mainScreenTrue" when `show`, else "mainScreenFalse".
    static void QEVPromotion_ShowHomeScreenPopup(bool show);
    /// The host starts listening to the child; it answers with the talking-event notices.
    static void StartAnimation();
    static void StopAnimation();
    static void askpermission();
    /// The language index, as decimal text.
    static void My_LanguageCodeIs(int index);
    /// Through the application's DownloadVideoFromURL; the host answers "downloadVideoSuccess".
    static void downloadVideo(const char* file);
    /// Shares "Image_Save.png" of the writable folder.
    static void Open_Share_Sheet();
    /// "multitouchon" when `on`, else "multitouchoff".
    static void setMultiTouchOn(bool on);
    /// Through the application's ShowFullScreenAd.
    static void ShowFullScreenAd();
    /// Stores bool "isSmallAdLoaded"; no host call.
    static void Small_Ad_Succesfully_Loaded(bool loaded);
    static void LoadQEVPromotion() {}
    static void Initialize_AdmobBanner() {}
    /// The running scene's answer to the banner notice: anchor by "Ad_Gravity_Bottom", back to y scale 1.0.
    static void ScaleMyView_Global();

    static void StartSound();
    static void StopSound();
    /// The banner and the small ad: "getAd", then an instance call on the object it returns.
    static void Show_Banner();
    static void Hide_Banner();
    static void Show_Small_Ad();
    static void Hide_Small_Ad();
    /// False when a lookup fails or the host reports 0 or less.
    static bool Is_Small_Ad_Loaded();
    static void saveToGallry(const std::string& path);
    static void ShowAdColonyAd();
    /// Stored bool "isAdColonyAdAvailable"; no host call.
    static bool isAdcolonyAdAvailable();

private:
    /// A no-argument activity method, declared on the host as returning the activity.
    static void callActivity(const char* method);
    /// "getAd", then the instance method on its result.
    static void callOnAd(const char* method);
};

} // namespace game
