#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

/// Placeholder sounds: a sine tone as a RIFF WAV file (PCM, 16-bit, mono, 22050 Hz). The game's names end in
/// ".mp3"; the audio library recognises the format by its content, so the name does not matter.
class ToneWriter
{
public:
    static constexpr int kSampleRate = 22050;

    /// Pitch picked by the name, 330 to 990 Hz, always the same for the same name.
    static double frequencyFor(const std::string& name);
    /// The whole file: a tone of `seconds`, faded in and out over 10 ms so it does not click.
    static std::vector<std::uint8_t> wav(const std::string& name, double seconds);
};

} // namespace assetgen
