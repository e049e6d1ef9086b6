/*
 * Parses atlas text from fixture files and from strings built in place, then checks the pages,
 * regions and log lines that come out. Good input is read back by region name or by index, down to
 * the texture coordinates. Bad input must give a null atlas and one error line, which a LogCapture
 * collects. The last test drops the returned atlases and looks only at the log, so there the
 * parser just has to return and log one line at most.
 */
#include "SkeletonFixtures.h"

#include "base/AutoreleasePool.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace skeletontest;

namespace {

// A bare reference-counted object, enough for a page to hold as its texture without any rendering
// set up.
class FakeTexture : public Ref
{
public:
    static FakeTexture* create()
    {
        FakeTexture* texture = new FakeTexture();
        // The pool now owns the first reference, so a caller that wants the object past the next
        // clear must retain it.
        texture->autorelease();
        return texture;
    }
};

} // namespace

TEST(Atlas, ReadsRegionsOfBothFormatVersions)
{
    struct Expected
    {
        const char* name;
        int x, y, width, height, originalWidth, originalHeight, offsetX, offsetY;
        bool rotate;
        float u, v, u2, v2;
    };
    // Texture coordinates are pixel edges divided by the 128 x 64 page: body has u2 = (2 + 40) /
    // 128 = 0.328125. The rotated hand-fist swaps width and height on the page, so u2 = (44 + 22)
    // / 128 = 0.515625 and v2 = (2 + 18) / 64 = 0.3125, while its width and height fields stay 18
    // and 22.
    const Expected expected[] = {
        {"body", 2, 2, 40, 60, 40, 60, 0, 0, false, 0.015625f, 0.03125f, 0.328125f, 0.96875f},
        {"hand-fist", 44, 2, 18, 22, 20, 24, 1, 1, true, 0.34375f, 0.03125f, 0.515625f, 0.3125f},
    };
    // One table serves both files, so the two formats must give the same numbers.
    for (const char* file : {"example.atlas", "example4.atlas"})
    {
        Atlas* atlas = loadAtlas(file);
        ASSERT_NE(atlas, nullptr) << file;
        ASSERT_EQ(atlas->getRegions().size(), 2u) << file;
        for (const Expected& e : expected)
        {
            const AtlasRegion* r = atlas->findRegion(e.name);
            ASSERT_NE(r, nullptr) << file << " " << e.name;
            EXPECT_EQ(r->page, atlas->getPages().front().get());
            EXPECT_EQ(r->x, e.x) << file << " " << e.name;
            EXPECT_EQ(r->y, e.y) << file << " " << e.name;
            EXPECT_EQ(r->width, e.width) << file << " " << e.name;
            EXPECT_EQ(r->height, e.height) << file << " " << e.name;
            EXPECT_EQ(r->originalWidth, e.originalWidth) << file << " " << e.name;
            EXPECT_EQ(r->originalHeight, e.originalHeight) << file << " " << e.name;
            EXPECT_EQ(r->offsetX, e.offsetX) << file << " " << e.name;
            EXPECT_EQ(r->offsetY, e.offsetY) << file << " " << e.name;
            EXPECT_EQ(r->rotate, e.rotate) << file << " " << e.name;
            EXPECT_FLOAT_EQ(r->u, e.u) << file << " " << e.name;
            EXPECT_FLOAT_EQ(r->v, e.v) << file << " " << e.name;
            EXPECT_FLOAT_EQ(r->u2, e.u2) << file << " " << e.name;
            EXPECT_FLOAT_EQ(r->v2, e.v2) << file << " " << e.name;
        }
    }
}

TEST(Atlas, ReadsPagePropertiesAndJoinsTheImageToTheAtlasFolder)
{
    Atlas* atlas = loadAtlas("example4.atlas");
    ASSERT_NE(atlas, nullptr);
    const AtlasPage& page = *atlas->getPages().front();
    EXPECT_EQ(page.getName(), "example.png");
    EXPECT_EQ(page.getImagePath(), fixturePath("example.png"));
    EXPECT_EQ(page.getWidth(), 128);
    EXPECT_EQ(page.getHeight(), 64);
    EXPECT_EQ(page.getMinFilter(), AtlasFilter::Linear);
    EXPECT_EQ(page.getMagFilter(), AtlasFilter::Linear);
    EXPECT_TRUE(page.isPremultipliedAlpha());
    EXPECT_FALSE(page.isRepeatX());
}

