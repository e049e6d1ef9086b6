#pragma once

#include "base/RefPtr.h"
#include "scene/Layer.h"

#include <vector>

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

/// A layer of menu items, placed at the window centre by default (its position is its bottom-left corner,
/// so items are laid out around the centre). It claims and swallows a touch that begins on one of its
/// enabled, visible items (topmost first), highlights the item while the touch stays on it, and activates
/// it when the touch ends on it. Cascades its opacity and colour.
class Menu : public Layer
{
public:
    static Menu* create();
    /// Items up to the first null one, e.g. Menu::create(play, quit, nullptr).
    template <typename... Items> static Menu* create(MenuItem* item, Items... more)
    {
        return createWithArray({item, static_cast<MenuItem*>(more)...});
    }
    /// Items up to the first null one.
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    ~Menu() override;

    bool init() override;
    /// A disabled menu claims no touches.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    void onExit() override;
    std::string getDescription() const override { return "Menu"; }

protected:
    Menu() = default;

private:
    enum class State
    {
        Waiting,
        TrackingTouch
    };

    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);
    /// The topmost enabled, visible item under the touch, or nullptr.
    MenuItem* itemForTouch(const Touch* touch) const;
    void select(MenuItem* item);

    State m_state = State::Waiting;
    RefPtr<MenuItem> m_selectedItem; // while a touch tracks it
    bool m_enabled = true;
    EventListenerTouchOneByOne* m_listener = nullptr; // owned by the event dispatcher
};

} // namespace engine
