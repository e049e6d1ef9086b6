/*
 * Checks a texture whose pixels can be read and written one at a time in a packed memory buffer,
 * from the bit layout of a single pixel up to whole copies. The tests build zero-filled textures
 * with makeTexture, write through setPixelAt or fill, and then look at the raw words, at the
 * colour read back, or at what apply has put on show. Writing and showing are separate steps: a
 * write marks the texture dirty, and apply uploads the buffer and clears the mark. Textures are
 * reference counted and start with one reference, which the test has to release.
 */
#include "rooms/colouring/MutableTexture.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>

using engine::Color4B;
using engine::Size;
using engine::Vec2;
using game::MutableTexture;
using Format = engine::Texture2D::PixelFormat;

namespace {

/// A texture of `format` over a zeroed malloc'd buffer; the caller releases it.
MutableTexture* makeTexture(Format format, int w, int h, Size content = {})
{
    // Keeps the element size at 1 or more, so that a format reporting zero bytes per pixel still
    // gets a real buffer.
    const int bytes = std::max(1, engine::Texture2D::getBytesPerPixel(format));
    void* data = std::calloc(std::size_t(w) * h, bytes);
    auto* texture = new MutableTexture();
    // A zero width stands for "no content size given", and the content then covers the whole
    // buffer.
    if (content.width == 0)
        content = Size(float(w), float(h));
    // Once this succeeds the buffer belongs to the texture, so nothing here frees it. The check is
    // not fatal: the texture is returned even if the init failed.
    EXPECT_TRUE(texture->initWithData(data, format, w, h, content));
    return texture;
}

// Takes over the reference that new gives and releases it at the end of the scope, which also
// covers the early return of a failed ASSERT.
struct Ref
{
    explicit Ref(MutableTexture* t) : texture(t) {}
    ~Ref() { texture->release(); }
    MutableTexture* operator->() const { return texture; }
    MutableTexture* texture;
};

// For 16-bit formats: the index counts pixels, not bytes. memcpy reads the word without relying on
// the buffer's alignment or type.
std::uint16_t wordAt(MutableTexture& t, int index)
{
    std::uint16_t word = 0;
    std::memcpy(&word, static_cast<std::uint8_t*>(t.getTexData()) + index * 2, 2);
    return word;
}

// Text form for comparisons, so a failure prints the channels as numbers.
std::string str(Color4B c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

} // namespace

TEST(MutableTexture, KnownValuesOfEveryFormat)
{
    struct Case
    {
        Format format;
        Color4B written;
        std::uint32_t stored; // the word (or bytes, little-endian) in memory
        Color4B read;
    };
    // Stored words follow from dropping low bits and packing red highest in the 16-bit formats.
    // RGB565 for (255, 128, 31) holds 31, 32 and 3, so 31 << 11 | 32 << 5 | 3 = 0xFC03, and it
    // reads back as 248, 128 and 24. In RGBA4444 a nibble n reads back as n × 17, so 128 becomes 8
    // and then 136.
    const Case cases[] = {
        {Format::RGBA8888, {1, 2, 3, 4}, 0x04030201u, {1, 2, 3, 4}},
        {Format::RGBA4444, {255, 128, 31, 0}, 0xF810u, {255, 136, 17, 0}},
        {Format::RGBA4444, {0x12, 0x34, 0x56, 0x78}, 0x1357u, {0x11, 0x33, 0x55, 0x77}},
        {Format::RGB5A1, {255, 128, 31, 1}, 0xFC07u, {248, 128, 24, 255}},
        {Format::RGB5A1, {8, 8, 8, 0}, 0x0842u, {8, 8, 8, 0}},
        {Format::RGB565, {255, 128, 31, 7}, 0xFC03u, {248, 128, 24, 255}},
        {Format::RGB565, {8, 4, 8, 0}, 0x0821u, {8, 4, 8, 255}},
        {Format::A8, {10, 20, 30, 40}, 40u, {255, 255, 255, 40}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(engine::Texture2D::getFormatName(c.format) + std::string(" ") + str(c.written));
        // Two pixels, with the second one written, so that a wrong byte offset per pixel shows.
        Ref t(makeTexture(c.format, 2, 1));
        ASSERT_TRUE(t->setPixelAt(Vec2(1, 0), c.written));
        std::uint32_t stored = 0;
        // Copies just the second pixel's bytes into a zeroed word, leaving the upper bytes 0 for
        // the narrower formats.
        std::memcpy(&stored, static_cast<std::uint8_t*>(t->getTexData()) + t->getBytesPerPixelCount(),
                    std::size_t(t->getBytesPerPixelCount()));
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(str(t->pixelAt(Vec2(1, 0))), str(c.read));
        // The neighbour must still be all zero bits. That reads as white with alpha 0 in A8, and
        // as opaque black in RGB565, which stores no alpha.
        EXPECT_EQ(str(t->pixelAt(Vec2(0, 0))),
                  str(engine::Texture2D::getBytesPerPixel(c.format) == 1 ? Color4B(255, 255, 255, 0)
                      : c.format == Format::RGB565                       ? Color4B(0, 0, 0, 255)
                                                                         : Color4B(0, 0, 0, 0)));
    }
}

TEST(MutableTexture, EveryChannelValueRoundTripsToItsQuantisedValue)
{
    // What a channel value comes back as: the stored bits shifted up, without replication, but 4444's n × 17.
    const auto keep = [](int bits) { return [bits](int v) { return (v >> (8 - bits)) << (8 - bits); }; };
    const auto nibble = [](int v) { return (v >> 4) * 17; };
    const auto any = [](int) { return 255; };
    const auto bit = [](int v) { return v != 0 ? 255 : 0; };
    const auto same = [](int v) { return v; };
    struct Case
    {
        Format format;
        std::function<int(int)> r, g, b, a;
    };
    const Case cases[] = {
        {Format::RGBA8888, same, same, same, same},
        {Format::RGBA4444, nibble, nibble, nibble, nibble},
        {Format::RGB5A1, keep(5), keep(5), keep(5), bit},
        {Format::RGB565, keep(5), keep(6), keep(5), any},
        {Format::A8, any, any, any, same},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(engine::Texture2D::getFormatName(c.format));
        Ref t(makeTexture(c.format, 256, 1));
        for (int v = 0; v < 256; ++v)
        {
            const auto u = std::uint8_t(v);
            // Green and alpha run against red and blue, so mixing up channels from the two pairs
            // gives a wrong value.
            const auto w = std::uint8_t(255 - v);
            ASSERT_TRUE(t->setPixelAt(Vec2(float(v), 0), Color4B(u, w, u, w)));
        }
        for (int v = 0; v < 256; ++v)
        {
            const Color4B got = t->pixelAt(Vec2(float(v), 0));
            // For v = 10 in RGB565 the pixel written is (10, 245, 10, 245) and the one expected is
            // (8, 244, 8, 255).
            const Color4B want(std::uint8_t(c.r(v)), std::uint8_t(c.g(255 - v)), std::uint8_t(c.b(v)),
                               std::uint8_t(c.a(255 - v)));
            ASSERT_EQ(str(got), str(want)) << "channel value " << v;
            // A value read back is stored again unchanged.
            ASSERT_TRUE(t->setPixelAt(Vec2(float(v), 0), got));
            ASSERT_EQ(str(t->pixelAt(Vec2(float(v), 0))), str(want));
        }
    }
}

TEST(MutableTexture, PixelAccessKeepsInsideTheContentSizeAndTheBuffer)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* what;
        int pixelsWide, pixelsHigh;
        Size content;
        Vec2 point;
        int column; // -1: refused
    };
    // A point has to lie inside both the content size and the pixel buffer. With content 12 wide
    // over a 10-pixel buffer, x = 10.5 passes the first limit and is refused by the second; with
    // content 10 over 16 pixels, x = 12 fails the first.
    const Case cases[] = {
        {"a fraction is truncated", 10, 4, {10, 4}, {9.9f, 0}, 9},
        {"x < 0 is refused before truncation", 10, 4, {10, 4}, {-0.5f, 0}, -1},
        {"y < 0 likewise", 10, 4, {10, 4}, {0, -0.5f}, -1},
        {"the content width is out", 10, 4, {10, 4}, {10, 0}, -1},
        {"NaN x", 10, 4, {10, 4}, {nan, 0}, -1},
        {"NaN y", 10, 4, {10, 4}, {0, nan}, -1},
        {"infinity", 10, 4, {10, 4}, {inf, 0}, -1},
        {"content wider than the buffer", 10, 4, {12, 4}, {10.5f, 0}, -1},
        {"content taller than the buffer", 10, 4, {10, 6}, {0, 4.5f}, -1},
        {"buffer wider than the content", 16, 4, {10, 4}, {12, 0}, -1},
        {"buffer wider than the content, inside", 16, 4, {10, 4}, {9, 0}, 9},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Ref t(makeTexture(Format::RGBA8888, c.pixelsWide, c.pixelsHigh, c.content));
        const Color4B colour(10, 20, 30, 40);
        EXPECT_EQ(t->setPixelAt(c.point, colour), c.column >= 0);
        EXPECT_EQ(t->isDirty(), c.column >= 0);
        EXPECT_EQ(str(t->pixelAt(c.point)), str(c.column >= 0 ? colour : Color4B(0, 0, 0, 0)));
        // Counts the non-zero red bytes of the whole buffer, padding columns included. A refused
        // write must leave none, and an accepted one exactly one, so a stray write elsewhere is
        // caught as well.
        int written = 0;
        for (int y = 0; y < c.pixelsHigh; ++y)
            for (int x = 0; x < c.pixelsWide; ++x)
                written += static_cast<std::uint8_t*>(t->getTexData())[(y * c.pixelsWide + x) * 4] != 0 ? 1 : 0;
        EXPECT_EQ(written, c.column >= 0 ? 1 : 0);
    }
}

