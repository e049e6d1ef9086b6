#pragma once

#include "core/Screen.h"

#include <array>

namespace engine {
class Menu;
class MenuItemImage;
class Ref;
} // namespace engine

namespace game {

/// The chooser of five thumbnails: a press on a present video opens the video scene on it, a press on a
/// missing one asks the host for it; each download badge hides once its video is present. Pops in over
/// the running scene; the close button and the back key pop it again. Nothing in the game opens it.
class Rymes_level_Screen : public Screen<Rymes_level_Screen>
{
public:
    bool init() override;
    void onExit() override;
    void update(float dt) override;
    void Button_TouchMethod(engine::Ref* sender);

    engine::MenuItemImage* Background_Item = nullptr;
    engine::Menu* Background_Menu = nullptr;
    engine::MenuItemImage* Close_Item = nullptr;
    engine::Menu* Close_Menu = nullptr;
    // Indexed by video number; element 0 is unused.
    std::array<engine::MenuItemImage*, 6> Badge_Items{};
    std::array<engine::Menu*, 6> Badge_Menus{};
    std::array<engine::MenuItemImage*, 6> Thumb_Items{};
    std::array<engine::Menu*, 6> Thumb_Menus{};

protected:
    void onBackKey() override;

private:
    engine::Menu* addItem(engine::MenuItemImage* item, int tag, float scaleX, float scaleY);
    void close();

    unsigned m_sleepLoop = 0; // the bedroom's sleep loop this chooser started on closing; 0: none
};

} // namespace game
