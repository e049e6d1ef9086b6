#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::detail {

/// One video file opened through FFmpeg: its length, its picture size and the picture at any time,
/// converted to RGBA8888 (straight alpha, top row first). Decodes forward from the last picture and seeks
/// back only when asked for an earlier time. Not copyable; owns every FFmpeg handle it opened.
class VideoDecoder
{
public:
    VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;
    ~VideoDecoder();

    /// False, with the reason in `error`, when the file cannot be read as a video with a decodable picture
    /// stream; the decoder is then closed.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const;
    /// Seconds, from the container (the last picture's end when the container gives none).
    double getDuration() const { return m_duration; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }

    /// Brings the picture to the last one that starts at or before `seconds`. True when the picture
    /// changed. A damaged stream keeps the last good picture.
    bool seekPicture(double seconds);
    /// width × height × 4 bytes; empty before the first picture.
    const std::vector<std::uint8_t>& getPixels() const { return m_pixels; }

private:
    struct Handles;

    bool findStream(std::string& error);
    bool openCodec(std::string& error);
    /// Decodes the next picture into the pending frame; false at the end of the stream or on an error.
    bool decodeNext();
    void rewind();
    void convertShown();

    std::unique_ptr<Handles> m_handles;
    double m_duration = 0.0;
    int m_width = 0;
    int m_height = 0;
    double m_shownTime = -1.0;   // start of the picture in m_pixels; -1 before the first
    double m_pendingTime = -1.0; // start of the decoded picture not shown yet; -1 when none
    bool m_ended = false;
    std::vector<std::uint8_t> m_pixels;
};

} // namespace engine::detail
