#pragma once

#include "shell/Screen.h"

namespace game {

/// An empty first scene that the launch runs until the title scene exists (issue #9 replaces it with
/// MainScreen in GameApplication::applicationDidFinishLaunching). Sends nothing to the host.
class PlaceholderTitleScreen : public Screen<PlaceholderTitleScreen>
{
public:
    bool init() override { return engine::Layer::init(); }
};

} // namespace game
