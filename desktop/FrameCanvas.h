#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace desktop {

/// Where the runner draws frames, and how it takes a screenshot of the current one.
class FrameCanvas
{
public:
    virtual ~FrameCanvas() = default;

    /// Draws the scene as one frame.
    virtual void drawScene(engine::Scene* scene) = 0;
    /// Draws the scene once more and saves that frame as a PNG; false with one line on standard error
    /// when it cannot.
    virtual bool saveShot(engine::Scene* scene, const std::string& path) = 0;
};

} // namespace desktop
