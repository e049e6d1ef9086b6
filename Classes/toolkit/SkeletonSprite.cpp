/*
 * Builds sprites tied to a skeleton node and moves them with one of its bones. The create
 * overloads initialise the sprite, which stores the skeleton and schedules update, and then add it
 * to the skeleton as a child. AttachBone looks the bone up once and keeps the pointer, and update
 * reads that bone on each call. Offsets and follow switches are read afresh there, so a change to
 * them shows at the next update.
 */
#include "toolkit/SkeletonSprite.h"

#include "base/Log.h"
#include "core/GameLog.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "skeleton/Bone.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonData.h"

namespace game {

SkeletonSprite* SkeletonSprite::create(const std::string& fileName, engine::SkeletonAnimation* skeleton)
{
    SkeletonSprite* sprite = engine::autoreleasedIfInitialised(
        new SkeletonSprite(), [&](SkeletonSprite* s) { return s->initWithFile(fileName, skeleton); });
    // The child is added only after initialisation has succeeded, so a failed load leaves the
    // skeleton untouched.
    if (sprite != nullptr && skeleton != nullptr)
        skeleton->addChild(sprite);
    return sprite;
}

SkeletonSprite* SkeletonSprite::create(const std::string& fileName, const engine::Rect& rect,
                                       engine::SkeletonAnimation* skeleton)
{
    SkeletonSprite* sprite = engine::autoreleasedIfInitialised(
        new SkeletonSprite(), [&](SkeletonSprite* s) { return s->initWithFile(fileName, rect, skeleton); });
    if (sprite != nullptr && skeleton != nullptr)
        skeleton->addChild(sprite);
    return sprite;
}

SkeletonSprite* SkeletonSprite::create()
{
    return engine::autoreleasedIfInitialised(new SkeletonSprite(), [](SkeletonSprite* s) { return s->init(); });
}

bool SkeletonSprite::initWithFile(const std::string& fileName, engine::SkeletonAnimation* skeleton)
{
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImageQuietly(fileName);
    if (texture == nullptr)
    {
        engine::log::warn("render", "Invalid filename for sprite: \"" + fileName + "\"");
        return false;
    }
    // A rectangle from the origin with the texture's full size selects the whole image; the other
    // overload then fetches the same file from the texture cache and does the actual setup.
    return initWithFile(fileName, engine::Rect(engine::Vec2::ZERO, texture->getContentSize()), skeleton);
}

bool SkeletonSprite::initWithFile(const std::string& fileName, const engine::Rect& rect,
                                  engine::SkeletonAnimation* skeleton)
{
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImageQuietly(fileName);
    if (texture == nullptr)
    {
        engine::log::warn("render", "Invalid filename for sprite: \"" + fileName + "\"");
        return false;
    }
    m_skeleton = skeleton;
    if (!initWithTexture(texture, rect))
        return false;
    scheduleUpdate();
    return true;
}

void SkeletonSprite::AttachBone(const std::string& boneName)
{
    // The lookup happens only here, against the skeleton given at initialisation. Without a
    // skeleton the result is nullptr, the same as for an unknown name, and a previously attached
    // bone is dropped.
    m_bone = m_skeleton != nullptr ? m_skeleton->findBone(boneName) : nullptr;
    m_boneName = boneName;
    if (m_bone == nullptr)
        engine::log::warn(kLogTag, "Argument must be non-NULL, Can not find Bone");
}

void SkeletonSprite::AttachBone(const std::string& boneName, float offsetX, float offsetY)
{
    AttachBone(boneName);
    SetOffsetPosition(offsetX, offsetY);
}

void SkeletonSprite::AttachBone(const std::string& boneName, float offsetX, float offsetY, float offsetScaleX,
                                float offsetScaleY, float offsetRotation)
{
    AttachBone(boneName, offsetX, offsetY);
    m_offsetRotation = offsetRotation;
    m_offsetScaleX = offsetScaleX;
    m_offsetScaleY = offsetScaleY;
}

void SkeletonSprite::SetOffsetPosition(float x, float y)
{
    m_offsetX = x;
    m_offsetY = y;
}

void SkeletonSprite::ExcludedAnimationInList(const std::string& animationName)
{
    const engine::SkeletonData* data = m_skeleton != nullptr ? m_skeleton->getSkeletonData() : nullptr;
    if (data == nullptr || data->findAnimation(animationName) == nullptr)
        engine::log::warn(kLogTag, "Invalid Animation Name");
    // The name is recorded even when the check above has logged a warning.
    m_excludedAnimations.push_back(animationName);
}

// Each follow switch guards its own property, so a switched-off one keeps its last value. With a
// rotation offset of 10 and a bone rotation of 30, the sprite's rotation becomes -20.
void SkeletonSprite::update(float)
{
    if (m_boneName.empty() || m_bone == nullptr)
        return;
    // Scale offsets are added, not multiplied, so 0 is the neutral value: a bone scale of 1 with
    // an offset of 0.5 gives 1.5.
    if (m_followScaling)
        setScale(m_bone->getWorldScaleX() + m_offsetScaleX, m_bone->getWorldScaleY() + m_offsetScaleY);
    // The bone's own turn against its parent, counter-clockwise; the sprite turns clockwise.
    if (m_followRotation)
        setRotation(m_offsetRotation - m_bone->getRotation());
    // A bone at (120, 80) with offsets (5, -10) puts the sprite at (125, 70).
    if (m_followPosition)
        setPosition(m_bone->getWorldX() + m_offsetX, m_bone->getWorldY() + m_offsetY);
}

} // namespace game
