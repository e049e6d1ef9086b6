#pragma once

#include "base/RefPtr.h"
#include "scene/Scene.h"

namespace engine {

/// Replaces the running scene through a colour: the outgoing scene fades to the colour over the first half,
/// the incoming scene fades in from it over the second, then the director replaces this transition with the
/// incoming scene. Input is off while it runs. Retains both scenes.
class TransitionFade : public Scene
{
public:
    /// Seconds. The outgoing scene is the director's running scene at creation.
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);

    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;
    Scene* getInScene() const { return m_inScene.get(); }
    std::string getDescription() const override { return "TransitionFade"; }

protected:
    TransitionFade() = default;

private:
    void finish();

    // Members die in reverse: the incoming scene is let go first.
    RefPtr<Scene> m_outScene;
    RefPtr<Scene> m_inScene;
    float m_duration = 0.0f;
    double m_elapsed = 0.0; // seconds since the transition entered
    bool m_finished = false;
    Color3B m_fadeColor;
    bool m_dispatcherWasEnabled = true;
};

} // namespace engine
