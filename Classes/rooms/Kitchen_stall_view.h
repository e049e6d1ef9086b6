#pragma once

#include "core/Screen.h"

#include <array>

namespace engine {
class Sprite;
}

namespace game {

/// The food stall between the kitchen and the pantry: seven category buttons that grow in over the stall
/// picture (input is off while they grow), each opening the pantry on its category's page, and a close
/// button and back key that return to the kitchen. No pet, no room bar. Every entry asks the host for an
/// interstitial advertisement. Engine thread only.
class Kitchen_stall_view : public Screen<Kitchen_stall_view>
{
public:
    bool init() override;

    /// 0.5 s after entry: the empty-named effect, then "Tool Entry.mp3".
    void Start_Vocal(float) override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    engine::Sprite* getCloseButton() const { return m_closeButton; }
    /// Category button 1..7.
    engine::Sprite* getCategoryButton(int category) const
    {
        return m_categoryButtons[static_cast<std::size_t>(category - 1)];
    }

protected:
    void onBackKey() override;

private:
    void addCategoryButtons();
    void backToKitchen();

    engine::Sprite* m_background = nullptr;  // a child
    engine::Sprite* m_closeButton = nullptr; // a child
    std::array<engine::Sprite*, 7> m_categoryButtons = {};
};

} // namespace game
