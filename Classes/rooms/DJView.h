#pragma once

#include "core/Screen.h"

#include <array>
#include <cstdint>

namespace engine {
class Sprite;
}

namespace game {

class BabyAnimation;
class SpriteWithHue;

/// The DJ room, pushed over the home room by its drum: the pet dances on a stage to the looped track of
/// one of four decks, under swinging lamps and beams and a ceiling light whose hue turns. The close
/// button and the back key stop the sound and pop the room, so the home room goes on where it was.
/// It has no room bar. Engine thread only.
class DJView : public Screen<DJView>
{
public:
    static constexpr int kDeckCount = 4;
    /// A deck's opacity while it is the one playing; the others are at 255.
    static constexpr std::uint8_t kPlayingOpacity = 150;
    /// Radians added to the ceiling light's hue every LightChange.
    static constexpr double kHueStep = 0.9;
    /// Seconds between two LightChange calls.
    static constexpr float kHueSeconds = 0.1f;

    bool init() override;

    /// The ceiling light's hue grows by kHueStep, without wrapping.
    void LightChange(float);
    /// Plays the empty sound name: nothing is heard.
    void Start_Vocal(float) override;

    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    BabyAnimation* getPet() const { return m_pet; }
    /// 1..4; nullptr outside that range or when its image is missing.
    engine::Sprite* getDeck(int deck) const;
    SpriteWithHue* getCloseButton() const { return m_closeButton; }
    SpriteWithHue* getCeilingLight() const { return m_ceilingLight; }

protected:
    void onBackKey() override;

private:
    void addStage();
    void addSpots();
    void addDecks();
    void addSpeakers();
    void addLights();
    void addPet();
    void addLamps();
    void addParticles();

    void pressDeck(int deck);
    /// Listening on, the flags of the room cleared, every effect stopped.
    void leave();

    BabyAnimation* m_pet = nullptr; // a child
    /// Children, by deck − 1; null when an image is missing.
    std::array<engine::Sprite*, kDeckCount> m_decks{};
    SpriteWithHue* m_closeButton = nullptr;  // a child
    SpriteWithHue* m_ceilingLight = nullptr; // a child
    /// The looped track of the deck playing; 0 before the first press.
    std::uint32_t m_deckTrackId = 0;
};

} // namespace game