TEST(MutableTexture, RowsAreAddressedWithTheWidthInPixels)
{
    Ref t(makeTexture(Format::RGB565, 16, 4, Size(10, 4)));
    ASSERT_TRUE(t->setPixelAt(Vec2(3, 2), Color4B(255, 255, 255, 255)));
    // Pixel (3, 2) is word 2 × 16 + 3 = 35. Stepping rows by the content width would give 2 × 10 +
    // 3 = 23.
    EXPECT_EQ(wordAt(*t.texture, 2 * 16 + 3), 0xFFFF);
}

TEST(MutableTexture, WithoutPixelsOrInAnUnsupportedFormatNothingIsReadOrWritten)
{
    testsupport::LogCapture logs;
    auto* empty = new MutableTexture();
    EXPECT_FALSE(empty->setPixelAt(Vec2(0, 0), Color4B(1, 2, 3, 4)));
    EXPECT_EQ(str(empty->pixelAt(Vec2(0, 0))), str(Color4B(0, 0, 0, 0)));
    // Neither call returns anything; the point is that both come back without a buffer to work on.
    empty->apply();
    empty->fill(Color4B(1, 2, 3, 4));
    EXPECT_EQ(empty->copyMutable(true), nullptr);
    empty->release();

    Ref rgb(makeTexture(Format::RGB888, 3, 1));
    // 7 differs from both the zeroed buffer and the red value 1 written next, so either an
    // overwrite or a clearing would show.
    static_cast<std::uint8_t*>(rgb->getTexData())[0] = 7;
    EXPECT_FALSE(rgb->setPixelAt(Vec2(0, 0), Color4B(1, 2, 3, 4)));
    EXPECT_FALSE(rgb->isDirty());
    EXPECT_EQ(static_cast<std::uint8_t*>(rgb->getTexData())[0], 7);
    EXPECT_EQ(str(rgb->pixelAt(Vec2(0, 0))), str(Color4B(0, 0, 0, 0)));
    const std::uint64_t revision = rgb->getRevision();
    rgb->apply();
    EXPECT_EQ(rgb->getRevision(), revision);
    // The write, the read and the apply above all meet the unsupported format, yet together they
    // may log it once.
    EXPECT_EQ(logs.count("unsupported pixel format RGB888"), 1);

    // A format the base refuses leaves the texture empty and the buffer with the caller.
    void* data = std::calloc(4, 1);
    auto* refused = new MutableTexture();
    EXPECT_FALSE(refused->initWithData(data, Format::I8, 2, 2, Size(2, 2)));
    EXPECT_EQ(refused->getTexData(), nullptr);
    refused->release();
    std::free(data);
}

