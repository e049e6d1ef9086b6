/*
 * Builds a nested JSON object for a node tree, each object holding the fields of its node and an
 * array of its children. describe() makes the writer list once and passes it down the recursion;
 * every writer tries its own node class and does nothing for others, so a sprite gets the plain
 * node fields and then the sprite fields. All writers of a node share one output object, so a
 * later writer can overwrite a key of an earlier one.
 */
#include "NodeFields.h"

#include "JsonValues.h"
#include "render/Label.h"
#include "render/ParticleSystem.h"
#include "render/ProgressTimer.h"
#include "render/Sprite.h"
#include "render/Texture2D.h"
#include "scene/Node.h"
#include "skeleton/Animation.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/Slot.h"
#include "skeleton/SlotData.h"
#include "skeleton/TrackEntry.h"

namespace desktop {

using engine::Node;
using nlohmann::json;

namespace {

json worldBox(const Node& node)
{
    // The bounding box is in the parent's space; its corners go the rest of the way up to the world.
    engine::Rect box = node.getBoundingBox();
    // A node without a parent is the root, and its box is already in the outermost space.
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

void writeSprite(const engine::Sprite& sprite, json& out)
{
    const engine::Texture2D* texture = sprite.getTexture();
    // A sprite without a texture still gets the field, as an empty text.
    out["image"] = texture != nullptr ? texture->getFileName() : std::string();
    out["flippedX"] = sprite.isFlippedX();
}

void writeLabel(const engine::Label& label, json& out)
{
    const std::string& ttf = label.getTTFConfig().fontFilePath;
    out["text"] = label.getString();
    // The TTF file path wins when the label has one; the system font name is only the fallback.
    out["font"] = ttf.empty() ? label.getSystemFontName() : ttf;
    out["size"] = shortFloat(label.getSystemFontSize());
}

void writeProgress(const engine::ProgressTimer& progress, json& out)
{
    out["percent"] = shortFloat(progress.getPercentage());
}

void writeParticles(const engine::ParticleSystem& particles, json& out)
{
    out["file"] = particles.getFile();
    out["active"] = particles.isActive();
}

void writeSkeleton(const engine::SkeletonAnimation& node, json& out)
{
    json animations = json::object();
    json queued = json::object();
    for (int track = 0; track < engine::AnimationState::kMaxTracks; ++track)
    {
        const engine::TrackEntry* entry = node.getState().getCurrent(track);
        // A track with nothing playing leaves no key in either object, so the track numbers
        // present may have gaps.
        if (entry == nullptr)
            continue;
        // Counts only what is chained after the current entry: an entry followed by two more gives
        // 2.
        int waiting = 0;
        for (const engine::TrackEntry* next = entry->getNext(); next != nullptr; next = next->getNext())
            ++waiting;
        animations[std::to_string(track)] = entry->getAnimation().getName();
        queued[std::to_string(track)] = waiting;
    }
    json hidden = json::array();
    for (const auto& slot : node.getSkeleton().getSlots())
    {
        // Only an alpha of exactly 0 counts as hidden; a slot at 0.01 is not listed.
        if (slot->getColor().a == 0.0f)
            hidden.push_back(slot->getData().name);
    }
    out["animations"] = std::move(animations);
    out["queued"] = std::move(queued);
    out["hidden"] = std::move(hidden);
}

} // namespace

std::vector<NodeFields::Writer> NodeFields::writers()
{
    // Base classes first: a derived class's writer may refine what its base wrote.
    return {
        writerFor<Node>(&writeNode),
        writerFor<engine::Sprite>(&writeSprite),
        writerFor<engine::Label>(&writeLabel),
        writerFor<engine::ProgressTimer>(&writeProgress),
        writerFor<engine::ParticleSystem>(&writeParticles),
        writerFor<engine::SkeletonAnimation>(&writeSkeleton),
    };
}

json NodeFields::describe(const Node* node)
{
    // nullptr converts to a JSON null, not to an empty object.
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
    // Each child brings its whole subtree, so the recursion goes as deep as the tree.
    for (const Node* child : node.getChildren())
        children.push_back(describe(*child, writers));
    out["children"] = std::move(children);
    return out;
}

} // namespace desktop
