/*
 * Wraps the normal visit of a node in a clip rectangle, which is pushed before and popped after
 * it.
 */
#include "render/ClippingRectangleNode.h"

#include "render/Renderer.h"

namespace engine {

ClippingRectangleNode* ClippingRectangleNode::create()
{
    return create(Rect::ZERO);
}

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& clippingRegion)
{
    auto* node = new ClippingRectangleNode();
    node->m_region = clippingRegion;
    node->autorelease();
    return node;
}

void ClippingRectangleNode::visit(Renderer& renderer, const AffineTransform& parentTransform)
{
    if (!isVisible())
        return;
    if (!m_clippingEnabled)
    {
        Node::visit(renderer, parentTransform);
        return;
    }
    // The region is in the node's own space, so its own transform is joined to the parent's before
    // the clip is pushed.
    const AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
    renderer.pushClipRect(transform.apply(m_region));
    Node::visit(renderer, parentTransform);
    renderer.popClipRect();
}

} // namespace engine
