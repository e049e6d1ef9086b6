#pragma once

#include "scene/Node.h"

namespace engine {

/// A full-window node: position is its bottom-left corner, scale and rotation about its centre.
class Layer : public Node
{
public:
    static Layer* create();

    bool init() override;
    std::string getDescription() const override { return "Layer"; }

protected:
    Layer() = default;
};

} // namespace engine
