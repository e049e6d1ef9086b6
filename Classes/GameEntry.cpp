/*
 * Gives a host three entry points: one builds the application, one puts the game's global state
 * back, and one collects that state as JSON.
 */
#include "GameEntry.h"

#include "base/Log.h"
#include "core/GameGlobals.h"
#include "core/LocalDate.h"
#include "minigames/MiniGameGlobals.h"
#include "shell/GameApplication.h"
#include "shell/NativeEntryPoints.h"
#include "toolkit/PhysicsShapeCache.h"
#include "toolkit/SkeletonDataCache.h"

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
    SkeletonDataCache::reset();
    PhysicsShapeCache::reset();
    // The offset is cached for the whole process, so it must be dropped before a different clock
    // or zone can take effect.
    LocalDate::forgetTimezoneOffset();
}

nlohmann::json dumpGlobals()
{
    nlohmann::json globals = dumpSharedGlobals();
    // update() overwrites equal keys, so global names must differ between the two dumps.
    globals.update(dumpMiniGameGlobals());
    return globals;
}

} // namespace game
