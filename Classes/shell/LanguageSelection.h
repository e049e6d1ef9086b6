#pragma once

#include "core/Screen.h"

namespace engine {
class Menu;
class MenuItemImage;
} // namespace engine

namespace game {

/// A popup of eleven flag buttons and a close button; every flag selects English (13), stores the choice and
/// returns to the title scene. Nothing opens it. No screen view, no squeeze; its key and touch handlers do
/// nothing, and its background button takes the touches that fall on it.
class LanguageSelection : public game::Screen<LanguageSelection>
{
public:
    static constexpr int kFlagCount = 11;
    static constexpr int kBackgroundTag = 1000;
    static constexpr int kCloseTag = 1001;

    bool init() override;

    /// The callback of every button, told apart by the sender's tag: a flag (0 to 10), close or background.
    void Button_TouchMethod(engine::Ref* sender);
    /// The hand-over to the title scene.
    void navigate(float);

private:
    /// An image button of the picture (normal and pressed), tagged, in a menu of its own at the position.
    engine::MenuItemImage* addButton(const std::string& image, int tag, const engine::Vec2& position);
    void chooseEnglish();
};

} // namespace game
