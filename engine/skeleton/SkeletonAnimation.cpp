/*
 * Puts a skeleton on screen as a scene node. It builds SkeletonData from a JSON file and an atlas,
 * or takes it from an installed provider, then pairs a Skeleton with an AnimationState over that
 * same data. Once a frame, update moves the tracks on and poses the bones; draw then walks the
 * slots back to front, clips, tints and sends triangles to the renderer. The forwarding methods
 * use the skeleton and the state without a null test, so initWithData has to run first.
 */
#include "skeleton/SkeletonAnimation.h"

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "render/RenderTypes.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Atlas.h"
#include "skeleton/AtlasPage.h"
#include "skeleton/Bone.h"
#include "skeleton/ClippingAttachment.h"
#include "skeleton/MeshAttachment.h"
#include "skeleton/RegionAttachment.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonClipping.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/SkeletonJson.h"
#include "skeleton/Slot.h"
#include "skeleton/SlotData.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// Skeletons pose before every other per-frame update.
constexpr int kSkeletonUpdatePriority = std::numeric_limits<int>::min() + 1;

// The function-local static is built on first use, so a provider can be installed even while other
// globals are still being initialised. It is empty until setDataProvider fills it.
SkeletonAnimation::DataProvider& provider()
{
    static SkeletonAnimation::DataProvider current;
    return current;
}

BlendFunc blendFor(BlendMode mode)
{
    // Normal leaves the switch and shares the final return with any value outside the enum, so
    // every path returns a blend function.
    switch (mode)
    {
    case BlendMode::Additive:
        return {kBlendSrcAlpha, kBlendOne};
    case BlendMode::Multiply:
        return {kBlendDstColor, kBlendOneMinusSrcAlpha};
    case BlendMode::Screen:
        return {kBlendOne, kBlendOneMinusSrcColor};
    case BlendMode::Normal:
        break;
    }
    return BlendFunc::ALPHA_PREMULTIPLIED;
}

// Maps 0..1 to a byte, rounding to nearest: 0.5 gives 127.5 + 0.5 = 128. The clamp comes first
// because products of colours may leave the range, and converting an out-of-range float to a byte
// is undefined; 1.2 becomes 1.0, then 255.5, stored as 255.
std::uint8_t channel(float value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

void SkeletonAnimation::setDataProvider(DataProvider newProvider)
{
    // Affects only later createWithJsonFile calls. Passing an empty provider brings loadData back.
    provider() = std::move(newProvider);
}

SkeletonData* SkeletonAnimation::loadData(const std::string& jsonFile, const std::string& atlasFile, float scale)
{
    FileUtils& files = FileUtils::getInstance();
    const std::string atlasPath = files.fullPathForFilename(atlasFile);
    const std::string jsonPath = files.fullPathForFilename(jsonFile);
    // Both paths are checked before any parsing, so a missing JSON file costs no texture loads.
    if (atlasPath.empty() || jsonPath.empty())
    {
        log::warn("skeleton", "cannot find skeleton files " + jsonFile + " / " + atlasFile);
        return nullptr;
    }
    // Runs for an atlas page to give it a texture. A page whose image fails to load is left
    // without one, and loading carries on.
    Atlas* atlas = Atlas::createFromFile(atlasPath, [](AtlasPage& page) {
        Texture2D* texture = TextureCache::getInstance().addImage(page.getImagePath());
        if (texture == nullptr)
            return;
        page.setTexture(texture);
        // If either dimension is zero, both are taken from the loaded texture.
        if (page.getWidth() == 0 || page.getHeight() == 0)
            page.setSize(texture->getPixelsWide(), texture->getPixelsHigh());
    });
    if (atlas == nullptr)
        return nullptr;
    // The atlas is loaded first because the reader is constructed on it, and the scale is set
    // before the read so that it applies to this file.
    SkeletonJson reader(atlas);
    reader.setScale(scale);
    return reader.readSkeletonDataFile(jsonPath);
}

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                         float scale, AnimationState::Policy policy)
{
    // An installed provider replaces loadData completely: there is no fallback to the files when
    // it returns null.
    SkeletonData* data = provider() ? provider()(jsonFile, atlasFile, scale) : loadData(jsonFile, atlasFile, scale);
    if (data == nullptr)
        log::warn("skeleton", "empty skeleton node for " + jsonFile);
    // Null data still yields a node, one with an empty skeleton, so callers get a non-null pointer
    // and the log line is the sign of failure.
    return createWithData(data, policy);
}

SkeletonAnimation* SkeletonAnimation::createWithData(SkeletonData* data, AnimationState::Policy policy)
{
    auto* node = new SkeletonAnimation();
    node->initWithData(data, policy);
    // The caller doesn't own the returned node: it must be retained or added to a parent to
    // outlive the autorelease pool.
    node->autorelease();
    return node;
}

