#include "platform/EngineServices.h"

#include "base/AutoreleasePool.h"
#include "base/Clock.h"
#include "base/Random.h"
#include "base/Trace.h"
#include "platform/AudioEngine.h"
#include "platform/FileUtils.h"
#include "platform/HostBridge.h"
#include "platform/NativeEntries.h"
#include "platform/UserDefault.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"
#include "scene/Director.h"

namespace engine {

void EngineServices::reset(const std::string& writablePath)
{
    // The scenes first: their nodes let go of the frames and textures the caches then drop.
    Director::reset();
    AutoreleasePool::getInstance().drain();
    SpriteFrameCache::reset();
    TextureCache::reset();
    AudioEngine::reset();
    HostBridge::reset();
    NativeEntries::getInstance().clear();
    trace::removeLaunchObservers();
    FileUtils::reset();
    // Before the store reads: never the default folder, which may be a person's own.
    FileUtils::getInstance().setWritablePath(writablePath);
    UserDefault::reset();
    Clock::getInstance().setReal();
    Random::getInstance().seed(5489u);
    AutoreleasePool::getInstance().drain();
}

} // namespace engine