TEST(Atlas, SeparatesPagesAtBlankLinesAndFindsTheFirstOfRepeatedNames)
{
    // The leading newline must not open a page of its own; only the blank line before b.png starts
    // a second one.
    const std::string text = "\na.png\nsize: 10,10\nrepeat: xy\nframe\n  xy: 0, 0\n  size: 5, 5\n  index: 0\n"
                             "frame\n  xy: 5, 0\n  size: 5, 5\n  index: 1\n\nb.png\nsize: 20,20\ndot\n  xy: 1,1\n"
                             "  size: 2,2\n";
    Atlas* atlas = Atlas::createFromText(text, "");
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->getPages().size(), 2u);
    EXPECT_EQ(atlas->getPages()[0]->getImagePath(), "a.png");
    EXPECT_TRUE(atlas->getPages()[0]->isRepeatX());
    EXPECT_TRUE(atlas->getPages()[0]->isRepeatY());
    // Both regions are named frame. The lookup gives the one with index 0, and the other is
    // reached through the region list.
    EXPECT_EQ(atlas->findRegion("frame")->index, 0);
    EXPECT_EQ(atlas->getRegions()[1].index, 1);
    EXPECT_EQ(atlas->findRegion("dot")->page, atlas->getPages()[1].get());
    // The right edge is x 1 + width 2 = 3, divided by the 20 of b.png and not the 10 of a.png.
    EXPECT_FLOAT_EQ(atlas->findRegion("dot")->u2, 3.0f / 20.0f);
    EXPECT_EQ(atlas->findRegion("missing"), nullptr);
}

TEST(Atlas, PageLoaderAttachesARetainedTextureAndMaySupplyTheSize)
{
    // The text has no size line, so the texture coordinates can only come from the size the loader
    // sets: u = 8 / 32 = 0.25 and v2 = (4 + 8) / 16 = 0.75.
    const std::string text = "sheet.png\nbox\n  xy: 8, 4\n  size: 8, 8\n";
    FakeTexture* texture = FakeTexture::create();
    int calls = 0;
    Retained<Atlas> atlas(Atlas::createFromText(text, "art", [&](AtlasPage& page) {
        ++calls;
        EXPECT_EQ(page.getImagePath(), "art/sheet.png");
        page.setTexture(texture);
        page.setSize(32, 16);
    }));
    ASSERT_TRUE(atlas);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(atlas->getPages().front()->getTexture(), texture);
    // One reference is still pending in the autorelease pool and the other is the page's.
    EXPECT_EQ(texture->getReferenceCount(), 2u);
    EXPECT_FLOAT_EQ(atlas->findRegion("box")->u, 0.25f);
    EXPECT_FLOAT_EQ(atlas->findRegion("box")->v2, 0.75f);
}

TEST(Atlas, MalformedTextLogsOneLineAndGivesNull)
{
    const std::string header = "a.png\nsize: 64,64\n";
    // Each text breaks one thing: missing parts, wrong value counts, values that are no number, a
    // negative or zero size, a number too large for a 32-bit int, or an unknown keyword.
    const std::string cases[] = {
        "",
        "\n\n  \n",
        "a.png\nbox\n  xy: 0,0\n  size: 4,4\n", // no page size and no loader
        header + "box\n  xy: 2,\n",             // truncated mid-value
        header + "box\n  rotate: false\n",      // truncated before the size
        header + "box\n  xy: 0,0\n  size: 4,four\n",
        header + "box\n  xy: 0,0\n  size: -4,4\n",
        header + "box\n  xy: 0,0\n  size: 4,4,4\n",
        header + "box\n  bounds: 0,0,4\n",
        header + "box\n  xy: 99999999999,0\n  size: 4,4\n",
        header + "box\n  rotate: sideways\n  xy: 0,0\n  size: 4,4\n",
        "a.png\nsize: 0,64\n",
        "a.png\nsize: 64,64\nfilter: Blurry,Linear\n",
        "a.png\nsize: 64,64\nrepeat: z\n",
    };
    for (const std::string& text : cases)
    {
        // A new capture for each text keeps the count of one line per failure apart from the other
        // cases.
        LogCapture log;
        EXPECT_EQ(Atlas::createFromText(text, ""), nullptr) << text;
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_EQ(log.lines()[0].priority, log::Priority::Error);
    }
}

TEST(Atlas, MissingFileLogsOneLineAndGivesNull)
{
    LogCapture log;
    EXPECT_EQ(Atlas::createFromFile(fixturePath("nothing.atlas")), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("nothing.atlas"), std::string::npos);
}

TEST(Atlas, SurvivesEveryTruncationAndByteFlipOfARealFile)
{
    const std::string text = readFixture("example.atlas");
    LogCapture log;
    // The bound is inclusive, so the run goes from no text at all up to the whole file.
    for (std::size_t length = 0; length <= text.size(); ++length)
    {
        Atlas::createFromText(text.substr(0, length), "");
        // At most one line, not exactly one, because some cuts and changed bytes still leave a
        // valid atlas.
        EXPECT_LE(log.lines().size(), 1u) << length;
        log.clear();
    }
    for (std::size_t at = 0; at < text.size(); ++at)
    {
        for (const char replacement : {'\0', '\n', ':', ',', '-', '9', 'x'})
        {
            // Starting again from the untouched text means that a single byte differs in each
            // parse.
            std::string mutated = text;
            mutated[at] = replacement;
            Atlas::createFromText(mutated, "");
            EXPECT_LE(log.lines().size(), 1u) << at;
            log.clear();
        }
    }
    // Releases what the parses left in the autorelease pool, instead of keeping it until some
    // later clear.
    AutoreleasePool::getInstance().clear();
}
