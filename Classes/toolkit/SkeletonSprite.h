#pragma once

#include "render/Sprite.h"

#include <string>
#include <vector>

namespace engine {
class Bone;
class SkeletonAnimation;
} // namespace engine

namespace game {

/// A sprite riding on one bone of a skeleton: a child of the skeleton node that, every frame after the
/// skeleton has posed, copies the bone's world position (plus an offset), and optionally its rotation and
/// scale, onto itself. Positions are skeleton coordinates, so it sits on the bone whatever the node's own
/// placement. Follows nothing until AttachBone names a bone the skeleton has.
class SkeletonSprite : public engine::Sprite
{
public:
    /// Added to the skeleton as a child (default z-order and tag). nullptr, nothing added, when the image
    /// cannot be loaded. Autoreleased.
    static SkeletonSprite* create(const std::string& fileName, engine::SkeletonAnimation* skeleton);
    /// Showing only `rect` of the image (pixels from the top-left).
    static SkeletonSprite* create(const std::string& fileName, const engine::Rect& rect,
                                  engine::SkeletonAnimation* skeleton);
    /// Empty, with no skeleton and no parent. Autoreleased.
    static SkeletonSprite* create();

    using engine::Sprite::initWithFile;
    /// Stores the skeleton (not retained: the sprite is its child) and schedules the per-frame update.
    virtual bool initWithFile(const std::string& fileName, engine::SkeletonAnimation* skeleton);
    virtual bool initWithFile(const std::string& fileName, const engine::Rect& rect,
                              engine::SkeletonAnimation* skeleton);

    /// Follows the named bone; an unknown name logs "Argument must be non-NULL, Can not find Bone" and the
    /// sprite follows nothing (staying where it is) until a known one. Offsets stay as they were.
    void AttachBone(const std::string& boneName);
    /// Offsets in skeleton units.
    void AttachBone(const std::string& boneName, float offsetX, float offsetY);
    /// Rotation offset in degrees (the sprite's rotation = offset − the bone's local rotation).
    void AttachBone(const std::string& boneName, float offsetX, float offsetY, float offsetScaleX, float offsetScaleY,
                    float offsetRotation);

    void CanUpdateScaling(bool on) { m_followScaling = on; }
    void CanUpdateRotation(bool on) { m_followRotation = on; }
    void CanUpdatePosition(bool on) { m_followPosition = on; }
    bool GetAttachedScaling() const { return m_followScaling; }
    bool GetAttachedRotation() const { return m_followRotation; }
    bool GetAttachedPosition() const { return m_followPosition; }

    void SetOffsetPosition(float x, float y);
    void SetOffsetRotation(float degrees) { m_offsetRotation = degrees; }
    void SetOffsetScaleX(float scale) { m_offsetScaleX = scale; }
    void SetOffsetScaleY(float scale) { m_offsetScaleY = scale; }
    float GetOffsetX() const { return m_offsetX; }
    float GetOffsetY() const { return m_offsetY; }
    float GetOffsetRotation() const { return m_offsetRotation; }
    float GetOffsetScaleX() const { return m_offsetScaleX; }
    float GetOffsetScaleY() const { return m_offsetScaleY; }

    /// nullptr until a known bone is attached.
    engine::Bone* GetBone() const { return m_bone; }
    engine::SkeletonAnimation* getSkeletonNode() const { return m_skeleton; }
    /// A number kept for the caller; nothing else reads it.
    int GetTrack() const { return m_track; }
    void SetTrack(int track) { m_track = track; }
    /// Stored only; it changes nothing.
    void SetForcedVisibility(bool forced) { m_forcedVisibility = forced; }
    bool GetForcedVisibility() const { return m_forcedVisibility; }
    /// Records the name; logs "Invalid Animation Name" when the skeleton has no animation of that exact name.
    void ExcludedAnimationInList(const std::string& animationName);
    const std::vector<std::string>& getExcludedAnimations() const { return m_excludedAnimations; }

    void update(float dt) override;
    std::string getDescription() const override { return "SkeletonSprite"; }

protected:
    SkeletonSprite() = default;

private:
    int m_track = 0;
    engine::SkeletonAnimation* m_skeleton = nullptr; // not retained: the sprite is its child
    std::string m_boneName;
    float m_offsetX = 0.0f;
    float m_offsetY = 0.0f;
    float m_offsetScaleX = 0.0f;
    float m_offsetScaleY = 0.0f;
    float m_offsetRotation = 0.0f;
    bool m_followScaling = true;
    bool m_followRotation = true;
    bool m_followPosition = true;
    bool m_forcedVisibility = false;
    std::vector<std::string> m_excludedAnimations;
    engine::Bone* m_bone = nullptr; // owned by the skeleton
};

} // namespace game
