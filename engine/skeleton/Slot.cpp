#include "skeleton/Slot.h"

#include "skeleton/Attachment.h"
#include "skeleton/SlotData.h"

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
    assignRetained(m_attachment, attachment);
}

} // namespace engine
