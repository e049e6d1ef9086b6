/*
 * Shows a video file as a textured rectangle and steps it with the frame clock. play() opens the
 * file in the decoder, update() moves m_time on while the state is Playing, and draw() has
 * getTexture() decode the picture for that time. State and time are set before send() runs, so a
 * listener that calls back into the player finds the new state.
 */
#include "platform/VideoPlayer.h"

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/detail/VideoDecoder.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "scene/Director.h"

#include <algorithm>
#include <array>
#include <new>

namespace engine {

namespace {
constexpr char kTag[] = "video";
}

VideoPlayer* VideoPlayer::create()
{
    return autoreleasedIfInitialised(new (std::nothrow) VideoPlayer(), [](VideoPlayer* p) { return p->init(); });
}

VideoPlayer::VideoPlayer() : m_decoder(std::make_unique<detail::VideoDecoder>()) {}

VideoPlayer::~VideoPlayer() = default;

bool VideoPlayer::init()
{
    if (!Node::init())
        return false;
    m_texture.reset(Texture2D::create());
    setAnchorPoint(Vec2(0.5f, 0.5f));
    scheduleUpdate();
    return m_texture != nullptr;
}

void VideoPlayer::setFileName(const std::string& fileName)
{
    // The decoder is not touched here. Clearing m_opened is what makes its old file count as
    // closed: the duration reads 0 and getTexture() keeps the last picture until play() opens the
    // new file.
    m_fileName = fileName;
    m_opened = false;
    m_state = State::Stopped;
    m_time = 0.0f;
}

bool VideoPlayer::openFile()
{
    // A file that is already open is used again, so stop() and then play() does not open it twice.
    if (m_opened)
        return true;
    FileUtils& files = FileUtils::getInstance();
    std::string path = m_fileName;
    // A name that is not found becomes an empty path, which skips the decoder and leaves "no such
    // file" as the logged reason.
    if (!FileUtils::isAbsolutePath(path))
        path = files.isFileExist(path) ? files.fullPathForFilename(path) : std::string();
    std::string error = "no such file";
    if (path.empty() || !m_decoder->open(path, error))
    {
        log::warn(kTag, "cannot play \"" + m_fileName + "\": " + error);
        return false;
    }
    m_opened = true;
    return true;
}

void VideoPlayer::play()
{
    // Only a paused player goes on from its time. Calling play() while playing starts over from 0
    // and sends PLAYING again.
    if (m_state == State::Paused)
    {
        resume();
        return;
    }
    if (!openFile())
    {
        m_state = State::Stopped;
        return;
    }
    m_time = 0.0f;
    m_state = State::Playing;
    send(EventType::PLAYING);
}

void VideoPlayer::stop()
{
    if (m_state == State::Stopped)
        return;
    m_state = State::Stopped;
    m_time = 0.0f;
    send(EventType::STOPPED);
}

void VideoPlayer::pause()
{
    if (m_state != State::Playing)
        return;
    m_state = State::Paused;
    send(EventType::PAUSED);
}

void VideoPlayer::resume()
{
    if (m_state != State::Paused)
        return;
    m_state = State::Playing;
    send(EventType::PLAYING);
}

void VideoPlayer::seekTo(float seconds)
{
    if (!m_opened)
        return;
    // Only the time moves, not the state. A seek to the end while playing completes in the next
    // update(); a seek while stopped lasts until play() sets the time back to 0.
    m_time = std::clamp(seconds, 0.0f, getDuration());
}

float VideoPlayer::getDuration() const
{
    return m_opened ? static_cast<float>(m_decoder->getDuration()) : 0.0f;
}

void VideoPlayer::update(float dt)
{
    if (m_state != State::Playing)
        return;
    m_time += dt;
    if (m_time < getDuration())
        return;
    // Time rests at the end, where stop() would return it to 0. In a 10-second video, 9.99 plus a
    // frame of 0.03 gives 10, not 10.02.
    m_time = getDuration();
    m_state = State::Stopped;
    send(EventType::COMPLETED);
}

void VideoPlayer::send(EventType event)
{
    // A copy: the listener may replace itself.
    const EventCallback listener = m_listener;
    if (listener)
        listener(this, event);
}

Texture2D* VideoPlayer::getTexture()
{
    // Without an open file or a picture for this time, the last uploaded picture stays in use.
    if (!m_opened || !m_decoder->seekPicture(m_time))
        return m_texture.get();
    const std::vector<std::uint8_t>& pixels = m_decoder->getPixels();
    const int width = m_decoder->getWidth();
    const int height = m_decoder->getHeight();
    m_texture->initWithData(pixels.data(), pixels.size(), Texture2D::PixelFormat::RGBA8888, width, height,
                            Size(static_cast<float>(width), static_cast<float>(height)));
    return m_texture.get();
}

Rect VideoPlayer::pictureRect() const
{
    const Size box = m_contentSize;
    const int width = m_decoder->getWidth();
    const int height = m_decoder->getHeight();
    // Without a size on both sides there is no ratio to keep, and the check keeps zero out of the
    // divisions below.
    if (!m_keepAspectRatio || width <= 0 || height <= 0 || box.width <= 0 || box.height <= 0)
        return Rect(0, 0, box.width, box.height);
    // The smaller ratio makes both sides fit. A 1920 × 1080 picture in a 400 × 400 box is scaled
    // by about 0.208 to 400 × 225, with bars of 87.5 below and above.
    const float scale = std::min(box.width / width, box.height / height);
    const float w = width * scale;
    const float h = height * scale;
    return Rect((box.width - w) * 0.5f, (box.height - h) * 0.5f, w, h);
}

void VideoPlayer::draw(Renderer& renderer, const AffineTransform& transform)
{
    Texture2D* texture = getTexture();
    if (texture->getPixelsWide() == 0 || texture->getPixelsHigh() == 0)
        return;
    const Size window = Director::getInstance().getWinSize();
    const Rect rect = m_fullScreen ? Rect(0, 0, window.width, window.height) : pictureRect();
    const float x1 = rect.origin.x;
    const float y1 = rect.origin.y;
    const float x2 = x1 + rect.size.width;
    const float y2 = y1 + rect.size.height;
    const Color4B color(255, 255, 255, getDisplayedOpacity());
    // The texture's v runs against y: the lower edge y1 takes v = 1 and the upper edge y2 takes v
    // = 0.
    std::array<Vertex, 4> quad = {Vertex{Vec2(x1, y1), Vec2(0, 1), color}, Vertex{Vec2(x2, y1), Vec2(1, 1), color},
                                  Vertex{Vec2(x1, y2), Vec2(0, 0), color}, Vertex{Vec2(x2, y2), Vec2(1, 0), color}};
    // The full-screen rectangle is already in window coordinates, so the node's transform must not
    // be applied to it.
    if (!m_fullScreen)
        for (Vertex& v : quad)
            v.position = transform.apply(v.position);
    renderer.drawQuad(texture, quad, BlendFunc::ALPHA_PREMULTIPLIED);
}

} // namespace engine
