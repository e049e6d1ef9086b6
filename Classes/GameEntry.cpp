#include "GameEntry.h"

#include "platform/Application.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace game {

namespace {
// Stands in for the game's application until the shell lands: runs an empty scene.
class EmptyApplication : public engine::Application
{
public:
    bool applicationDidFinishLaunching() override
    {
        engine::Director::getInstance().runWithScene(engine::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override { engine::Director::getInstance().pause(); }
    void applicationWillEnterForeground() override { engine::Director::getInstance().resume(); }
};
} // namespace

std::unique_ptr<engine::Application> createApplication()
{
    return std::make_unique<EmptyApplication>();
}

void resetGlobals()
{
}

nlohmann::json dumpGlobals()
{
    return nlohmann::json::object();
}

} // namespace game
