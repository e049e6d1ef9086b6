#pragma once

#include "base/RefPtr.h"
#include "render/Texture2D.h"
#include "scene/Node.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

namespace detail {
class VideoDecoder;
}

/// A node that plays one video file into its content rectangle. Its clock is the scheduler's: it moves
/// only with the frames it is updated in, so a paused engine or a paused player holds the picture. The
/// picture for the current time is decoded when the player is drawn or its texture is asked for, headless
/// too. Events go to the listener as they happen, on the engine thread.
class VideoPlayer : public Node
{
public:
    enum class EventType
    {
        PLAYING,
        PAUSED,
        STOPPED,
        COMPLETED,
    };
    using EventCallback = std::function<void(Ref* sender, EventType event)>;

    /// Autoreleased, with no file.
    static VideoPlayer* create();
    ~VideoPlayer() override;

    bool init() override;

    /// An absolute path, or a name found through the search paths. Stops what played (without an event);
    /// the file is opened by the next play().
    void setFileName(const std::string& fileName);
    const std::string& getFileName() const { return m_fileName; }

    /// From the start, or on from where a pause left it; PLAYING. A missing or unreadable file logs one
    /// line, sends nothing and leaves the player stopped.
    void play();
    /// Back to the start; STOPPED when it was playing or paused.
    void stop();
    /// PAUSED when it was playing.
    void pause();
    /// PLAYING when it was paused.
    void resume();
    /// Seconds from the start, clamped to the video's length; only for an opened file.
    void seekTo(float seconds);
    /// Playing and not paused.
    bool isPlaying() const { return m_state == State::Playing; }
    /// Seconds from the start of the video.
    float getCurrentTime() const { return m_time; }
    /// Seconds; 0 before a file has been opened.
    float getDuration() const;

    /// On: the picture keeps its proportions inside the content rectangle (bars around it). Off: it fills it.
    void setKeepAspectRatioEnabled(bool enabled) { m_keepAspectRatio = enabled; }
    bool isKeepAspectRatioEnabled() const { return m_keepAspectRatio; }
    /// On: the picture covers the whole window, whatever the node's place and scale.
    void setFullScreenEnabled(bool enabled) { m_fullScreen = enabled; }
    bool isFullScreenEnabled() const { return m_fullScreen; }
    /// Replaces the listener.
    void addEventListener(const EventCallback& callback) { m_listener = callback; }

    /// The picture for the current time; empty (0 × 0) before the first play of a readable file.
    Texture2D* getTexture();

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override { return "VideoPlayer"; }

protected:
    VideoPlayer();

private:
    enum class State
    {
        Stopped,
        Playing,
        Paused,
    };

    bool openFile();
    void send(EventType event);
    /// The drawn rectangle in the node's space.
    Rect pictureRect() const;

    std::string m_fileName;
    std::unique_ptr<detail::VideoDecoder> m_decoder;
    bool m_opened = false; // m_decoder holds m_fileName
    State m_state = State::Stopped;
    float m_time = 0.0f; // seconds
    bool m_keepAspectRatio = true;
    bool m_fullScreen = false;
    EventCallback m_listener;
    RefPtr<Texture2D> m_texture;
};

} // namespace engine
