#pragma once

#include "base/Color.h"
#include "base/Geometry.h"
#include "render/MenuItem.h"

#include <string>

namespace engine {
class Label;
class MenuItemImage;
class Node;
class ParticleSystemQuad;
class SkeletonData;
class Sprite;
class Texture2D;
} // namespace engine

namespace game {

class SkeletonAnimation;

// One-line creation of nodes placed on the design canvas and added to a parent (which retains them).
// Positions are used as given, not multiplied by the screen ratios. A missing asset is the engine's: one
// log line and a null result, with nothing added.

/// A sprite of the image at (x, y), z-order `z`. When the parent is a layer, the sprite's scale is
/// (ScreenRatioX, ScreenRatioY); otherwise it stays 1.
engine::Sprite* createSprite(engine::Node* parent, const std::string& fileName, float x, float y, int z);
engine::Sprite* createSprite(engine::Node* parent, const std::string& fileName, const engine::Vec2& position, int z);
/// Without a z-order (0).
engine::Sprite* createSprite(engine::Node* parent, const std::string& fileName, float x, float y);
engine::Sprite* createSprite(engine::Node* parent, const std::string& fileName, const engine::Vec2& position);
/// From a texture: added, then its z-order set to `z`.
engine::Sprite* createSprite(engine::Node* parent, engine::Texture2D* texture, float x, float y, int z);

/// At the window's centre: `compactFile` unscaled when given and isIphone5 is set, else `fileName` scaled
/// by the screen ratios.
engine::Sprite* createBackground(engine::Node* parent, const std::string& fileName,
                                 const std::string& compactFile = "");
/// An image menu item scaled by the screen ratios, in a menu of its own at (x, y) added at z-order 0.
engine::MenuItemImage* createButton(engine::Node* parent, const std::string& normalFile,
                                    const std::string& selectedFile, const engine::MenuCallback& callback, float x,
                                    float y);
/// A TTF label, anchor (0.5, 0.7), scaled by the screen ratios, tagged, at z-order 1; `colour` is not
/// applied.
engine::Label* createLabel(engine::Node* parent, const std::string& text, const std::string& fontFile, float x, float y,
                           float size, const engine::Color3B& colour, int tag);
/// The same with a system font, and the colour applied.
engine::Label* createLabelSystem(engine::Node* parent, const std::string& text, const std::string& fontName, float x,
                                 float y, float size, const engine::Color3B& colour, int tag);

/// Loaded at scale 1.0 through the skeleton data cache, then given node scale `scale`, placed and added.
SkeletonAnimation* createSkeletonAnimation(engine::Node* parent, const std::string& jsonFile,
                                           const std::string& atlasFile, float scale, const engine::Vec2& position,
                                           int z);
/// On shared data (not cached), "Idle" looped on track 0.
SkeletonAnimation* createSkeletonAnimationWithData(engine::Node* parent, engine::SkeletonData* data, float scale,
                                                   const engine::Vec2& position, int z);
/// A particle system of the file at the position, z-order `z`; stopped at once (emits nothing new) when
/// `stopAtOnce`, removed from the parent once its particles are gone when `autoRemove`.
engine::ParticleSystemQuad* AddParticle(engine::Node* parent, const std::string& plistFile,
                                        const engine::Vec2& position, bool stopAtOnce, bool autoRemove, int z);

/// With `space` the node's parent: the node's bounding box contains the point. Otherwise the node's
/// position carried into `space` centres a rectangle of its unscaled content size.
bool isObjectIntersect(const engine::Vec2& point, const engine::Node* node, const engine::Node* space);
/// The printf format, holding one int conversion, applied to the number.
std::string getFormatedString(const std::string& format, int number);

} // namespace game
