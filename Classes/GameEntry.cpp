#include "GameEntry.h"

#include "base/Log.h"
#include "core/GameGlobals.h"
#include "core/LocalDate.h"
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
    SkeletonDataCache::reset();
    PhysicsShapeCache::reset();
    LocalDate::forgetTimezoneOffset();
}

nlohmann::json dumpGlobals()
{
    return dumpSharedGlobals();
}

} // namespace game
