/*
 * Declares a menu item whose normal, selected and disabled pictures come from files or sprite
 * frames, while its base class decides which one shows.
 */
#pragma once

#include "render/MenuItemSprite.h"

#include <string>

namespace engine {

class SpriteFrame;

/// A MenuItemSprite made from image files. A missing file logs one line and leaves that image out.
class MenuItemImage : public MenuItemSprite
{
public:
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const MenuCallback& callback);
    // The type of the third argument picks the overload: text means a disabled image, a callable
    // means the callback.
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, const MenuCallback& callback);

    // Changes the item's content size as well, unlike the two setters below.
    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);
    std::string getDescription() const override { return "MenuItemImage"; }

protected:
    // Protected, so that callers go through create, which autoreleases the item.
    MenuItemImage() = default;
};

} // namespace engine
