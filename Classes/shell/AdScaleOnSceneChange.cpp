/*
 * Adjusts the vertical scale of the two scenes in a scene change. The stored settings are read
 * afresh on every call and nothing is kept in between, so a changed setting first counts at the
 * next change. The ratio passes a range check before it reaches a scene.
 */
#include "shell/AdScaleOnSceneChange.h"

#include "base/Log.h"
#include "core/GameLog.h"
#include "platform/UserDefault.h"
#include "scene/Scene.h"

#include <cmath>
#include <string>

namespace {

/// The stored ratio when it keeps the scene on the screen and tappable (finite, above 0, at most 1), else 1.
float acceptedRatio(float stored)
{
    // For example, 0.9 is returned as it is, while 0, -0.5, 1.2 and NaN all end in the warning and
    // 1.
    if (std::isfinite(stored) && stored > 0.0f && stored <= 1.0f)
        return stored;
    engine::log::warn(game::kLogTag,
                      "AdScaleRatio " + std::to_string(stored) + " would push the scene off the screen; using 1");
    return 1.0f;
}

} // namespace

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
    // The ratio is read, and a bad one logged, only when there is a scene to scale and both flags
    // are true.
    if (incoming != nullptr && settings.getBoolForKey("isAdLoaded"))
        incoming->setScaleY(acceptedRatio(settings.getFloatForKey("AdScaleRatio")));
}