TEST(MutableTexture, ApplyUploadsTheWholeBufferWithOddWidthsInEveryFormat)
{
    // 0 and 255 channels show exactly in every format, so the upload of each pixel is known.
    const Color4B colours[] = {{255, 0, 0, 255}, {0, 255, 0, 0},   {0, 0, 255, 255},  {255, 255, 255, 0},
                               {0, 0, 0, 255},   {255, 0, 255, 0}, {0, 255, 255, 255}};
    const Format formats[] = {Format::RGBA8888, Format::RGBA4444, Format::RGB5A1, Format::RGB565, Format::A8};
    for (const Format format : formats)
        for (const int width : {1, 3, 5, 7})
        {
            // Odd widths give rows that are not a multiple of four bytes: 3 pixels of RGB565 take
            // 6. An upload that assumed padded rows would shift the later ones.
            SCOPED_TRACE(std::string(engine::Texture2D::getFormatName(format)) + " width " + std::to_string(width));
            const int height = 3;
            Ref t(makeTexture(format, width, height));
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    t->setPixelAt(Vec2(float(x), float(y)), colours[(y * width + x) % 7]);
            EXPECT_TRUE(t->isDirty());
            t->apply();
            EXPECT_FALSE(t->isDirty());
            // The shown pixels are RGBA with four bytes each, whatever the buffer's format, hence
            // the size checked next.
            const engine::Bytes& shown = t->getPixels();
            ASSERT_EQ(shown.size(), std::size_t(width * height * 4));
            for (int i = 0; i < width * height; ++i)
            {
                Color4B want = colours[i % 7];
                if (format == Format::RGB565)
                    want.a = 255;
                if (format == Format::A8)
                    want = Color4B(255, 255, 255, want.a);
                const Color4B got(shown[i * 4], shown[i * 4 + 1], shown[i * 4 + 2], shown[i * 4 + 3]);
                ASSERT_EQ(str(got), str(want)) << "pixel " << i;
            }
        }
}

