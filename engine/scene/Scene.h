#pragma once

#include "scene/Node.h"

namespace engine {

/// The root of a screen. Its content size is the window's; its position is its bottom-left corner and it
/// scales and rotates about its anchor (0.5, 0.5), which can be moved.
class Scene : public Node
{
public:
    static Scene* create();

    bool init() override;
    std::string getDescription() const override { return "Scene"; }

protected:
    Scene() = default;
};

} // namespace engine
