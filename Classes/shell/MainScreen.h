#pragma once

#include "core/Screen.h"

namespace engine {
class Sprite;
}

namespace game {

class SkeletonAnimation;

/// The title scene: the pet dancing on a stage between pulsing speakers and swinging lights, the title
/// banner, the sound switch and the share button. Touching the pet plays a sparkle and leads to the loading
/// scene; the back key asks the host for its exit dialog. Input is off for its first 4 s. The scene is busy
/// while its background runs an action (3.5 s after a title tap): the pet and the title then take no taps.
class MainScreen : public game::Screen<MainScreen>
{
public:
    bool init() override;

    /// The spoken title, and the music when the switch is on.
    void Start_Vocal(float) override;
    /// Every 3 s from 5 s on: the buttons and the title bump.
    void IdleEffect(float);
    /// Every frame: a new dance whenever track 0 of the pet is empty.
    void idel_aniamtion(float);
    /// Draws the layer (unsqueezed, without its buttons) into "Image_Save.png" in the writable folder and
    /// asks the host to share it; a failed save logs one line and shares nothing.
    void ShareAction(float);
    /// The host's cross-promotion button again.
    void show_more(float);
    /// Music off, the loading scene, the host's permission request.
    void navigate(float);

    /// The pet, unless busy.
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    /// The sound switch or the share button (the first that matches), then the title.
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    /// Null only when its picture is missing.
    engine::Sprite* getSoundButton() const { return m_soundButton; }
    engine::Sprite* getShareButton() const { return m_shareButton; }
    engine::Sprite* getTitle() const { return m_title; }
    engine::Sprite* getBackground() const { return m_background; }
    game::SkeletonAnimation* getDoll() const { return m_doll; }
    bool isBusy() const;

protected:
    /// The host's exit dialog.
    void onBackKey() override;

private:
    void resetRoomFlags();
    void addSpeakers();
    void addShadows();
    void addLights();
    void addDoll();
    void dressDoll();
    void addButtons();
    void addTitle();
    void startTimers();

    /// The sound switch's or the share button's press, when it takes it.
    bool pressButton(engine::Sprite* button);
    void toggleSound();
    void startShare();
    void tapTitle();
    /// "Image_Save.png" in the writable folder; true when the file was written.
    bool saveScreenshot();

    engine::Sprite* m_background = nullptr;    // a child; its running actions are the busy flag
    game::SkeletonAnimation* m_doll = nullptr; // a child
    engine::Sprite* m_soundButton = nullptr;   // a child
    engine::Sprite* m_shareButton = nullptr;   // a child
    engine::Sprite* m_title = nullptr;         // in a child layer of its own
};

} // namespace game
