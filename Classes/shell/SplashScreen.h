#pragma once

#include "core/Screen.h"

namespace game {

/// A start screen that waits for the host's notice that the expansion file is mounted (stored
/// "isObbLoaded") and then moves on to the title scene. Nothing opens it. No screen view, no squeeze,
/// no input.
class SplashScreen : public game::Screen<SplashScreen>
{
public:
    bool init() override;

    /// Every frame until the notice comes: then the flag is stored false and RunMyScene follows in 0.5 s.
    void CheckOBB(float);
    /// The hand-over to the title scene.
    void RunMyScene(float);
};

} // namespace game
