/*
 * Builds menu items from image files. The shorter create overloads forward to the fullest one,
 * which turns each name into a sprite or null and passes the results to the inherited initializer.
 * The frame setters wrap a frame in a new sprite and use the inherited image setters, so a later
 * replacement takes the same path as the first image.
 */
#include "render/MenuItemImage.h"

#include "render/Sprite.h"

namespace engine {

namespace {
// An empty name means "no image"; a missing file has already been logged by Sprite.
Sprite* spriteOrNull(const std::string& filename)
{
    return filename.empty() ? nullptr : Sprite::create(filename);
}
} // namespace

MenuItemImage* MenuItemImage::create()
{
    return create("", "", "", MenuCallback());
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage)
{
    return create(normalImage, selectedImage, "", MenuCallback());
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const MenuCallback& callback)
{
    return create(normalImage, selectedImage, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage)
{
    return create(normalImage, selectedImage, disabledImage, MenuCallback());
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, const MenuCallback& callback)
{
    auto* item = new MenuItemImage();
    // C++ does not fix the order in which arguments are evaluated, so the three images may load,
    // and log, in any order.
    item->initWithNormalSprite(spriteOrNull(normalImage), spriteOrNull(selectedImage), spriteOrNull(disabledImage),
                               callback);
    item->autorelease();
    return item;
}

// Also resizes the item to the new sprite, as setNormalImage does.
void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame)
{
    setNormalImage(Sprite::createWithSpriteFrame(frame));
}

// Leaves the content size alone, so the touch area stays that of the normal image.
void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame)
{
    setSelectedImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame)
{
    setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

} // namespace engine