SkeletonAnimation::~SkeletonAnimation()
{
    // Members would otherwise be destroyed after this body, so the resets make both users of the
    // data go before the node gives up its reference.
    m_state.reset();
    m_skeleton.reset();
    safeRelease(m_data);
}

bool SkeletonAnimation::initWithData(SkeletonData* data, AnimationState::Policy policy)
{
    Node::init();
    assignRetained(m_data, data);
    m_skeleton = std::make_unique<Skeleton>(data);
    m_state = std::make_unique<AnimationState>(data, policy);
    m_skeleton->updateWorldTransform();
    // The priority is one above the smallest int, which puts posing ahead of ordinary updates;
    // those then read this frame's bones.
    scheduleUpdateWithPriority(kSkeletonUpdatePriority);
    return true;
}

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop)
{
    return m_state->setAnimation(track, name, loop);
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay)
{
    return m_state->addAnimation(track, name, loop, delay);
}

void SkeletonAnimation::clearTracks()
{
    m_state->clearTracks();
}

void SkeletonAnimation::setToSetupPose()
{
    m_skeleton->setToSetupPose();
}

void SkeletonAnimation::clearTrack(int track)
{
    m_state->clearTrack(track);
}

void SkeletonAnimation::setBonesToSetupPose()
{
    m_skeleton->setBonesToSetupPose();
}

void SkeletonAnimation::setSlotsToSetupPose()
{
    m_skeleton->setSlotsToSetupPose();
}

TrackEntry* SkeletonAnimation::getCurrent(int track) const
{
    return m_state->getCurrent(track);
}

void SkeletonAnimation::setTimeScale(float scale)
{
    m_state->setTimeScale(scale);
}

float SkeletonAnimation::getTimeScale() const
{
    return m_state->getTimeScale();
}

// The skeleton owns the bone, so the pointer is good until the node is destroyed or initWithData
// builds another skeleton.
Bone* SkeletonAnimation::findBone(const std::string& name) const
{
    return m_skeleton->findBone(name);
}

Slot* SkeletonAnimation::findSlot(const std::string& name) const
{
    return m_skeleton->findSlot(name);
}

bool SkeletonAnimation::setAttachment(const std::string& slotName, const std::string& attachmentName)
{
    return m_skeleton->setAttachment(slotName, attachmentName);
}

Attachment* SkeletonAnimation::getAttachment(const std::string& slotName, const std::string& attachmentName) const
{
    return m_skeleton->getAttachment(slotName, attachmentName);
}

// For bones written directly since the last update: drawing and bounds read world transforms,
// which don't follow such writes until this runs.
void SkeletonAnimation::updateWorldTransform()
{
    m_skeleton->updateWorldTransform();
}

// The order matters: time advances, the tracks write the pose, then world transforms are computed
// from it. Without the last step, draw would show the previous pose.
void SkeletonAnimation::update(float dt)
{
    m_state->update(dt);
    m_state->apply(*m_skeleton);
    m_skeleton->updateWorldTransform();
}

