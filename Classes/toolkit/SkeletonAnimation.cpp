/*
 * Extends the engine's skeleton node with a mirrored overlay, a lasting drop-shadow tint and
 * replaceable eye pictures. Each animation call looks up the tagged overlay child, repeats the
 * call on it and then runs the engine's version on this node, so the two stay in step from the
 * calls made while the overlay is attached. Eye pictures are built as region attachments from
 * whole images, and the node holds a reference to the one each slot shows.
 */
#include "toolkit/SkeletonAnimation.h"

#include "base/Log.h"
#include "core/GameLog.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "skeleton/AnimationState.h"
#include "skeleton/AtlasPage.h"
#include "skeleton/AtlasRegion.h"
#include "skeleton/RegionAttachment.h"
#include "skeleton/Skeleton.h"
#include "skeleton/Slot.h"
#include "toolkit/SkeletonDataCache.h"
#include "toolkit/ToolkitTags.h"

#include <cmath>
#include <limits>

using engine::RegionAttachment;

namespace game {

namespace {

constexpr engine::Color4F kDropShadowTint{0.1f, 0.1f, 0.1f, 0.25f};

// Truncated toward zero; out-of-range and NaN offsets are held at the int range and 0.
int wholePixels(float offset)
{
    // NaN fails both comparisons below and would reach the cast, whose result is undefined for it.
    if (std::isnan(offset))
        return 0;
    // A double holds both int limits exactly, while a float would round the upper one to
    // 2147483648. 2.7 gives 2 and -2.7 gives -2.
    const double truncated = std::trunc(static_cast<double>(offset));
    if (truncated <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (truncated >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(truncated);
}

const RegionAttachment* shownRegion(const engine::Slot* slot)
{
    if (slot == nullptr || slot->getAttachment() == nullptr ||
        slot->getAttachment()->getType() != engine::AttachmentType::Region)
        return nullptr;
    return static_cast<const RegionAttachment*>(slot->getAttachment());
}

} // namespace

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                         float scale)
{
    engine::SkeletonData* data = SkeletonDataCache::getInstance().load(jsonFile, atlasFile, scale);
    // Only logged: createWithData still builds a node from null data, so callers get an empty node
    // rather than nullptr.
    if (data == nullptr)
        engine::log::warn(kLogTag, "empty skeleton node for " + jsonFile);
    return createWithData(data);
}

SkeletonAnimation* SkeletonAnimation::createWithData(engine::SkeletonData* data)
{
    auto* node = new SkeletonAnimation();
    // The game's choosers pick the next animation when a track has emptied.
    node->initWithData(data, engine::AnimationState::Policy::EmptyTrack);
    node->autorelease();
    return node;
}

SkeletonAnimation::SkeletonAnimation() = default;

SkeletonAnimation::~SkeletonAnimation() = default;

// Looked up afresh on each call, so an overlay may be added or removed at any time. The calls on
// it are virtual: an overlay of this class passes them on to an overlay of its own.
engine::SkeletonAnimation* SkeletonAnimation::getOverlay() const
{
    return dynamic_cast<engine::SkeletonAnimation*>(getChildByTag(TAG_SKELETON_OVERLAY));
}

engine::TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop)
{
    if (engine::SkeletonAnimation* overlay = getOverlay())
        overlay->setAnimation(track, name, loop);
    // The overlay's entry is dropped, so what a caller changes on the returned entry applies to
    // this node alone.
    return engine::SkeletonAnimation::setAnimation(track, name, loop);
}

engine::TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay)
{
    if (engine::SkeletonAnimation* overlay = getOverlay())
        overlay->addAnimation(track, name, loop, delay);
    return engine::SkeletonAnimation::addAnimation(track, name, loop, delay);
}

void SkeletonAnimation::clearTracks()
{
    if (engine::SkeletonAnimation* overlay = getOverlay())
        overlay->clearTracks();
    engine::SkeletonAnimation::clearTracks();
}

void SkeletonAnimation::setToSetupPose()
{
    if (engine::SkeletonAnimation* overlay = getOverlay())
        overlay->setToSetupPose();
    engine::SkeletonAnimation::setToSetupPose();
    // Comes after the reset, since the setup pose puts back the slots' own colours and would wipe
    // out the tint.
    if (m_dropShadow)
        setDropShadow(true);
}

void SkeletonAnimation::setDropShadow(bool on)
{
    // Returns before touching the flag, so a shadow once turned on is renewed by every later
    // setToSetupPose.
    if (!on)
        return;
    m_dropShadow = true;
    for (const auto& slot : getSkeleton().getSlots())
        slot->setColor(kDropShadowTint);
}

RegionAttachment* SkeletonAnimation::EyeRotation_regionWithTexture2d(const std::string& imageFile,
                                                                     const std::string& slotName, float dx, float dy)
{
    const RegionAttachment* shown = shownRegion(findSlot(slotName));
    // Placement is copied from the current picture, so a slot without a region is turned away
    // before any image is loaded.
    if (shown == nullptr)
        return nullptr;
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(imageFile);
    if (texture == nullptr)
        return nullptr;
    const int width = texture->getPixelsWide();
    const int height = texture->getPixelsHigh();

    // The whole image as the one region of a page of its own; the attachment copies what it needs.
    engine::AtlasPage page;
    page.setName(imageFile);
    page.setSize(width, height);
    page.setTexture(texture);
    engine::AtlasRegion region;
    region.name = slotName;
    region.page = &page;
    region.width = width;
    region.height = height;
    region.originalWidth = width;
    region.originalHeight = height;
    // The shift is kept in the region and not in the attachment's position. A later call copies
    // the unshifted position from this attachment, so shifts do not add up: dx 3 followed by dx 5
    // ends at 5, not 8.
    region.offsetX = wholePixels(dx);
    region.offsetY = wholePixels(dy);
    region.u = 0.0f;
    region.v = 0.0f;
    region.u2 = 1.0f;
    region.v2 = 1.0f;

    RegionAttachment* attachment = RegionAttachment::create(slotName);
    attachment->setPath(imageFile);
    attachment->setRegion(region);
    attachment->setPosition(shown->getX(), shown->getY());
    attachment->setRotation(shown->getRotation());
    // The scale of the replaced picture is not carried over, only its position and rotation.
    attachment->setScale(1.0f, 1.0f);
    attachment->setSize(static_cast<float>(width), static_cast<float>(height));
    // Has to follow the setters above, because it works out the corner offsets from the region,
    // position, rotation, scale and size.
    attachment->updateOffset();
    return attachment;
}

bool SkeletonAnimation::EyeRotation_setTexture(const std::string& imageFile, const std::string& slotName, float dx,
                                               float dy)
{
    RegionAttachment* attachment = EyeRotation_regionWithTexture2d(imageFile, slotName, dx, dy);
    if (attachment == nullptr)
        return false;
    // The slot is known to exist here, since the attachment could not have been built without it.
    findSlot(slotName)->setAttachment(attachment);
    // Keeps the attachment alive beyond its autorelease. The slot already shows the new one, so
    // releasing the previous one here does not leave the slot pointing at it.
    m_eyeAttachments[slotName].reset(attachment);
    return true;
}

} // namespace game
