/*
 * Sets a page's paired settings and manages its texture reference: setTexture swaps the retained
 * one, and the destructor gives up the last.
 */
#include "skeleton/AtlasPage.h"

namespace engine {

AtlasPage::~AtlasPage()
{
    safeRelease(m_texture);
}

void AtlasPage::setSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

void AtlasPage::setFilters(AtlasFilter minFilter, AtlasFilter magFilter)
{
    m_minFilter = minFilter;
    m_magFilter = magFilter;
}

void AtlasPage::setRepeat(bool x, bool y)
{
    m_repeatX = x;
    m_repeatY = y;
}

void AtlasPage::setTexture(Ref* texture)
{
    assignRetained(m_texture, texture);
}

} // namespace engine
