/*
 * Runs a two-state touch machine over the menu's item children. A touch that begins on an item
 * switches from Waiting to TrackingTouch, moves shift the highlight, and an end or a cancel goes
 * back to Waiting; only an end on the highlighted item activates it. m_state and m_selectedItem
 * change together, but the selection may be null while a touch is tracked.
 */
#include "render/Menu.h"

#include "input/EventDispatcher.h"
#include "input/EventListenerTouchOneByOne.h"
#include "input/Touch.h"
#include "render/MenuItem.h"
#include "scene/Director.h"

namespace engine {

Menu* Menu::create()
{
    return createWithArray({});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items)
{
    auto* menu = new Menu();
    menu->init();
    // Later items get a higher z, so where two overlap the later one is meant to lie on top.
    int z = 0;
    for (MenuItem* item : items)
    {
        if (item == nullptr)
            break;
        menu->addChild(item, z++);
    }
    menu->autorelease();
    return menu;
}

Menu::~Menu() = default;

bool Menu::init()
{
    Layer::init();
    const Size win = Director::getInstance().getWinSize();
    setPosition(Vec2(win.width / 2, win.height / 2));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);

    m_listener = EventListenerTouchOneByOne::create();
    m_listener->setSwallowTouches(true);
    // The callbacks hold a bare this, so they must not run once the menu is gone.
    m_listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    m_listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    m_listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    m_listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(m_listener, this);
    return true;
}

void Menu::onExit()
{
    // Leaving the scene in mid-touch has to end the tracking; a state left at TrackingTouch would
    // make onTouchBegan refuse touches after the menu returns.
    if (m_state == State::TrackingTouch)
    {
        if (m_selectedItem != nullptr)
            m_selectedItem->unselected();
        m_selectedItem.reset();
        m_state = State::Waiting;
    }
    Layer::onExit();
}

bool Menu::onTouchBegan(Touch* touch, Event*)
{
    // A second finger is refused while the first is being tracked.
    if (m_state != State::Waiting || !isVisible() || !m_enabled)
        return false;
    // isVisible is asked of each ancestor too, so a menu inside a hidden parent claims nothing.
    for (const Node* ancestor = getParent(); ancestor != nullptr; ancestor = ancestor->getParent())
        if (!ancestor->isVisible())
            return false;
    MenuItem* item = itemForTouch(touch);
    if (item == nullptr)
        return false;
    select(item);
    m_state = State::TrackingTouch;
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*)
{
    if (m_state != State::TrackingTouch)
        return;
    MenuItem* item = itemForTouch(touch);
    // Off the items this is null, which drops the highlight but keeps tracking, so sliding back
    // onto an item highlights it again.
    if (item != m_selectedItem)
        select(item);
}

void Menu::onTouchEnded(Touch* touch, Event*)
{
    if (m_state != State::TrackingTouch)
        return;
    // State and selection are settled before activate, because the callback may remove the menu.
    // The local reference holds the item meanwhile, and no member is used after the call.
    m_state = State::Waiting;
    const RefPtr<MenuItem> item = std::move(m_selectedItem);
    if (item == nullptr)
        return;
    item->unselected();
    if (itemForTouch(touch) == item)
        item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*)
{
    if (m_state != State::TrackingTouch)
        return;
    m_state = State::Waiting;
    if (m_selectedItem != nullptr)
        m_selectedItem->unselected();
    m_selectedItem.reset();
}

MenuItem* Menu::itemForTouch(const Touch* touch) const
{
    const Vec2 location = touch->getLocation();
    const std::vector<Node*>& children = getChildren();
    // Walks the children from last to first, so the topmost match wins. Children that are not menu
    // items are passed over.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item == nullptr || !item->isVisible() || !item->isEnabled())
            continue;
        const Vec2 local = item->convertToNodeSpace(location);
        if (Rect(Vec2::ZERO, item->getContentSize()).containsPoint(local))
            return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item)
{
    if (m_selectedItem != nullptr)
        m_selectedItem->unselected();
    m_selectedItem.reset(item);
    if (m_selectedItem != nullptr)
        m_selectedItem->selected();
}

} // namespace engine
