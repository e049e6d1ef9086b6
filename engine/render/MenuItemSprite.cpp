/*
 * Shows one of up to three child nodes, depending on the item's state. The images stay attached as
 * children, and each change of image, selection or enabled flag ends in updateImagesVisibility,
 * which shows one and hides the rest. The normal image also gives the item its content size, the
 * area a menu tests touches against.
 */
#include "render/MenuItemSprite.h"

namespace engine {

namespace {
constexpr int kNormalZ = 0;
constexpr int kSelectedZ = 1;
constexpr int kDisabledZ = 2;
} // namespace

MenuItemSprite* MenuItemSprite::create(Node* normalSprite, Node* selectedSprite, Node* disabledSprite)
{
    return create(normalSprite, selectedSprite, disabledSprite, MenuCallback());
}

MenuItemSprite* MenuItemSprite::create(Node* normalSprite, Node* selectedSprite, const MenuCallback& callback)
{
    return create(normalSprite, selectedSprite, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normalSprite, Node* selectedSprite, Node* disabledSprite,
                                       const MenuCallback& callback)
{
    auto* item = new MenuItemSprite();
    item->initWithNormalSprite(normalSprite, selectedSprite, disabledSprite, callback);
    item->autorelease();
    return item;
}

bool MenuItemSprite::initWithNormalSprite(Node* normalSprite, Node* selectedSprite, Node* disabledSprite,
                                          const MenuCallback& callback)
{
    initWithCallback(callback);
    setNormalImage(normalSprite);
    setSelectedImage(selectedSprite);
    setDisabledImage(disabledSprite);
    return true;
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(m_normalImage, image, kNormalZ);
    // Removing the normal image keeps the last content size.
    if (image != nullptr)
        setContentSize(image->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    replaceImage(m_selectedImage, image, kSelectedZ);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    replaceImage(m_disabledImage, image, kDisabledZ);
    updateImagesVisibility();
}

void MenuItemSprite::selected()
{
    // The base class goes first, because updateImagesVisibility reads the flag it sets.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int zOrder)
{
    // Without this return, an image set twice would be added again and then removed, leaving the
    // slot pointing at a detached node.
    if (image == slot)
        return;
    if (image != nullptr)
    {
        // A zero anchor and position line the image's bottom-left corner up with the item's
        // origin, matching the content size.
        image->setAnchorPoint(Vec2::ZERO);
        image->setPosition(Vec2::ZERO);
        addChild(image, zOrder);
    }
    if (slot != nullptr)
        removeChild(slot, true);
    slot = image;
}

void MenuItemSprite::updateImagesVisibility()
{
    // The normal image is the fallback: a disabled item without a disabled image shows it, even
    // while selected. If it is null too, nothing is shown.
    Node* shown = m_normalImage;
    if (!isEnabled() && m_disabledImage != nullptr)
        shown = m_disabledImage;
    else if (isEnabled() && isSelected() && m_selectedImage != nullptr)
        shown = m_selectedImage;
    for (Node* image : {m_normalImage, m_selectedImage, m_disabledImage})
        if (image != nullptr)
            image->setVisible(image == shown);
}

} // namespace engine
