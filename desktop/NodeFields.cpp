#include "NodeFields.h"

#include "JsonValues.h"
#include "scene/Node.h"

namespace desktop
{

using engine::Node;
using nlohmann::json;

namespace
{

json worldBox(const Node& node)
{
    // The bounding box is in the parent's space; its corners go the rest of the way up to the world.
    engine::Rect box = node.getBoundingBox();
    if (const Node* parent = node.getParent())
        box = parent->getNodeToWorldTransform().apply(box);
    return json::array(
        {shortFloat(box.origin.x), shortFloat(box.origin.y), shortFloat(box.size.width), shortFloat(box.size.height)});
}

void writeNode(const Node& node, json& out)
{
    out["class"] = node.getDescription();
    out["tag"] = node.getTag();
    out["z"] = node.getLocalZOrder();
    out["x"] = shortFloat(node.getPositionX());
    out["y"] = shortFloat(node.getPositionY());
    out["scaleX"] = shortFloat(node.getScaleX());
    out["scaleY"] = shortFloat(node.getScaleY());
    out["rotation"] = shortFloat(node.getRotation());
    out["visible"] = node.isVisible();
    out["opacity"] = node.getOpacity();
    out["running"] = node.getNumberOfRunningActions();
    out["box"] = worldBox(node);
    out["anchor"] = json::array({shortFloat(node.getAnchorPoint().x), shortFloat(node.getAnchorPoint().y)});
}

} // namespace

std::vector<NodeFields::Writer> NodeFields::writers()
{
    // Base classes first: a derived class's writer may refine what its base wrote.
    return {
        writerFor<Node>(&writeNode),
    };
}

json NodeFields::describe(const Node* node)
{
    if (node == nullptr)
        return nullptr;
    return describe(*node, writers());
}

json NodeFields::describe(const Node& node, const std::vector<Writer>& writers)
{
    json out = json::object();
    for (const Writer& write : writers)
        write(node, out);
    json children = json::array();
    for (const Node* child : node.getChildren())
        children.push_back(describe(*child, writers));
    out["children"] = std::move(children);
    return out;
}

} // namespace desktop
