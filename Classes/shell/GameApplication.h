#pragma once

#include "platform/Application.h"

namespace game {

/// The game's application object, made once per process by game::createApplication(). Its launch hook
/// starts the game; background and foreground silence and restore it.
class GameApplication : public engine::Application
{
public:
    /// The launch sequence: language, skeleton-cache bookkeeping, string dictionary, launch settings,
    /// offline fall of the needs meters, outfit reset, design size, first scene.
    bool applicationDidFinishLaunching() override;
    /// Engine paused, effects paused, both volumes 0, a playing rhyme video paused.
    void applicationDidEnterBackground() override;
    /// Engine resumed, effects resumed, each volume back to 1.0 when its switch is on, the rhyme video
    /// resumed.
    void applicationWillEnterForeground() override;
    /// 8 bits of red, green, blue and alpha, 24 of depth, 8 of stencil.
    void initGLContextAttrs() override;

    /// The platform's language code as an index of the game's language table (13 when not in it).
    int getCurrentLanguageID() override;
    /// The host's interstitial advertisement.
    void ShowFullScreenAd() override;
    /// Asks the host to download the video; it answers with "downloadVideoSuccess". Null is the empty name.
    void DownloadVideoFromURL(const char* file) override;
};

} // namespace game
