#pragma once

#include "render/RenderTypes.h"
#include "scene/Node.h"
#include "skeleton/AnimationState.h"
#include "skeleton/SkeletonClipping.h"
#include "skeleton/SlotData.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Attachment;
class Bone;
class Skeleton;
class SkeletonData;
class Slot;
class Texture2D;
class TrackEntry;

/// A node whose content is a posed skeleton. Its update advances the animation state by dt × its time scale
/// and poses the bones before any other per-frame update runs, so readers see this frame's pose. Retains its
/// skeleton data, which several nodes may share.
class SkeletonAnimation : public Node
{
public:
    /// Gives the data for a JSON file, an atlas file and a load scale: autoreleased or held elsewhere;
    /// nullptr when the files cannot be read.
    using DataProvider =
        std::function<SkeletonData*(const std::string& jsonFile, const std::string& atlasFile, float scale)>;

    /// Replaces how createWithJsonFile gets its data; an empty function restores loadData.
    static void setDataProvider(DataProvider provider);
    /// Parses the files (found through the file resolver; atlas pages through the texture cache). Autoreleased;
    /// nullptr and one log line when either file is missing or bad.
    static SkeletonData* loadData(const std::string& jsonFile, const std::string& atlasFile, float scale);

    /// An empty node (no bones, no animations) when the data cannot be had, after one log line.
    /// `policy` says what its animation state does with a finished entry (see AnimationState::Policy).
    static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                 float scale = 1.0f,
                                                 AnimationState::Policy policy = AnimationState::Policy::Hold);
    /// Shares the data; a null data gives an empty node.
    static SkeletonAnimation* createWithData(SkeletonData* data,
                                             AnimationState::Policy policy = AnimationState::Policy::Hold);
    ~SkeletonAnimation() override;

    // The four animation operations; the game overrides them to act on companion skeletons as well.
    /// Replaces track's current entry and drops its queue. Unknown name: one log line, nullptr.
    virtual TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    /// Queues behind the track's last entry (delay ≤ 0: when it ends). Unknown name: one log line, nullptr.
    virtual TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0.0f);
    /// Empties every track; the pose stays as it is.
    virtual void clearTracks();
    virtual void setToSetupPose();

    void clearTrack(int track = 0);
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    /// nullptr when the track is empty.
    TrackEntry* getCurrent(int track = 0) const;
    /// Multiplies dt; 1 by default.
    void setTimeScale(float scale);
    float getTimeScale() const;

    Bone* findBone(const std::string& name) const;
    Slot* findSlot(const std::string& name) const;
    /// An empty attachment name empties the slot. Unknown slot or attachment: one log line, false.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);
    Attachment* getAttachment(const std::string& slotName, const std::string& attachmentName) const;
    /// Recomputes the bones' world transforms now (after writing bone values between updates).
    void updateWorldTransform();

    Skeleton& getSkeleton() const { return *m_skeleton; }
    AnimationState& getState() const { return *m_state; }
    SkeletonData* getSkeletonData() const { return m_data; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    /// The posed skeleton's region and mesh attachments (whatever their slot's alpha) in the parent's space; an empty
    /// skeleton gives an empty box at its position.
    Rect getBoundingBox() const override;
    std::string getDescription() const override { return "SkeletonAnimation"; }

protected:
    SkeletonAnimation() = default;
    bool initWithData(SkeletonData* data, AnimationState::Policy policy);

private:
    /// Buffers reused from frame to frame.
    struct DrawScratch
    {
        SkeletonClipping clipper;
        std::vector<float> positions;
        std::vector<float> uvs;
        std::vector<Vertex> vertices;
    };

    /// One slot's triangles as drawn: its own or the clipper's.
    struct SlotTriangles
    {
        const std::vector<float>* positions;
        const std::vector<float>* uvs;
        const std::vector<int>* triangles;
    };

    /// A non-null `dark` draws with the two-colour tint.
    void drawTriangles(Renderer& renderer, const AffineTransform& transform, const Texture2D* texture,
                       const SlotTriangles& drawn, const Color4B& color, const Color3B* dark, BlendMode blend);

    DrawScratch m_drawScratch;
    SkeletonData* m_data = nullptr; // retained
    std::unique_ptr<Skeleton> m_skeleton;
    std::unique_ptr<AnimationState> m_state;
};

} // namespace engine