void SkeletonAnimation::draw(Renderer& renderer, const AffineTransform& transform)
{
    const Color3B tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.0f;
    const Color4F skeletonColor = m_skeleton->getColor();
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static const std::vector<int> kQuadTriangles = {0, 1, 2, 2, 3, 0};
    SkeletonClipping& clipper = m_drawScratch.clipper;
    std::vector<float>& positions = m_drawScratch.positions;
    std::vector<float>& uvs = m_drawScratch.uvs;
    for (const Slot* slot : m_skeleton->getDrawOrder())
    {
        const Attachment* attachment = slot->getAttachment();
        if (attachment == nullptr || !slot->getBone().isActive())
        {
            // A slot that shows nothing may still be the one where clipping ends, so it must be
            // reported, or the clip would spread to later slots.
            clipper.clipEnd(*slot);
            continue;
        }
        if (attachment->getType() == AttachmentType::Clipping)
        {
            // No clipEnd here: the clip has to stay open for the slots that follow.
            clipper.clipStart(*slot, static_cast<const ClippingAttachment&>(*attachment));
            continue;
        }
        const std::vector<int>* triangles = nullptr;
        const Texture2D* texture = nullptr;
        Color4F attachmentColor;
        if (attachment->getType() == AttachmentType::Region)
        {
            const auto* region = static_cast<const RegionAttachment*>(attachment);
            const RegionAttachment::Quad corners = region->computeWorldVertices(slot->getBone());
            positions.clear();
            uvs.clear();
            for (int i = 0; i < 4; ++i)
            {
                positions.insert(positions.end(), {corners[i].x, corners[i].y});
                uvs.insert(uvs.end(), {region->getUVs()[i].x, region->getUVs()[i].y});
            }
            triangles = &kQuadTriangles;
            // The cast gives null for a missing texture or one of another kind, and that null is
            // passed on to the renderer.
            texture = dynamic_cast<const Texture2D*>(region->getTexture());
            attachmentColor = region->getColor();
        }
        else if (attachment->getType() == AttachmentType::Mesh || attachment->getType() == AttachmentType::LinkedMesh)
        {
            const auto* mesh = static_cast<const MeshAttachment*>(attachment);
            mesh->computeWorldVertices(*slot, positions);
            uvs = mesh->getUVs();
            triangles = &mesh->getTriangles();
            texture = dynamic_cast<const Texture2D*>(mesh->getTexture());
            attachmentColor = mesh->getColor();
        }
        else
        {
            clipper.clipEnd(*slot);
            continue;
        }
        const Color4F slotColor = slot->getColor();
        const float alpha = skeletonColor.a * slotColor.a * attachmentColor.a * opacity;
        // Only the drawing is skipped for an invisible slot; the clipEnd below still runs.
        if (alpha > 0.0f)
        {
            // Three factors are 0..1 and the tint is 0..255, hence the division. With slot red
            // 0.5, tint red 128 and the others 1: 0.5 * 128 / 255 = 0.251, stored as 64.
            const Color4B color(channel(skeletonColor.r * slotColor.r * attachmentColor.r * tint.r / 255.0f),
                                channel(skeletonColor.g * slotColor.g * attachmentColor.g * tint.g / 255.0f),
                                channel(skeletonColor.b * slotColor.b * attachmentColor.b * tint.b / 255.0f),
                                channel(alpha));
            // Texels are straight alpha, so the dark colour is not scaled by alpha.
            Color3B dark;
            // Stays null unless the slot has a dark colour, which is how drawTriangles picks the
            // renderer call. The colour itself is declared outside the block below so that the
            // pointer remains valid for that call.
            const Color3B* darkColor = nullptr;
            if (slot->getData().hasDarkColor)
            {
                const Color4F slotDark = slot->getDarkColor();
                dark = Color3B(channel(skeletonColor.r * slotDark.r * attachmentColor.r * tint.r / 255.0f),
                               channel(skeletonColor.g * slotDark.g * attachmentColor.g * tint.g / 255.0f),
                               channel(skeletonColor.b * slotDark.b * attachmentColor.b * tint.b / 255.0f));
                darkColor = &dark;
            }
            // The comma operator runs the clipping before the addresses of its results are taken.
            // SlotTriangles holds pointers, not copies, so it must be used before the scratch
            // buffers are refilled for the next slot.
            const SlotTriangles drawn = clipper.isClipping()
                                            ? (clipper.clipTriangles(positions, uvs, *triangles),
                                               SlotTriangles{&clipper.getClippedPositions(), &clipper.getClippedUVs(),
                                                             &clipper.getClippedTriangles()})
                                            : SlotTriangles{&positions, &uvs, triangles};
            drawTriangles(renderer, transform, texture, drawn, color, darkColor, slot->getData().blendMode);
        }
        clipper.clipEnd(*slot);
    }
    // Closes a clip whose end slot never came up in the draw order, so it can't reach into the
    // next draw, which uses the same clipper.
    clipper.clipEnd();
}

void SkeletonAnimation::drawTriangles(Renderer& renderer, const AffineTransform& transform, const Texture2D* texture,
                                      const SlotTriangles& drawn, const Color4B& color, const Color3B* dark,
                                      BlendMode blend)
{
    const std::vector<float>& positions = *drawn.positions;
    const std::vector<float>& uvs = *drawn.uvs;
    const std::vector<int>& triangles = *drawn.triangles;
    // Two floats make a vertex, and the shorter array sets the count: 8 positions and 8 uvs give 4
    // vertices. Clipping may leave nothing, which ends the call here.
    const std::size_t count = std::min(positions.size(), uvs.size()) / 2;
    if (count == 0 || triangles.empty())
        return;
    std::vector<Vertex>& vertices = m_drawScratch.vertices;
    vertices.resize(count);
    // Positions are transformed here, before the renderer sees them. Vertex 2 reads floats 4 and 5
    // of both arrays, and all vertices of the slot share one colour.
    for (std::size_t i = 0; i < count; ++i)
        vertices[i] = {transform.apply(Vec2(positions[i * 2], positions[i * 2 + 1])), Vec2(uvs[i * 2], uvs[i * 2 + 1]),
                       color};
    if (dark != nullptr)
        renderer.drawTwoColorTriangles(texture, vertices.data(), static_cast<int>(count), triangles.data(),
                                       static_cast<int>(triangles.size()), blendFor(blend), *dark);
    else
        renderer.drawTriangles(texture, vertices.data(), static_cast<int>(count), triangles.data(),
                               static_cast<int>(triangles.size()), blendFor(blend));
}

Rect SkeletonAnimation::getBoundingBox() const
{
    // The bounds are in the node's own space, so they are mapped into the parent's. They are as
    // fresh as the last updateWorldTransform.
    return getNodeToParentTransform().apply(m_skeleton->getBounds());
}

} // namespace engine
