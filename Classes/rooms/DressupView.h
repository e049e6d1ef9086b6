#pragma once

#include "core/Screen.h"

#include <array>

namespace engine {
class Sprite;
}

namespace game {

class BabyAnimation;
class HUDLayer;

/// The dress-up room: six buttons cycle the pet's dress, socks, shoes, glasses, cap and accessory. Each
/// choice shows its slots on the pet at once, is stored (and flushed) as the category's setting and is
/// cheered by a sparkle sound, a particle burst and a dress-up pose. The back key returns to the title
/// scene. Engine thread only.
class DressupView : public Screen<DressupView>
{
public:
    /// The six categories, in the order a tap tests their buttons.
    enum Category
    {
        Dress,
        Socks,
        Shoes,
        Glasses,
        Cap,
        Accessory,
        CategoryCount
    };

    bool init() override;

    /// The pet's cheer, a dress-up pose with its sound, then the pet's idle and, half a second later, its
    /// listening again; a cheer already playing is not restarted.
    void Animation();
    /// Plays the empty sound name: nothing is heard.
    void Start_Vocal(float) override;

    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    BabyAnimation* getPet() const { return m_pet; }
    HUDLayer* getHud() const { return m_hud; }
    engine::Sprite* getButton(Category category) const { return m_buttons[category]; }

protected:
    void onBackKey() override;

private:
    void addButtons();
    void addPet();
    void tapButton(Category category);
    void wobble(engine::Sprite* button);
    void wearNext(Category category);

    BabyAnimation* m_pet = nullptr; // a child
    HUDLayer* m_hud = nullptr;      // a child
    /// Children, by category; null when an image is missing.
    std::array<engine::Sprite*, CategoryCount> m_buttons{};
    /// What each category shows in this visit, counted from fixed entry values, not from the stored outfit.
    std::array<int, CategoryCount> m_counters{};
};

} // namespace game
