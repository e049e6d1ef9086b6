#pragma once

#include "base/Geometry.h"
#include "core/Screen.h"

#include <array>

namespace engine {
class ParticleSystemQuad;
class ProgressTimer;
class Sprite;
} // namespace engine

namespace game {

class BabyAnimation;
class HUDLayer;

/// The bedroom: the pet in its bed, a lamp (the room's and the room bar's) that darkens the room, puts the
/// pet to sleep and lets the sleep meter fill, a window with a chosen weather and a toy beside the bed, both
/// chosen on a small panel. `isLightOn` is 1 while the light is off. The back key returns to the title scene.
class SleepingView : public Screen<SleepingView>
{
public:
    /// Panel modes.
    static constexpr int kPanelClosed = 0;
    static constexpr int kPanelToys = 10;
    static constexpr int kPanelWeather = 20;

    ~SleepingView() override;

    bool init() override;
    /// Leaving the room also cancels a pending restart of the sleep music.
    void onExit() override;

    /// The toy and weather buttons and the panel; claims the touch only when it hits none of them.
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    /// The light switch, taps on the sleeping pet and the ambient taps.
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    bool TR(float x1, float x2, float y1, float y2) const;

    /// "sleep music.mp3", looped.
    void sleep_sound(float = 0.0f);
    /// The snore, "Bed_Sleep2_Idle.mp3", looped.
    void SleepingSound();
    void StartAnimationSleep();
    void IdleAnimationSleep();
    void StopAnimationSleep();

    BabyAnimation* getPet() const { return pet; }
    HUDLayer* getHud() const { return hud; }
    engine::Sprite* getRoomLamp() const { return roomLamp; }
    engine::Sprite* getDarkOverlay() const { return darkOverlay; }
    engine::Sprite* getBedToy() const { return bedToy; }
    engine::Sprite* getPanel() const { return panel; }
    engine::Sprite* getRightArrow() const { return rightArrow; }
    engine::Sprite* getLeftArrow() const { return leftArrow; }
    engine::Sprite* getToyButton() const { return toyButton; }
    engine::Sprite* getWeatherButton() const { return weatherButton; }
    engine::Sprite* getRainbow() const { return rainbow; }
    engine::ParticleSystemQuad* getStarLight() const { return starLight; }
    engine::ParticleSystemQuad* getRain() const { return rain; }
    engine::ParticleSystemQuad* getSnowFall() const { return snowFall; }
    engine::ParticleSystemQuad* getSleepParticle() const { return sleepParticle; }
    int getPanelMode() const { return panelMode; }
    int getChosenToy() const { return chosenToy; }
    int getChosenWeather() const { return chosenWeather; }

protected:
    void onBackKey() override;

private:
    SleepingView() = default;
    friend class Screen<SleepingView>;

    void buildWindow();
    void buildRoom();
    void buildPanel();
    void buildBed();
    engine::ProgressTimer* sleepMeter() const;
    bool isOnRoomBarButton() const;
    bool isLightSwitch(const engine::Vec2& glPoint) const;
    void stopPet();

    void pressToyButton();
    void pressWeatherButton();
    void pressArrow(int step);
    void openPanel(int mode);
    void closePanel();
    void hidePanelPictures();
    void applyWeather(int weather);
    void toyReaction();
    void burst(const engine::Vec2& point);

    void switchLight();
    void lightOn();
    void lightOff();
    void tapSleepingPet();
    void playAmbientTaps();

    BabyAnimation* pet = nullptr;
    HUDLayer* hud = nullptr;
    unsigned sleepMusicId = 0;
    engine::Sprite* background = nullptr;
    engine::Sprite* bedToy = nullptr;
    engine::Sprite* darkOverlay = nullptr;
    engine::Sprite* roomLamp = nullptr;
    engine::Sprite* rainbow = nullptr;
    engine::ParticleSystemQuad* starLight = nullptr;
    engine::ParticleSystemQuad* rain = nullptr;
    engine::ParticleSystemQuad* snowFall = nullptr;
    engine::Sprite* weatherButton = nullptr;
    engine::Sprite* toyButton = nullptr;
    std::array<engine::Sprite*, 5> weatherPictures{};
    std::array<engine::Sprite*, 5> toyPictures{};
    engine::Sprite* panel = nullptr;
    engine::Sprite* rightArrow = nullptr;
    engine::Sprite* leftArrow = nullptr;
    int panelMode = kPanelClosed;
    int toyIndex = 0;
    int weatherIndex = 0;
    int chosenWeather = 0;
    int chosenToy = 0;
    engine::Vec2 touchLocation;
    engine::Vec2 touchGlLocation;
    engine::ParticleSystemQuad* sleepParticle = nullptr;
    unsigned tapSoundId = 0;
    unsigned snoreSoundId = 0;
};

} // namespace game
