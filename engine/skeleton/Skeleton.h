#pragma once

#include "base/Color.h"
#include "base/Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Attachment;
class Bone;
class IkConstraint;
class PathConstraint;
class TransformConstraint;
class SkeletonData;
class Skin;
class Slot;

/// One posable instance of shared SkeletonData: bones with world transforms and slots with colours and
/// attachments. Retains its data. Bones and slots live as long as the skeleton, so pointers to them stay valid.
/// Per frame: pose (AnimationState::apply or direct writes), then updateWorldTransform, then read vertices.
class Skeleton
{
public:
    /// Starts in the setup pose with world transforms computed. A null data gives an empty skeleton.
    explicit Skeleton(SkeletonData* data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;
    ~Skeleton();

    /// nullptr for an empty skeleton.
    SkeletonData* getData() const { return m_data; }
    /// In data order (parents first).
    const std::vector<std::unique_ptr<Bone>>& getBones() const { return m_bones; }
    /// In data order.
    const std::vector<std::unique_ptr<Slot>>& getSlots() const { return m_slots; }
    /// Back to front.
    const std::vector<Slot*>& getDrawOrder() const { return m_drawOrder; }
    /// Place (back to front) to slot index, one per slot; empty restores the setup order. A list of another
    /// length is ignored.
    void setDrawOrder(const std::vector<int>& order);
    /// The first bone, or nullptr.
    Bone* getRootBone() const;
    /// In data order.
    const std::vector<std::unique_ptr<IkConstraint>>& getIkConstraints() const { return m_ikConstraints; }
    const std::vector<std::unique_ptr<TransformConstraint>>& getTransformConstraints() const
    {
        return m_transformConstraints;
    }
    const std::vector<std::unique_ptr<PathConstraint>>& getPathConstraints() const { return m_pathConstraints; }
    IkConstraint* findIkConstraint(const std::string& name) const;
    PathConstraint* findPathConstraint(const std::string& name) const;
    TransformConstraint* findTransformConstraint(const std::string& name) const;
    /// The order in which updateWorldTransform computes bones and applies constraints, as names ("ik:NAME",
    /// "transform:NAME", "path:NAME" for constraints), and the bones whose applied values are reset to their local
    /// values first (those a constraint computes). For tests and tools.
    std::vector<std::string> describeUpdateCache() const;
    std::vector<std::string> describeResetList() const;

    /// Lookups by exact name: nullptr or -1 when absent.
    Bone* findBone(const std::string& name) const;
    int findBoneIndex(const std::string& name) const;
    Slot* findSlot(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;

    /// Makes the named skin active and re-attaches every slot's setup attachment from it (falling back to the
    /// default skin). Unknown name: one log line, false, nothing changes.
    bool setSkin(const std::string& name);
    /// The active skin; nullptr means only the default skin is used.
    const Skin* getSkin() const { return m_skin; }
    /// Looks in the active skin, then in the default skin; nullptr when neither has it.
    Attachment* getAttachment(int slotIndex, const std::string& attachmentName) const;
    Attachment* getAttachment(const std::string& slotName, const std::string& attachmentName) const;
    /// Shows the named attachment in the slot; an empty name empties it. An unknown slot or attachment: one log
    /// line, false, nothing changes.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);

    void setToSetupPose();
    /// Bones, and the constraints' values back to their setup data.
    void setBonesToSetupPose();
    /// Colours, attachments and draw order.
    void setSlotsToSetupPose();
    /// Recomputes every bone's world transform in the update order: parents first, each constraint after the
    /// bones it reads and before the bones that follow the ones it moves.
    void updateWorldTransform();

    /// Where the root bone's origin sits, in skeleton space (units of the node that shows the skeleton).
    float getX() const { return m_x; }
    float getY() const { return m_y; }
    void setPosition(float x, float y);
    /// Applied to the root; -1 flips that axis.
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    void setScaleX(float scale) { m_scaleX = scale; }
    void setScaleY(float scale) { m_scaleY = scale; }
    /// Tints every slot (0..1 per channel).
    Color4F getColor() const { return m_color; }
    void setColor(Color4F color) { m_color = color; }

    /// Axis-aligned box of the world vertices of every slot that shows a region or mesh attachment, whatever its
    /// colour, as of the last updateWorldTransform. With none, an empty box at the skeleton's position.
    Rect getBounds() const;

private:
    struct CacheEntry
    {
        Bone* bone = nullptr;
        IkConstraint* ik = nullptr;
        TransformConstraint* transform = nullptr;
        PathConstraint* path = nullptr;
    };

    void attachSetupAttachments();
    void updateCache();
    /// Skin-only bones and constraints follow the active skin; a constraint also needs its target.
    void updateActive();
    void sortBone(std::size_t bone, std::vector<char>& placed);
    void sortReset(std::size_t bone, std::vector<char>& placed);

    SkeletonData* m_data = nullptr; // retained
    std::vector<std::unique_ptr<Bone>> m_bones;
    std::vector<std::unique_ptr<Slot>> m_slots;
    std::vector<Slot*> m_drawOrder;
    std::vector<std::unique_ptr<IkConstraint>> m_ikConstraints;
    std::vector<std::unique_ptr<TransformConstraint>> m_transformConstraints;
    std::vector<std::unique_ptr<PathConstraint>> m_pathConstraints;
    std::vector<std::vector<std::size_t>> m_children; // per bone
    std::vector<CacheEntry> m_updateCache;
    std::vector<Bone*> m_resetList;
    const Skin* m_skin = nullptr;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    Color4F m_color;
};

} // namespace engine
