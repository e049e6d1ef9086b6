/*
 * Holds a slot's current colours, attachment and deform values. Colours start from the setup data,
 * but the attachment starts empty even if the data names one.
 */
#include "skeleton/Slot.h"

#include "skeleton/Attachment.h"
#include "skeleton/SlotData.h"
#include "skeleton/VertexAttachment.h"

namespace engine {

Slot::Slot(const SlotData& data, Bone& bone)
    : m_data(data), m_bone(bone), m_color(data.color), m_darkColor(data.darkColor)
{
}

Slot::~Slot()
{
    safeRelease(m_attachment);
}

void Slot::setAttachment(Attachment* attachment)
{
    if (attachment == m_attachment)
        return;
    // A null or non-vertex attachment casts to nullptr and so clears the deform. The comparison
    // must come before assignRetained, which may free the old attachment.
    const auto* before = dynamic_cast<const VertexAttachment*>(m_attachment);
    const auto* after = dynamic_cast<const VertexAttachment*>(attachment);
    if (before == nullptr || after == nullptr || before->getDeformSource() != after->getDeformSource())
        m_deform.clear();
    assignRetained(m_attachment, attachment);
}

} // namespace engine
