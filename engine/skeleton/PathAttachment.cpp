/*
 * Creates autoreleased path attachments and stores their shape unchecked; the lengths arrive by
 * value and are moved into place.
 */
#include "skeleton/PathAttachment.h"

namespace engine {

PathAttachment* PathAttachment::create(const std::string& name)
{
    PathAttachment* path = new PathAttachment(name);
    path->autorelease();
    return path;
}

void PathAttachment::setShape(bool closed, bool constantSpeed, std::vector<float> lengths)
{
    m_closed = closed;
    m_constantSpeed = constantSpeed;
    m_lengths = std::move(lengths);
}

} // namespace engine
