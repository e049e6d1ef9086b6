#include "GameEntry.h"

#include "base/Log.h"
#include "minigames/MiniGameGlobals.h"
#include "shell/GameApplication.h"
#include "shell/GameGlobals.h"
#include "shell/LocalDate.h"
#include "shell/NativeEntryPoints.h"

namespace game {

std::unique_ptr<engine::Application> createApplication()
{
    engine::log::write(engine::log::Priority::Debug, "main", "creating GameApplication");
    NativeEntryPoints::registerAll();
    return std::make_unique<GameApplication>();
}

void resetGlobals()
{
    resetSharedGlobals();
    resetMiniGameGlobals();
    LocalDate::forgetTimezoneOffset();
}

nlohmann::json dumpGlobals()
{
    nlohmann::json globals = dumpSharedGlobals();
    globals.update(dumpMiniGameGlobals());
    return globals;
}

} // namespace game
