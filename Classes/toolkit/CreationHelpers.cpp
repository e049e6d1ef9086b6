/*
 * Builds sprites, labels, buttons, skeletons and particle systems in one call each, and offers a
 * hit test and a number formatter. The node builders share one path: create the node, place it,
 * scale it where needed, then hand it to the parent through addTo. Sizes depend on the global
 * screen ratios at the moment of the call, so these must be set beforehand, and a later change
 * does not reach nodes already built.
 */
#include "toolkit/CreationHelpers.h"

#include "core/GameGlobals.h"
#include "render/Label.h"
#include "render/Menu.h"
#include "render/MenuItemImage.h"
#include "render/ParticleSystemQuad.h"
#include "render/Sprite.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "toolkit/SkeletonAnimation.h"

#include <cstdio>
#include <vector>

namespace game {

namespace {

// Puts the given point above the middle of the text: on a label 40 high it lies 28 above the
// bottom edge, so the middle is 8 below it.
const engine::Vec2 kLabelAnchor(0.5f, 0.7f);
constexpr int kLabelZ = 1;
constexpr int kButtonMenuZ = 0;

void scaleByScreenRatios(engine::Node* node)
{
    node->setScaleX(ScreenRatioX);
    node->setScaleY(ScreenRatioY);
}

// A window of 768 by 1024 gives (384, 512).
engine::Vec2 windowCentre()
{
    const engine::Size window = engine::Director::getInstance().getWinSize();
    return {window.width / 2.0f, window.height / 2.0f};
}

// Scaled by the screen ratios only on a layer, which spans the window.
engine::Sprite* placeSprite(engine::Sprite* sprite, engine::Node* parent, const engine::Vec2& position)
{
    if (sprite == nullptr)
        return nullptr;
    sprite->setPosition(position);
    // The cast also accepts classes derived from Layer, and fails for a null parent, which leaves
    // the scale alone. A child of a sprite already scaled by 1.5 inherits that factor; scaling it
    // again would show it at 2.25.
    if (dynamic_cast<engine::Layer*>(parent) != nullptr)
        scaleByScreenRatios(sprite);
    return sprite;
}

// With a null parent the node is left unattached and z is dropped, so the caller has to add the
// returned node itself and give the z-order then.
void addTo(engine::Node* parent, engine::Node* child, int z)
{
    if (parent != nullptr && child != nullptr)
        parent->addChild(child, z);
}

engine::Label* placeLabel(engine::Label* label, engine::Node* parent, float x, float y, int tag)
{
    if (label == nullptr)
        return nullptr;
    label->setAnchorPoint(kLabelAnchor);
    label->setPosition(x, y);
    scaleByScreenRatios(label);
    label->setTag(tag);
    addTo(parent, label, kLabelZ);
    return label;
}

} // namespace

engine::Sprite* createSprite(engine::Node* parent, const std::string& fileName, float x, float y, int z)
{
    engine::Sprite* sprite = placeSprite(engine::Sprite::create(fileName), parent, {x, y});
    addTo(parent, sprite, z);
    return sprite;
}

engine::Sprite* createSprite(engine::Node* parent, const std::string& fileName, const engine::Vec2& position, int z)
{
    return createSprite(parent, fileName, position.x, position.y, z);
}

engine::Sprite* createSprite(engine::Node* parent, const std::string& fileName, float x, float y)
{
    return createSprite(parent, fileName, x, y, 0);
}

engine::Sprite* createSprite(engine::Node* parent, const std::string& fileName, const engine::Vec2& position)
{
    return createSprite(parent, fileName, position.x, position.y, 0);
}

engine::Sprite* createSprite(engine::Node* parent, engine::Texture2D* texture, float x, float y, int z)
{
    engine::Sprite* sprite = placeSprite(engine::Sprite::createWithTexture(texture), parent, {x, y});
    if (sprite == nullptr || parent == nullptr)
        return sprite;
    parent->addChild(sprite);
    sprite->setLocalZOrder(z);
    return sprite;
}

engine::Sprite* createBackground(engine::Node* parent, const std::string& fileName, const std::string& compactFile)
{
    const bool compact = !compactFile.empty() && isIphone5;
    engine::Sprite* sprite = engine::Sprite::create(compact ? compactFile : fileName);
    if (sprite == nullptr)
        return nullptr;
    sprite->setPosition(windowCentre());
    if (!compact)
        scaleByScreenRatios(sprite);
    addTo(parent, sprite, 0);
    return sprite;
}

engine::MenuItemImage* createButton(engine::Node* parent, const std::string& normalFile,
                                    const std::string& selectedFile, const engine::MenuCallback& callback, float x,
                                    float y)
{
    engine::MenuItemImage* item = engine::MenuItemImage::create(normalFile, selectedFile, callback);
    if (item == nullptr)
        return nullptr;
    scaleByScreenRatios(item);
    // The menu carries the position, and the returned item is its child. To move the button across
    // the layer, move the item's parent; the item's own position is relative to the menu.
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(x, y);
    addTo(parent, menu, kButtonMenuZ);
    return item;
}

engine::Label* createLabel(engine::Node* parent, const std::string& text, const std::string& fontFile, float x, float y,
                           float size, const engine::Color3B&, int tag)
{
    return placeLabel(engine::Label::createWithTTF(text, fontFile, size), parent, x, y, tag);
}

engine::Label* createLabelSystem(engine::Node* parent, const std::string& text, const std::string& fontName, float x,
                                 float y, float size, const engine::Color3B& colour, int tag)
{
    engine::Label* label = placeLabel(engine::Label::createWithSystemFont(text, fontName, size), parent, x, y, tag);
    if (label != nullptr)
        label->setColor(colour);
    return label;
}

SkeletonAnimation* createSkeletonAnimation(engine::Node* parent, const std::string& jsonFile,
                                           const std::string& atlasFile, float scale, const engine::Vec2& position,
                                           int z)
{
    // The load scale stays 1.0 and the size comes from the node's scale below, so the same files
    // requested at 0.5 and at 0.8 can share one set of loaded data.
    SkeletonAnimation* skeleton = SkeletonAnimation::createWithJsonFile(jsonFile, atlasFile, 1.0f);
    skeleton->setScale(scale);
    skeleton->setPosition(position);
    addTo(parent, skeleton, z);
    return skeleton;
}

SkeletonAnimation* createSkeletonAnimationWithData(engine::Node* parent, engine::SkeletonData* data, float scale,
                                                   const engine::Vec2& position, int z)
{
    SkeletonAnimation* skeleton = SkeletonAnimation::createWithData(data);
    skeleton->setScale(scale);
    skeleton->setPosition(position);
    // Unlike the file variant, this one starts an animation itself, so the data needs one named
    // "Idle", and a caller who wants another on track 0 must set it after this returns.
    skeleton->setAnimation(0, "Idle", true);
    addTo(parent, skeleton, z);
    return skeleton;
}

engine::ParticleSystemQuad* AddParticle(engine::Node* parent, const std::string& plistFile,
                                        const engine::Vec2& position, bool stopAtOnce, bool autoRemove, int z)
{
    engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create(plistFile);
    if (particles == nullptr)
        return nullptr;
    particles->setPosition(position);
    // With autoRemove the parent lets go of the system when it finishes, so a caller must not use
    // the returned pointer beyond that without retaining it.
    particles->setAutoRemoveOnFinish(autoRemove);
    if (stopAtOnce)
        particles->stopSystem();
    addTo(parent, particles, z);
    return particles;
}

// The point must be in the coordinates of `space`, or in world coordinates when `space` is null;
// the node itself must not be null.
bool isObjectIntersect(const engine::Vec2& point, const engine::Node* node, const engine::Node* space)
{
    const engine::Node* parent = node->getParent();
    // Also taken when both are null: a node without a parent is then tested by its own bounding
    // box.
    if (space == parent)
        return node->getBoundingBox().containsPoint(point);
    // A node's position is relative to its parent, so it goes through world space to reach
    // `space`. With an unscaled parent whose origin is at (200, 50), a node at (100, 100) lands on
    // (300, 150) in a layer at the world origin. A content size of 80 by 40 then gives a box from
    // (260, 130) to (340, 170), which contains (330, 160).
    const engine::Vec2 world =
        parent != nullptr ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    const engine::Vec2 centre = space != nullptr ? space->convertToNodeSpace(world) : world;
    const engine::Size size = node->getContentSize();
    const engine::Rect box(centre.x - size.width / 2.0f, centre.y - size.height / 2.0f, size.width, size.height);
    return box.containsPoint(point);
}

std::string getFormatedString(const std::string& format, int number)
{
    // A first pass without a buffer only measures. "%02d" with 7 reports 2 characters, not
    // counting the terminator, hence the extra byte below: 3 in all, holding "07".
    const int length = std::snprintf(nullptr, 0, format.c_str(), number);
    // Covers a formatting error, reported as a negative length, as well as an empty result.
    if (length <= 0)
        return {};
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    std::snprintf(text.data(), text.size(), format.c_str(), number);
    return text.data();
}

} // namespace game
