#pragma once

#include "base/Color.h"

#include <vector>

namespace engine {

class Attachment;
class Bone;
struct SlotData;

/// A slot of a skeleton instance: the attachment it shows on its bone and the colour that tints it (0..1 per
/// channel; alpha 0 hides it). Owned by its Skeleton; values set here last until an animation keys them or the
/// slots are reset to the setup pose.
class Slot
{
public:
    Slot(const SlotData& data, Bone& bone);
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot();

    const SlotData& getData() const { return m_data; }
    Bone& getBone() const { return m_bone; }

    Color4F getColor() const { return m_color; }
    void setColor(Color4F color) { m_color = color; }
    /// Two-colour tint; used only when the slot's data has one.
    Color4F getDarkColor() const { return m_darkColor; }
    void setDarkColor(Color4F color) { m_darkColor = color; }

    /// nullptr when the slot is empty.
    Attachment* getAttachment() const { return m_attachment; }
    /// Retains the attachment (nullptr empties the slot) and releases the one shown before. The deform array
    /// is emptied unless the new attachment deforms with the old one.
    void setAttachment(Attachment* attachment);

    /// Vertex positions or offsets that deform keys give the shown attachment; empty for none.
    std::vector<float>& getDeform() { return m_deform; }
    const std::vector<float>& getDeform() const { return m_deform; }

    /// AnimationState's mark of which of its applications last keyed or touched the attachment.
    int getAttachmentState() const { return m_attachmentState; }
    void setAttachmentState(int state) { m_attachmentState = state; }

private:
    const SlotData& m_data;
    Bone& m_bone;
    Color4F m_color;
    Color4F m_darkColor;
    Attachment* m_attachment = nullptr; // retained
    std::vector<float> m_deform;
    int m_attachmentState = 0;
};

} // namespace engine
