#pragma once

#include "scene/Node.h"

#include <functional>

namespace engine {

/// Called with the item that was activated.
using MenuCallback = std::function<void(Ref* sender)>;

/// Something a Menu can activate. Anchor (0.5, 0.5); cascades its opacity and colour to its children.
class MenuItem : public Node
{
public:
    static MenuItem* create();
    static MenuItem* create(const MenuCallback& callback);

    /// Calls the callback with this item as sender, when enabled.
    virtual void activate();
    /// The menu's touch is on the item.
    virtual void selected();
    /// The menu's touch left the item or ended.
    virtual void unselected();
    bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void setCallback(const MenuCallback& callback) { m_callback = callback; }
    /// The item's bounding box in its parent's space.
    Rect rect() const { return getBoundingBox(); }

    std::string getDescription() const override { return "MenuItem"; }

protected:
    MenuItem();
    bool initWithCallback(const MenuCallback& callback);

private:
    MenuCallback m_callback;
    bool m_selected = false;
    bool m_enabled = true;
};

} // namespace engine
