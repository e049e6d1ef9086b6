/*
 * Creates clipping polygons and hands them to the autorelease pool before returning them.
 */
#include "skeleton/ClippingAttachment.h"

namespace engine {

ClippingAttachment* ClippingAttachment::create(const std::string& name)
{
    ClippingAttachment* clip = new ClippingAttachment(name);
    clip->autorelease();
    return clip;
}

} // namespace engine
