#pragma once

#include "FrameCanvas.h"

#include <memory>

namespace engine {
class Renderer;
}

namespace desktop {

/// Draws frames with the engine's renderer: the window's, or a software surface headless.
class RendererCanvas : public FrameCanvas
{
public:
    explicit RendererCanvas(std::unique_ptr<engine::Renderer> renderer);
    ~RendererCanvas() override;

    void drawScene(engine::Scene* scene) override;
    bool saveShot(engine::Scene* scene, const std::string& path) override;

private:
    std::unique_ptr<engine::Renderer> m_renderer;
};

} // namespace desktop
