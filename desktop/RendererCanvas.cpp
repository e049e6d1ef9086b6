#include "RendererCanvas.h"

#include "base/RefPtr.h"
#include "render/Image.h"
#include "render/Renderer.h"

#include <cstdio>

namespace desktop {

RendererCanvas::RendererCanvas(std::unique_ptr<engine::Renderer> renderer) : m_renderer(std::move(renderer)) {}

RendererCanvas::~RendererCanvas() = default;

void RendererCanvas::drawScene(engine::Scene* scene)
{
    m_renderer->drawScene(scene);
}

bool RendererCanvas::saveShot(engine::Scene* scene, const std::string& path)
{
    // Headless runs draw only when asked, so the frame is drawn now from the state the last frame left.
    m_renderer->drawScene(scene);
    const auto image = engine::RefPtr<engine::Image>::adopt(m_renderer->newImage());
    const bool saved = image != nullptr && image->saveToFile(path, true);
    if (!saved)
        std::fprintf(stderr, "tovili: cannot save the frame as %s\n", path.c_str());
    return saved;
}

} // namespace desktop
