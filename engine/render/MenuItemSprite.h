#pragma once

#include "render/MenuItem.h"

namespace engine {

/// A menu item showing one of three nodes: the normal image, the selected image while the menu's touch is
/// on it, the disabled image while disabled (each falls back to the normal one). Its content size is the
/// normal image's. Retains the images as its children.
class MenuItemSprite : public MenuItem
{
public:
    static MenuItemSprite* create(Node* normalSprite, Node* selectedSprite, Node* disabledSprite = nullptr);
    static MenuItemSprite* create(Node* normalSprite, Node* selectedSprite, const MenuCallback& callback);
    static MenuItemSprite* create(Node* normalSprite, Node* selectedSprite, Node* disabledSprite,
                                  const MenuCallback& callback);

    void setNormalImage(Node* image);
    Node* getNormalImage() const { return m_normalImage; }
    void setSelectedImage(Node* image);
    Node* getSelectedImage() const { return m_selectedImage; }
    void setDisabledImage(Node* image);
    Node* getDisabledImage() const { return m_disabledImage; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    std::string getDescription() const override { return "MenuItemSprite"; }

protected:
    MenuItemSprite() = default;
    bool initWithNormalSprite(Node* normalSprite, Node* selectedSprite, Node* disabledSprite,
                              const MenuCallback& callback);

private:
    void replaceImage(Node*& slot, Node* image, int zOrder);
    void updateImagesVisibility();

    Node* m_normalImage = nullptr;   // child
    Node* m_selectedImage = nullptr; // child
    Node* m_disabledImage = nullptr; // child
};

} // namespace engine
