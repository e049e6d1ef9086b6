#pragma once

#include "core/Screen.h"
#include "platform/VideoPlayer.h"

#include <array>

namespace engine {
class Sprite;
}

namespace game {

/// The scene that plays one rhyme video (RhymesCount) in the video player, under a bar of back, sound,
/// previous, replay and next buttons. It is pushed over a chooser and pops itself; a video that is not
/// present is asked of the host, and the scene steps to it once the host's notice has arrived. While it
/// is open, isRhymesView is true and _videoPlayer is its player, so the application's background and
/// foreground hooks pause and resume the video; both are cleared whenever the scene leaves.
class RhymesView : public Screen<RhymesView>
{
public:
    ~RhymesView() override;

    bool init() override;
    void onExit() override;
    void update(float dt) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;
    void videoEventCallback(engine::Ref* sender, engine::VideoPlayer::EventType event);
    /// The replay button hidden again, shown once the current video's catalogue duration has passed.
    void checkCompeletion();

    /// What a chooser does with video `number`: the click, then the video scene pushed on it when the video
    /// is present, else the host asked for it. Nothing more for a number outside 1..5.
    static void openVideo(int number);

    engine::Sprite* Video_Panel = nullptr;
    engine::Sprite* Background_2 = nullptr;
    engine::Sprite* Sound_Button = nullptr;
    float Top_Offset = 0.0f;
    engine::Sprite* Background = nullptr;
    engine::Sprite* Back_Button = nullptr;
    engine::Sprite* Next_Button = nullptr;
    engine::Sprite* Prev_Button = nullptr;
    engine::Sprite* Replay_Button = nullptr;
    std::array<float, 5> Video_Durations{};

protected:
    void onBackKey() override;

private:
    void createTopBar();
    void createPlayer();
    /// Stops the player and plays the local file of video m; no load outside 1..5.
    void loadVideo(int number);
    /// To video `number` (1..5) from the current one, as the next (forward) or the previous button does.
    void stepTo(int number, bool forward);
    /// Asks the host for video `number` and remembers it as the one to step to when it arrives.
    void requestVideo(int number, bool forward);
    void toggleSound();
    void leave();
    void forgetPlayer();
    bool touchesButton(const engine::Sprite* button, const engine::Vec2& point) const;

    engine::VideoPlayer* m_player = nullptr; // a child of the layer, which owns it
    int m_requestedVideo = 0;                // the video asked of the host and not yet stepped to; 0: none
};

} // namespace game
