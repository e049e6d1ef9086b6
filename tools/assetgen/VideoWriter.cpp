/*
 * Paints the pictures of a video one at a time, converts them from RGB to YUV and passes them
 * through FFmpeg's MPEG-4 encoder into an .mp4 file. All timing is in ticks of 1/100 second, from
 * the painted clock to the packet times, until the muxer's own time base takes over. One Encoding
 * object holds the FFmpeg state for a file: it must be opened first, then fed pictures in rising
 * time order, then flushed with a null picture before the trailer is written. Its destructor
 * closes the file on success and failure alike.
 */
#include "VideoWriter.h"

#include "Canvas.h"
#include "LabelPainter.h"
#include "Palette.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen {

namespace {

// Hundredths of a second: every catalogue length is a whole number of them.
constexpr int kTicksPerSecond = 100;
// 100 / 5 = 20 ticks; a frame rate that does not divide 100 would be rounded here and drift from
// the codec's rate.
constexpr int kTicksPerFrame = kTicksPerSecond / VideoWriter::kFramesPerSecond;

std::string describe(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Cuts down to whole tenths: 6540 ticks are 654 tenths and read "1:05.4".
std::string clockText(int ticks)
{
    const int tenths = ticks / (kTicksPerSecond / 10);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

Rgb darker(Rgb colour)
{
    return {static_cast<std::uint8_t>(colour.r / 2), static_cast<std::uint8_t>(colour.g / 2),
            static_cast<std::uint8_t>(colour.b / 2)};
}

// Everything FFmpeg hands out for one file, freed in one place whatever step failed.
struct Encoding
{
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    // Owned by `format` and freed with it, so the destructor does not release it separately.
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    bool fileOpen = false;

    Encoding() = default;
    Encoding(const Encoding&) = delete;
    Encoding& operator=(const Encoding&) = delete;
    ~Encoding()
    {
        // Must come before `format` is freed, because the file handle lives in it. The flag also
        // keeps a null `format` from being dereferenced when opening failed early.
        if (fileOpen)
            avio_closep(&format->pb);
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        avformat_free_context(format);
    }

    bool open(const std::string& path, std::string& error);
    bool encode(const AVFrame* picture, std::int64_t lastEnd, std::string& error);
};

bool Encoding::open(const std::string& path, std::string& error)
{
    int status = avformat_alloc_output_context2(&format, nullptr, "mp4", path.c_str());
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (status < 0 || encoder == nullptr)
    {
        error = "no MPEG-4 encoder or .mp4 muxer";
        return false;
    }
    // No version strings or times in the file: the same input gives the same bytes.
    format->flags |= AVFMT_FLAG_BITEXACT;
    stream = avformat_new_stream(format, nullptr);
    codec = avcodec_alloc_context3(encoder);
    frame = av_frame_alloc();
    packet = av_packet_alloc();
    if (stream == nullptr || codec == nullptr || frame == nullptr || packet == nullptr)
    {
        error = "out of memory";
        return false;
    }
    codec->width = VideoWriter::kWidth;
    codec->height = VideoWriter::kHeight;
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // Lets a picture's pts be given directly in ticks.
    codec->time_base = AVRational{1, kTicksPerSecond};
    codec->framerate = AVRational{VideoWriter::kFramesPerSecond, 1};
    codec->gop_size = VideoWriter::kFramesPerSecond * 5;
    // Without B-frames, packets leave the encoder in the order the pictures went in.
    codec->max_b_frames = 0;
    codec->thread_count = 1;
    // The QSCALE flag makes the encoder hold the fixed quantiser set through `global_quality`,
    // here 6, instead of aiming at a bit rate.
    codec->flags |= AV_CODEC_FLAG_BITEXACT | AV_CODEC_FLAG_QSCALE;
    codec->global_quality = FF_QP2LAMBDA * 6;
    // Such containers keep the codec headers in their own header, not in the stream. The flag has
    // to be set before the encoder is opened.
    if (format->oformat->flags & AVFMT_GLOBALHEADER)
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    status = avcodec_open2(codec, encoder, nullptr);
    if (status < 0 || avcodec_parameters_from_context(stream->codecpar, codec) < 0)
    {
        error = "cannot open the encoder: " + describe(status);
        return false;
    }
    // Only a request: writing the header may replace it with another time base, which is why
    // encode() rescales each packet.
    stream->time_base = codec->time_base;
    frame->format = codec->pix_fmt;
    frame->width = codec->width;
    frame->height = codec->height;
    // The buffer size follows from the format, width and height, so those are set first.
    if (av_frame_get_buffer(frame, 0) < 0)
    {
        error = "out of memory";
        return false;
    }
    status = avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE);
    // Recorded before the header is written, so that the file is still closed if the header fails.
    fileOpen = status >= 0;
    if (!fileOpen || (status = avformat_write_header(format, nullptr)) < 0)
    {
        error = "cannot write " + path + ": " + describe(status);
        return false;
    }
    return true;
}

// Sends one picture (null: the end) and writes every packet that comes out. Each picture lasts one frame,
// the last one only up to `lastEnd`, so the file is exactly as long as asked.
bool Encoding::encode(const AVFrame* picture, std::int64_t lastEnd, std::string& error)
{
    int status = avcodec_send_frame(codec, picture);
    while (status >= 0)
    {
        status = avcodec_receive_packet(codec, packet);
        // EAGAIN means the encoder wants another picture, AVERROR_EOF that it has been drained
        // after the null one; both end the call successfully.
        if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
            return true;
        if (status < 0)
            break;
        // Computed before rescaling, while pts is still in ticks. With a `lastEnd` of 250, the
        // picture at 240 lasts min(20, 10) = 10 ticks.
        packet->duration = std::min<std::int64_t>(kTicksPerFrame, lastEnd - packet->pts);
        packet->stream_index = stream->index;
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        // Takes over the packet's data and leaves the packet blank, ready for the next receive.
        status = av_interleaved_write_frame(format, packet);
    }
    error = "cannot encode: " + describe(status);
    return false;
}

} // namespace

VideoWriter::VideoWriter(LabelPainter& labels) : m_labels(labels) {}

bool VideoWriter::write(const VideoEntry& video, const std::string& path, std::string& error)
{
    Encoding encoding;
    if (!encoding.open(path, error))
        return false;
    // 2.5 seconds become 250 ticks and 13 pictures, starting at 0, 20 and so on up to 240.
    const std::int64_t length = std::llround(video.seconds * kTicksPerSecond);
    const Rgb ink = Palette::inkFor(video.colour);
    for (std::int64_t start = 0; start < length; start += kTicksPerFrame)
    {
        Canvas canvas(kWidth, kHeight, true);
        canvas.fillRect(SDL_Rect{0, 0, kWidth, kHeight}, video.colour);
        m_labels.paint(canvas, SDL_Rect{8, 16, kWidth - 16, 120}, video.title, ink);
        m_labels.paint(canvas, SDL_Rect{24, 150, kWidth - 48, 48}, clockText(static_cast<int>(start)), ink);
        // A bar that grows to the end, so every picture differs from the one before even between clock steps.
        const int barWidth = static_cast<int>((kWidth - 16) * start / length);
        // The dark track goes down first and the bar over it. At tick 240 of 250 the bar is 176 *
        // 240 / 250 = 168 pixels wide.
        canvas.fillRect(SDL_Rect{8, kHeight - 28, kWidth - 16, 12}, darker(video.colour));
        canvas.fillRect(SDL_Rect{8, kHeight - 28, barWidth, 12}, ink);

        const SDL_Surface* surface = canvas.surface();
        // The encoder may still hold a reference to the previous picture's buffer; this call gives
        // the frame a fresh one in that case, so the picture is not overwritten.
        if (surface == nullptr || av_frame_make_writable(encoding.frame) < 0)
        {
            error = "cannot paint a picture";
            return false;
        }
        // Creates the converter for the first picture and hands the same one back afterwards, as
        // the parameters do not change.
        encoding.scaler = sws_getCachedContext(encoding.scaler, kWidth, kHeight, AV_PIX_FMT_RGB24, kWidth, kHeight,
                                               AV_PIX_FMT_YUV420P, SWS_BITEXACT | SWS_ACCURATE_RND | SWS_POINT, nullptr,
                                               nullptr, nullptr);
        if (encoding.scaler == nullptr)
        {
            error = "no RGB to YUV conversion";
            return false;
        }
        const std::uint8_t* planes[1] = {static_cast<const std::uint8_t*>(surface->pixels)};
        // Rows may be padded, so the step between them is the surface's pitch, not the width times
        // three.
        const int strides[1] = {surface->pitch};
        sws_scale(encoding.scaler, planes, strides, 0, kHeight, encoding.frame->data, encoding.frame->linesize);
        encoding.frame->pts = start;
        if (!encoding.encode(encoding.frame, length, error))
            return false;
    }
    // Drains packets the encoder still holds; this has to happen before the trailer.
    if (!encoding.encode(nullptr, length, error))
        return false;
    // Completes the .mp4 with the index that players need to find the pictures.
    const int status = av_write_trailer(encoding.format);
    if (status < 0)
    {
        error = "cannot finish " + path + ": " + describe(status);
        return false;
    }
    return true;
}

} // namespace assetgen
