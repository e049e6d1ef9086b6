#pragma once

// Small helpers shared by the asset tests: temporary folders, running the generator, reading file headers.

#include "HeadlessRun.h"
#include "TempFolder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace assettest {

namespace fs = std::filesystem;

/// The shared temporary folder, as a filesystem path.
class TempFolder
{
public:
    fs::path path() const { return fs::path(m_folder.path()); }

private:
    testsupport::TempFolder m_folder;
};

inline std::string readBytes(const fs::path& path)
{
    return testsupport::readWholeFile(path.string());
}

inline void writeText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// Runs the generator; gives its exit status and puts what it printed (both streams) into `output`.
inline int runGenerator(const fs::path& manifest, const fs::path& out, std::string& output)
{
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + TOVILI_ASSETGEN + "' --manifest '" +
                                manifest.string() + "' --out '" + out.string() + "' --fonts '" + TOVILI_FONT_DIR +
                                "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return -1;
    char buffer[512];
    output.clear();
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        output += buffer;
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::uint32_t bigEndian32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

inline std::uint32_t littleEndian(const std::string& bytes, std::size_t at, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = count; i > 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i - 1]);
    return value;
}

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";

/// Width and height from a PNG's header; false unless the bytes start with the PNG signature and an IHDR chunk.
inline bool pngSize(const std::string& bytes, int& width, int& height)
{
    if (bytes.size() < 33 || bytes.compare(0, 8, kPngSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return false;
    width = static_cast<int>(bigEndian32(bytes, 16));
    height = static_cast<int>(bigEndian32(bytes, 20));
    return true;
}

struct WavHeader
{
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::uint32_t dataBytes = 0;
};

/// The header of a canonical 44-byte RIFF WAV file; false when the chunk layout is anything else.
inline bool wavHeader(const std::string& bytes, WavHeader& header)
{
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 8, "WAVEfmt ") != 0 ||
        bytes.compare(36, 4, "data") != 0 || littleEndian(bytes, 4, 4) != bytes.size() - 8)
        return false;
    header.format = static_cast<int>(littleEndian(bytes, 20, 2));
    header.channels = static_cast<int>(littleEndian(bytes, 22, 2));
    header.sampleRate = static_cast<int>(littleEndian(bytes, 24, 4));
    header.bitsPerSample = static_cast<int>(littleEndian(bytes, 34, 2));
    header.dataBytes = littleEndian(bytes, 40, 4);
    return header.dataBytes == bytes.size() - 44;
}

} // namespace assettest
