#pragma once

#include "base/RefPtr.h"
#include "skeleton/SkeletonAnimation.h"

#include <map>
#include <string>

namespace engine {
class RegionAttachment;
}

namespace game {

/// The game's skeleton node: the engine's, with the game's additions. Nodes made from files share the
/// data of SkeletonDataCache. The four animation operations act first on the child tagged
/// TAG_SKELETON_OVERLAY when it is a skeleton node, then on this node. Adds a drop-shadow tint and the
/// eyeball attachment that replaces a slot's picture. Game code creates skeletons through this class.
class SkeletonAnimation : public engine::SkeletonAnimation
{
public:
    /// Data through SkeletonDataCache (logs "<atlas> Created From Cache Animations " when shared); an empty
    /// node when the files cannot be read. Autoreleased.
    static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                 float scale = 1.0f);
    /// Shares the data without caching it; a null data gives an empty node. Autoreleased.
    static SkeletonAnimation* createWithData(engine::SkeletonData* data);
    ~SkeletonAnimation() override;

    /// The overlay child first (same arguments), then this node. Returns this node's entry.
    engine::TrackEntry* setAnimation(int track, const std::string& name, bool loop) override;
    engine::TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0.0f) override;
    void clearTracks() override;
    /// Also tints again when the drop shadow is on.
    void setToSetupPose() override;

    /// true: every slot tinted r, g, b 0.1 and a 0.25, and the flag set. false does nothing (the tint stays).
    void setDropShadow(bool on);
    bool getDropShadow() const { return m_dropShadow; }

    /// A region attachment named after the slot showing the whole image from the texture cache at its pixel
    /// size, centred on the slot's current attachment shifted by (dx, dy) (truncated to whole numbers) along
    /// that attachment's rotated axes. Autoreleased; nullptr when the slot is missing, shows no region
    /// attachment or the image cannot be loaded.
    engine::RegionAttachment* EyeRotation_regionWithTexture2d(const std::string& imageFile, const std::string& slotName,
                                                              float dx, float dy);
    /// Builds that attachment and shows it in the slot, releasing the one built for the slot before (the
    /// node keeps one per slot). false, and nothing changes, when it cannot be built.
    bool EyeRotation_setTexture(const std::string& imageFile, const std::string& slotName, float dx, float dy);

    std::string getDescription() const override { return "SkeletonAnimation"; }

protected:
    SkeletonAnimation();

private:
    /// The child tagged TAG_SKELETON_OVERLAY when it is a skeleton node, else nullptr.
    engine::SkeletonAnimation* getOverlay() const;

    bool m_dropShadow = false;
    std::map<std::string, engine::RefPtr<engine::RegionAttachment>> m_eyeAttachments; // by slot name
};

} // namespace game
