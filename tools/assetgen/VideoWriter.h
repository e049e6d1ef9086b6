#pragma once

#include "ManifestEntries.h"

#include <string>

namespace assetgen {

class LabelPainter;

/// Encodes a placeholder rhyme video: a small portrait MPEG-4 picture stream in an .mp4 file, showing the
/// rhyme's title on its colour and a running clock, exactly as long as the manifest says. The encoder and
/// the container run bit-exact, so the same spec always gives the same bytes. The painter must outlive
/// the writer.
class VideoWriter
{
public:
    static constexpr int kWidth = 192;
    static constexpr int kHeight = 256;
    static constexpr int kFramesPerSecond = 5;

    explicit VideoWriter(LabelPainter& labels);

    /// False, with the reason in `error`, when FFmpeg cannot encode or write the file.
    bool write(const VideoEntry& video, const std::string& path, std::string& error);

private:
    LabelPainter& m_labels;
};

} // namespace assetgen
