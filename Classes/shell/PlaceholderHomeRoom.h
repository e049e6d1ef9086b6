#pragma once

#include "shell/Screen.h"

namespace game {

/// An empty home room that the loading scene hands over to until the home room exists (issue #11 replaces
/// it with CareView in LoadingScreen::Start_Vocal). Sends nothing to the host.
class PlaceholderHomeRoom : public Screen<PlaceholderHomeRoom>
{
public:
    bool init() override { return engine::Layer::init(); }
};

} // namespace game
