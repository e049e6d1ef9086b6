/*
 * Decodes one video file forward through FFmpeg and keeps the picture for an asked time as RGBA
 * pixels. open() picks the stream and sets up the codec; seekPicture() then pulls pictures from
 * decodeNext() into a pending slot and moves each one that is due into the shown slot. A picture
 * that starts too late stays pending for a later call, so forward play decodes nothing twice. The
 * two times steer this, with -1 for none, and an earlier time goes through rewind() to the start
 * of the file.
 */
#include "platform/detail/VideoDecoder.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace engine::detail {

namespace {
// A picture whose start lies this close after the asked time still counts as started (pts rounding).
constexpr double kTimeSlack = 1e-6;

std::string describe(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}
} // namespace

struct VideoDecoder::Handles
{
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr; // the decoded picture not shown yet
    AVFrame* shown = nullptr; // the picture for the asked time, converted on demand
    AVPacket* packet = nullptr;
    int stream = -1;
    bool draining = false; // the file is read to its end; the codec gives what it still holds

    Handles() = default;
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;
    // FFmpeg's free functions accept null, so a set that was only partly built when open() failed
    // can be destroyed too.
    ~Handles()
    {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_frame_free(&shown);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

VideoDecoder::VideoDecoder() = default;
// Defaulted here and not in the header because unique_ptr needs the complete Handles type to
// delete it.
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::isOpen() const
{
    return m_handles != nullptr;
}

bool VideoDecoder::open(const std::string& path, std::string& error)
{
    m_handles.reset();
    m_pixels.clear();
    m_shownTime = -1.0;
    m_pendingTime = -1.0;
    m_ended = false;
    // Our own log line says what went wrong; FFmpeg's would go to standard error.
    av_log_set_level(AV_LOG_QUIET);

    auto handles = std::make_unique<Handles>();
    const int status = avformat_open_input(&handles->format, path.c_str(), nullptr, nullptr);
    if (status < 0)
    {
        error = describe(status);
        return false;
    }
    // The two steps below work on m_handles, so it is set before they run and reset if either
    // fails; isOpen() is true only after a full open.
    m_handles = std::move(handles);
    if (!findStream(error) || !openCodec(error))
    {
        m_handles.reset();
        return false;
    }
    return true;
}

bool VideoDecoder::findStream(std::string& error)
{
    Handles& h = *m_handles;
    const int info = avformat_find_stream_info(h.format, nullptr);
    if (info < 0)
    {
        error = describe(info);
        return false;
    }
    h.stream = av_find_best_stream(h.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (h.stream < 0)
    {
        error = "no picture stream";
        return false;
    }
    const AVStream* stream = h.format->streams[h.stream];
    // The container counts in AV_TIME_BASE units (12500000 is 12.5 s), a stream in its own time
    // base (450000 at 1/90000 is 5 s). With neither, the duration is 0.
    if (h.format->duration > 0)
        m_duration = static_cast<double>(h.format->duration) / AV_TIME_BASE;
    else if (stream->duration > 0)
        m_duration = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    else
        m_duration = 0.0;
    return true;
}

bool VideoDecoder::openCodec(std::string& error)
{
    Handles& h = *m_handles;
    const AVCodecParameters* parameters = h.format->streams[h.stream]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (codec == nullptr || parameters->width <= 0 || parameters->height <= 0)
    {
        error = "no decoder for its picture stream";
        return false;
    }
    h.codec = avcodec_alloc_context3(codec);
    h.frame = av_frame_alloc();
    h.shown = av_frame_alloc();
    h.packet = av_packet_alloc();
    if (h.codec == nullptr || h.frame == nullptr || h.shown == nullptr || h.packet == nullptr)
    {
        error = "out of memory";
        return false;
    }
    // The parameters and the thread count have to be in the context before avcodec_open2, which
    // sets the decoder up from them.
    avcodec_parameters_to_context(h.codec, parameters);
    h.codec->thread_count = 1;
    const int status = avcodec_open2(h.codec, codec, nullptr);
    if (status < 0)
    {
        error = describe(status);
        return false;
    }
    m_width = parameters->width;
    m_height = parameters->height;
    return true;
}

bool VideoDecoder::decodeNext()
{
    Handles& h = *m_handles;
    while (true)
    {
        // Asks for a picture before feeding more, since one packet can yield several. EAGAIN means
        // the codec needs input; once draining there is none left, so it ends the loop like an
        // error does.
        const int received = avcodec_receive_frame(h.codec, h.frame);
        if (received == 0)
        {
            const std::int64_t pts = h.frame->best_effort_timestamp;
            const AVRational base = h.format->streams[h.stream]->time_base;
            // A picture without a timestamp takes the shown picture's start, or 0 before the
            // first, because a negative time would read as no pending picture.
            m_pendingTime = pts == AV_NOPTS_VALUE ? std::max(0.0, m_shownTime) : pts * av_q2d(base);
            return true;
        }
        if (received != AVERROR(EAGAIN) || h.draining)
            return false;
        const int read = av_read_frame(h.format, h.packet);
        if (read < 0)
        {
            h.draining = true;
            // A null packet tells the codec that no more input comes, so it hands out the pictures
            // it held back for reordering.
            avcodec_send_packet(h.codec, nullptr);
            continue;
        }
        if (h.packet->stream_index == h.stream)
            avcodec_send_packet(h.codec, h.packet);
        // Each packet read holds a reference, also those of other streams, and must be released
        // before the next read.
        av_packet_unref(h.packet);
    }
}

void VideoDecoder::convertShown()
{
    Handles& h = *m_handles;
    const AVFrame* frame = h.shown;
    // Reuses the scaler while size and format stay the same and otherwise frees it and makes a new
    // one, so the result must replace the old pointer. Without a scaler the previous pixels stay.
    h.scaler = sws_getCachedContext(h.scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                    m_width, m_height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (h.scaler == nullptr)
        return;
    // Rows are packed without padding: 1920 × 1080 gives a stride of 7680 and 8294400 bytes.
    m_pixels.assign(static_cast<std::size_t>(m_width) * m_height * 4, 0);
    std::uint8_t* planes[4] = {m_pixels.data(), nullptr, nullptr, nullptr};
    int strides[4] = {m_width * 4, 0, 0, 0};
    sws_scale(h.scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
}

void VideoDecoder::rewind()
{
    Handles& h = *m_handles;
    av_seek_frame(h.format, h.stream, 0, AVSEEK_FLAG_BACKWARD);
    // The codec still holds pictures from the old position and may be draining; flushing drops
    // them and lets it take packets again.
    avcodec_flush_buffers(h.codec);
    av_frame_unref(h.frame);
    h.draining = false;
    m_ended = false;
    m_shownTime = -1.0;
    m_pendingTime = -1.0;
}

bool VideoDecoder::seekPicture(double seconds)
{
    if (!isOpen())
        return false;
    if (seconds + kTimeSlack < m_shownTime)
        rewind();
    bool changed = false;
    // With pictures at 0, 0.04 and 0.08, asking for 0.05 passes 0, keeps 0.04 and leaves 0.08
    // pending. Asking for 0.06 next decodes nothing and returns false.
    while (true)
    {
        if (m_pendingTime < 0.0 && !m_ended && !decodeNext())
            m_ended = true;
        if (m_pendingTime < 0.0)
            break;
        // The first picture stands for the time before it too.
        if (m_pendingTime > seconds + kTimeSlack && m_shownTime >= 0.0)
            break;
        m_shownTime = m_pendingTime;
        m_pendingTime = -1.0;
        // av_frame_move_ref overwrites its destination without freeing it, so the old picture is
        // released first. The move leaves the source blank for the next decode.
        av_frame_unref(m_handles->shown);
        av_frame_move_ref(m_handles->shown, m_handles->frame);
        changed = true;
    }
    // Only the picture that stays is converted, however many were passed over.
    if (changed)
        convertShown();
    return changed;
}

} // namespace engine::detail
