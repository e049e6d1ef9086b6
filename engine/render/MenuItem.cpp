/*
 * Keeps a callback with an enabled and a selected flag. A menu drives the highlight through
 * selected and unselected, then calls activate, which does nothing for a disabled item or an empty
 * callback.
 */
#include "render/MenuItem.h"

namespace engine {

MenuItem::MenuItem()
{
    m_anchorPoint = Vec2(0.5f, 0.5f);
    m_cascadeOpacity = true;
    m_cascadeColor = true;
}

MenuItem* MenuItem::create()
{
    return create(MenuCallback());
}

MenuItem* MenuItem::create(const MenuCallback& callback)
{
    auto* item = new MenuItem();
    item->initWithCallback(callback);
    item->autorelease();
    return item;
}

bool MenuItem::initWithCallback(const MenuCallback& callback)
{
    m_callback = callback;
    return true;
}

void MenuItem::activate()
{
    if (!m_enabled || !m_callback)
        return;
    // The callback may remove the item's menu.
    const RefPtr<MenuItem> self(this);
    // Runs a copy, since the callback may call setCallback on this item and replace the function
    // while it executes.
    const MenuCallback callback = m_callback;
    callback(this);
}

void MenuItem::selected()
{
    m_selected = true;
}

void MenuItem::unselected()
{
    m_selected = false;
}

void MenuItem::setEnabled(bool enabled)
{
    m_enabled = enabled;
}

} // namespace engine
