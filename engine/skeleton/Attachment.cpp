/*
 * Makes autoreleased placeholder attachments; the assert stops a Region type in debug builds.
 */
#include "skeleton/Attachment.h"

#include <cassert>

namespace engine {

Attachment* Attachment::create(const std::string& name, AttachmentType type)
{
    assert(type != AttachmentType::Region && "regions are RegionAttachment");
    Attachment* attachment = new Attachment(name, type);
    attachment->autorelease();
    return attachment;
}

} // namespace engine
