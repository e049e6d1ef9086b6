/*
 * Builds a complete WAV file in memory: a 44-byte header, then one sine tone whose pitch comes
 * from a hash of the name. Numbers go out low byte first, as the format requires, whatever the
 * host's byte order.
 */
#include "ToneWriter.h"

#include "Palette.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    put16(out, static_cast<std::uint16_t>(value & 0xffff));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

void putTag(std::vector<std::uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

double ToneWriter::frequencyFor(const std::string& name)
{
    return 330.0 + Palette::hash(name) % 661u;
}

std::vector<std::uint8_t> ToneWriter::wav(const std::string& name, double seconds)
{
    // Even zero seconds gives one sample; 0.5 seconds gives 11025 samples and 22050 data bytes.
    const auto samples = static_cast<std::uint32_t>(std::max(1.0, std::round(seconds * kSampleRate)));
    const std::uint32_t dataBytes = samples * 2;
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, kSampleRate);
    put32(out, kSampleRate * 2); // bytes per second
    put16(out, 2);               // bytes per frame
    put16(out, 16);              // bits per sample
    putTag(out, "data");
    put32(out, dataBytes);

    const double step = 2.0 * std::numbers::pi * frequencyFor(name) / kSampleRate;
    const double fade = 0.01 * kSampleRate;
    for (std::uint32_t i = 0; i < samples; ++i)
    {
        // The lower ramp wins, so a tone shorter than both fades together never reaches full
        // level. The first and last samples both get 1 / 220.5.
        const double edge = std::min({1.0, (i + 1) / fade, (samples - i) / fade});
        const double value = 0.3 * edge * std::sin(step * i);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value * 32767.0))));
    }
    return out;
}

} // namespace assetgen
