#pragma once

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
    ~TransitionFade() override;

    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;
    Scene* getInScene() const { return m_inScene; }
    std::string getDescription() const override { return "TransitionFade"; }

protected:
    TransitionFade() = default;

private:
    void finish();

    Scene* m_inScene = nullptr;  // retained
    Scene* m_outScene = nullptr; // retained
    float m_duration = 0.0f;
    double m_elapsed = 0.0; // seconds since the transition entered
    bool m_finished = false;
    Color3B m_fadeColor;
    bool m_dispatcherWasEnabled = true;
};

} // namespace engine
