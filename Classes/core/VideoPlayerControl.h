#pragma once

namespace game {

/// What the application's background and foreground hooks need of the rhyme scene's video player.
/// The player widget implements it; `_videoPlayer` points at the one the rhyme scene made.
class VideoPlayerControl
{
public:
    virtual ~VideoPlayerControl() = default;

    virtual void pause() = 0;
    virtual void resume() = 0;
};

} // namespace game
