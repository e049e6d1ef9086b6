#pragma once

namespace engine {
class Scene;
}

/// The director's scene-change hook (replace, push, pop, once the incoming scene is recorded): while the
/// stored bool "AdView" is true, the outgoing scene stops its actions and returns to y scale 1.0, and
/// while "isAdLoaded" is also true the incoming scene takes the y scale stored as "AdScaleRatio".
/// `outgoing` is null when no scene runs yet.
void AdScaleOnSceneChange(engine::Scene* outgoing, engine::Scene* incoming);
