#pragma once

#include "skeleton/VertexAttachment.h"

namespace engine {

/// A polygon that clips the slots drawn after its own, up to and including its end slot; never drawn.
class ClippingAttachment : public VertexAttachment
{
public:
    static ClippingAttachment* create(const std::string& name);

    /// Slot index, or -1 to clip to the end of the draw order.
    int getEndSlot() const { return m_endSlot; }
    void setEndSlot(int slot) { m_endSlot = slot; }

protected:
    explicit ClippingAttachment(const std::string& name) : VertexAttachment(name, AttachmentType::Clipping) {}

private:
    int m_endSlot = -1;
};

} // namespace engine
