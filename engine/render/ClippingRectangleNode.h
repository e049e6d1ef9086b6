#pragma once

#include "scene/Node.h"

namespace engine {

/// A node whose children (and own drawing) are clipped to a rectangle in its own space; under a rotation
/// the clip is the rectangle's axis-aligned box on screen.
class ClippingRectangleNode : public Node
{
public:
    static ClippingRectangleNode* create();
    static ClippingRectangleNode* create(const Rect& clippingRegion);

    const Rect& getClippingRegion() const { return m_region; }
    void setClippingRegion(const Rect& region) { m_region = region; }
    bool isClippingEnabled() const { return m_clippingEnabled; }
    void setClippingEnabled(bool enabled) { m_clippingEnabled = enabled; }

    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;
    std::string getDescription() const override { return "ClippingRectangleNode"; }

protected:
    ClippingRectangleNode() = default;

private:
    Rect m_region;
    bool m_clippingEnabled = true;
};

} // namespace engine
