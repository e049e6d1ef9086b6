/*
 * Moves the ad squeeze from the outgoing scene to the incoming one; actions stop first so that no
 * running scale action can overwrite the restored height.
 */
#include "shell/AdScaleOnSceneChange.h"

#include "platform/UserDefault.h"
#include "scene/Scene.h"

void AdScaleOnSceneChange(engine::Scene* outgoing, engine::Scene* incoming)
{
    const engine::UserDefault& settings = engine::UserDefault::getInstance();
    if (!settings.getBoolForKey("AdView"))
        return;
    if (outgoing != nullptr)
    {
        outgoing->stopAllActions();
        outgoing->setScaleY(1.0f);
    }
    if (incoming != nullptr && settings.getBoolForKey("isAdLoaded"))
        incoming->setScaleY(settings.getFloatForKey("AdScaleRatio"));
}