TEST(MutableTexture, CopiesKeepTheirOwnPixels)
{
    Ref source(makeTexture(Format::RGBA4444, 2, 2));
    source->fill(Color4B(255, 0, 0, 255));
    auto* mutableCopy = static_cast<MutableTexture*>(source->copyMutable(true));
    ASSERT_NE(mutableCopy, nullptr);
    // The copy arrives with one reference owned by the caller, so it is released by hand below.
    EXPECT_EQ(mutableCopy->getReferenceCount(), 1u);
    EXPECT_NE(mutableCopy->getTexData(), source->getTexData());
    mutableCopy->setPixelAt(Vec2(0, 0), Color4B(0, 0, 255, 255));
    EXPECT_EQ(str(source->pixelAt(Vec2(0, 0))), str(Color4B(255, 0, 0, 255)));
    mutableCopy->release();

    // Brings the fill into the shown pixels, which the plain copy is compared with.
    source->apply();
    engine::Texture2D* plain = source->copyMutable(false);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getReferenceCount(), 1u);
    EXPECT_EQ(plain->getPixels(), source->getPixels());
    plain->release();

    // Into a larger texture at an offset: what the source does not cover is written (0, 0, 0, 0).
    Ref target(makeTexture(Format::RGBA8888, 4, 4));
    // 9 tells untouched pixels from those the copy clears to 0.
    target->fill(Color4B(9, 9, 9, 9));
    // The 2 × 2 source covers (1, 1) to (2, 2). From the offset on, the rest of the target is
    // cleared, as at (3, 3), while (3, 0) lies in a row before the offset and keeps its 9s.
    target->copy(source.texture, Vec2(1, 1));
    EXPECT_EQ(str(target->pixelAt(Vec2(0, 0))), str(Color4B(9, 9, 9, 9)));
    EXPECT_EQ(str(target->pixelAt(Vec2(1, 1))), str(Color4B(255, 0, 0, 255)));
    EXPECT_EQ(str(target->pixelAt(Vec2(2, 2))), str(Color4B(255, 0, 0, 255)));
    EXPECT_EQ(str(target->pixelAt(Vec2(3, 3))), str(Color4B(0, 0, 0, 0)));
    EXPECT_EQ(str(target->pixelAt(Vec2(3, 0))), str(Color4B(9, 9, 9, 9)));
}
