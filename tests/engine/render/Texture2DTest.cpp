/*
 * Uploads tiny pixel buffers to a texture and reads the stored bytes back, checking that an
 * accepted format ends up as RGBA8888 whatever came in. The tests go from conversion to refused
 * uploads and then to partial updates. The last two also use the revision number as the sign of
 * change: it must stay put after refused uploads and grow after a successful update.
 */
#include "render/Texture2D.h"
#include "RenderTestSupport.h"

#include <cstring>

using namespace engine;
using rendertest::describe;
using rendertest::sameColor;

namespace {

using Texture2DTest = rendertest::RenderTest;

Color4B firstPixel(const Texture2D* texture)
{
    const engine::Bytes& p = texture->getPixels();
    return Color4B(p[0], p[1], p[2], p[3]);
}

// The memcpy keeps the host's byte order, so the two bytes lie as they would in a uint16_t array.
std::vector<std::uint8_t> word(std::uint16_t value)
{
    std::vector<std::uint8_t> bytes(2);
    std::memcpy(bytes.data(), &value, 2);
    return bytes;
}

} // namespace

TEST_F(Texture2DTest, EveryFormatIsConvertedToRgba8888)
{
    using Format = Texture2D::PixelFormat;
    struct Case
    {
        Format format;
        std::vector<std::uint8_t> bytes;
        Color4B expected;
    };
    // Narrow channels must widen so that their full value reaches 255. The nibbles F, 8, 1, A of
    // 0xF81A times 17 give 255, 136, 17, 170. 0x8410 splits into 16, 32, 16: 16 of 31 becomes 132
    // and 32 of 63 becomes 130, where a bare left shift would give 128 for all three. Formats
    // without alpha come out opaque, and A8 comes out white with its byte as alpha.
    const Case cases[] = {
        {Format::RGBA8888, {10, 20, 30, 40}, Color4B(10, 20, 30, 40)},
        {Format::RGB888, {10, 20, 30}, Color4B(10, 20, 30, 255)},
        {Format::RGBA4444, word(0xF81A), Color4B(255, 136, 17, 170)},
        {Format::RGB5A1, word(0xF801), Color4B(255, 0, 0, 255)},
        {Format::RGB5A1, word(0x003E), Color4B(0, 0, 255, 0)},
        {Format::RGB565, word(0x07E0), Color4B(0, 255, 0, 255)},
        {Format::RGB565, word(0x8410), Color4B(132, 130, 132, 255)},
        {Format::A8, {40}, Color4B(255, 255, 255, 40)},
    };
    for (const Case& c : cases)
    {
        Texture2D* texture = Texture2D::create();
        ASSERT_TRUE(texture->initWithData(c.bytes.data(), c.bytes.size(), c.format, 1, 1, Size(1, 1)))
            << Texture2D::getFormatName(c.format);
        EXPECT_EQ(texture->getPixelFormat(), c.format);
        EXPECT_TRUE(sameColor(firstPixel(texture), c.expected, 0))
            << Texture2D::getFormatName(c.format) << ": " << describe(firstPixel(texture));
    }
}

TEST_F(Texture2DTest, UnsupportedFormatsAndShortDataUploadNothing)
{
    rendertest::LogLines log;
    const std::vector<std::uint8_t> bytes(16, 7);
    Texture2D* texture = Texture2D::create();
    // A good 1 × 1 upload comes first, so that the refusals have a state they must leave
    // untouched.
    ASSERT_TRUE(texture->initWithData(bytes.data(), 4, Texture2D::PixelFormat::RGBA8888, 1, 1, Size(1, 1)));
    const std::uint64_t revision = texture->getRevision();

    // Sixteen bytes are enough for 2 × 2 in either of these formats, so the format alone is the
    // reason to refuse. The RGBA8888 call after them offers 8 of the 16 bytes it needs.
    EXPECT_FALSE(texture->initWithData(bytes.data(), bytes.size(), Texture2D::PixelFormat::I8, 2, 2, Size(2, 2)));
    EXPECT_FALSE(texture->initWithData(bytes.data(), bytes.size(), Texture2D::PixelFormat::AI88, 2, 2, Size(2, 2)));
    EXPECT_FALSE(texture->initWithData(bytes.data(), 8, Texture2D::PixelFormat::RGBA8888, 2, 2, Size(2, 2)));
    EXPECT_FALSE(texture->initWithData(nullptr, 0, Texture2D::PixelFormat::RGBA8888, 1, 1, Size(1, 1)));
    EXPECT_EQ(log.count("unsupported pixel format"), 2);
    EXPECT_EQ(static_cast<int>(log.lines().size()), 4);

    EXPECT_EQ(texture->getPixelsWide(), 1);
    EXPECT_EQ(texture->getRevision(), revision);
    EXPECT_TRUE(sameColor(firstPixel(texture), Color4B(7, 7, 7, 7), 0));
}

TEST_F(Texture2DTest, UpdateReplacesARectangleInTheTexturesFormat)
{
    const std::vector<std::uint16_t> black(4 * 2, 0x0000);
    Texture2D* texture = Texture2D::create();
    ASSERT_TRUE(
        texture->initWithData(black.data(), black.size() * 2, Texture2D::PixelFormat::RGB565, 4, 2, Size(4, 2)));
    const std::uint64_t revision = texture->getRevision();
    const std::uint16_t red = 0xF800;
    ASSERT_TRUE(texture->updateWithData(&red, 3, 1, 1, 1));
    EXPECT_GT(texture->getRevision(), revision);
    const engine::Bytes& p = texture->getPixels();
    // The update passes one RGB565 word, but the stored pixels take four bytes each, so column 3
    // of row 1 starts at byte (4 + 3) × 4 = 28.
    const std::size_t last = (1 * 4 + 3) * 4;
    EXPECT_EQ(p[last], 255);
    EXPECT_EQ(p[last + 1], 0);
    EXPECT_EQ(p[0], 0);

    rendertest::LogLines log;
    // Columns run from 0 to 3, so x = 4 is the first one past the right edge.
    EXPECT_FALSE(texture->updateWithData(&red, 4, 0, 1, 1)) << "outside";
    EXPECT_EQ(log.count("update outside"), 1);
}
