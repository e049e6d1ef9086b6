/*
 * Checks text labels from font lookup to drawn pixels: which bundled font a system name gives, how
 * the content size follows the text, where text sits in a fixed box, and how colour and outline
 * show. Most checks read the label's own texture, whose alpha marks the ink; the last one draws
 * the scene and reads the screen. Sizes are compared with bounds rather than exact values, because
 * glyph metrics depend on the font.
 */
#include "render/Label.h"
#include "RenderTestSupport.h"
#include "render/Texture2D.h"
#include "render/detail/FontFiles.h"

#include <filesystem>

using namespace engine;

namespace {

using LabelTest = rendertest::RenderTest;

std::string fileName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

// The number of texture pixels near the colour (alpha above a half).
int pixelsOfColor(const Texture2D* texture, Color3B color)
{
    int n = 0;
    const engine::Bytes& p = texture->getPixels();
    // Steps one RGBA pixel at a time. Testing i + 3 keeps the alpha read in range and makes an
    // empty buffer count as zero.
    for (std::size_t i = 0; i + 3 < p.size(); i += 4)
        if (p[i + 3] > 128 && std::abs(p[i] - color.r) < 40 && std::abs(p[i + 1] - color.g) < 40 &&
            std::abs(p[i + 2] - color.b) < 40)
            ++n;
    return n;
}

} // namespace

TEST_F(LabelTest, SystemFontNamesResolveToBundledFonts)
{
    // The table covers names in other letter case, styles given after a space or a hyphen,
    // families replaced by a sans, serif or mono font, and a name that is already a bundled file's
    // stem.
    const std::pair<const char*, const char*> cases[] = {
        {"Arial Rounded MT Bold", "DejaVuSans-Bold.ttf"},
        {"arial rounded mt bold", "DejaVuSans-Bold.ttf"},
        {"Arial", "DejaVuSans.ttf"},
        {"Helvetica-BoldOblique", "DejaVuSans-BoldOblique.ttf"},
        {"Courier New", "DejaVuSansMono.ttf"},
        {"Times New Roman", "DejaVuSerif.ttf"},
        {"Georgia Italic", "DejaVuSerif-Italic.ttf"},
        {"DejaVu Sans Condensed", "DejaVuSansCondensed.ttf"},
        {"dejavusans-bold", "DejaVuSans-Bold.ttf"},
    };
    for (auto [name, expected] : cases)
    {
        const std::string path = detail::resolveSystemFont(name);
        EXPECT_EQ(fileName(path), expected) << name;
        // A correct file name is not enough: the resolved path must lead to a font on disk.
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }
}

TEST_F(LabelTest, ContentSizeFollowsTheRenderedText)
{
    Label* label = Label::createWithSystemFont("100%", "Arial Rounded MT Bold", 15);
    // Kept by value as the reference for the checks below, since the label changes its size with
    // every edit.
    const Size small = label->getContentSize();
    EXPECT_GT(small.width, 20);
    EXPECT_GT(small.height, 10);
    EXPECT_LT(small.height, 30);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));

    label->setString("100% and more");
    EXPECT_EQ(label->getString(), "100% and more");
    EXPECT_GT(label->getContentSize().width, small.width * 2);

    label->setString("100%");
    label->setSystemFontSize(30);
    // The font size doubles from 15 to 30; asking for 1.6 times the height leaves room for metrics
    // that do not scale exactly.
    EXPECT_GT(label->getContentSize().height, small.height * 1.6f);

    // Empty text has no texture at all, so code that reads getTexture() must expect null. The next
    // setString has to build one again.
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(label->getTexture(), nullptr);

    label->setString("two\nlines");
    const float twoLines = label->getContentSize().height;
    label->setString("two");
    EXPECT_GT(twoLines, label->getContentSize().height * 1.8f);
}

TEST_F(LabelTest, BoxDimensionsAreTheContentSizeAndAlignTheText)
{
    Label* left =
        Label::createWithSystemFont("Hi", "Arial", 20, Size(200, 60), TextHAlignment::LEFT, TextVAlignment::TOP);
    Label* right =
        Label::createWithSystemFont("Hi", "Arial", 20, Size(200, 60), TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    EXPECT_EQ(left->getContentSize(), Size(200, 60));
    // The first and last rows and columns holding ink.
    auto inkBounds = [](const Label* label) {
        const Texture2D* t = label->getTexture();
        // The bounds start inverted, so the first ink pixel sets all four. Without ink, maxX would
        // stay at -1 and the width would be negative.
        int minX = t->getPixelsWide(), maxX = -1, minY = t->getPixelsHigh(), maxY = -1;
        for (int y = 0; y < t->getPixelsHigh(); ++y)
            for (int x = 0; x < t->getPixelsWide(); ++x)
                if (t->getPixels()[(static_cast<std::size_t>(y) * t->getPixelsWide() + x) * 4 + 3] > 128)
                {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        // Width is last minus first, not a count, so getMaxX() gives the last inked column: ink in
        // columns 3 to 20 gives width 17 and a maximum of 20.
        return Rect(static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX),
                    static_cast<float>(maxY - minY));
    };
    const Rect l = inkBounds(left);
    const Rect r = inkBounds(right);
    EXPECT_LT(l.getMinX(), 10);
    EXPECT_LT(l.getMinY(), 15) << "top row first: the top is row 0";
    EXPECT_GT(r.getMaxX(), 185);
    // Rows count downwards, so text at the bottom of the 60 high box has ink in the rows past 45.
    EXPECT_GT(r.getMaxY(), 45);

    // A height of 0 leaves the box open downwards: the width stays at 80 and the height grows with
    // the wrapped lines.
    Label* wrapped = Label::createWithSystemFont("one two three four five six", "Arial", 20, Size(80, 0));
    EXPECT_EQ(wrapped->getContentSize().width, 80);
    EXPECT_GT(wrapped->getContentSize().height, 60) << "wrapped onto several lines";
}

TEST_F(LabelTest, TextColourOutlineAndMissingFontFile)
{
    rendertest::LogLines log;
    Label* label = Label::createWithTTF("Go", folder + "LUCKIESTGUY.ttf", 40);
    EXPECT_EQ(log.count("LUCKIESTGUY.ttf"), 1) << "one line for the missing font";
    // New text renders the label again, which must not report the missing font a second time.
    label->setString("Go go");
    EXPECT_EQ(log.count("LUCKIESTGUY.ttf"), 1) << "and only one";
    // The label still has a texture, so a missing font file falls back to another font instead of
    // leaving it blank.
    ASSERT_NE(label->getTexture(), nullptr);

    label->setTextColor(Color4B(255, 0, 0, 255));
    EXPECT_GT(pixelsOfColor(label->getTexture(), Color3B(255, 0, 0)), 50);
    // Measured before the outline is switched on, because the outline has to widen the content.
    const Size plain = label->getContentSize();
    label->enableOutline(Color4B(0, 0, 255, 255), 3);
    EXPECT_GT(label->getContentSize().width, plain.width);
    EXPECT_GT(pixelsOfColor(label->getTexture(), Color3B(0, 0, 255)), 50) << "outline colour";
    EXPECT_GT(pixelsOfColor(label->getTexture(), Color3B(255, 0, 0)), 50) << "fill on top";

    // This absolute path needs the DejaVu fonts installed on the machine that runs the test;
    // otherwise the fallback would log the name and fail the next check.
    Label* ttf = Label::createWithTTF("Go", "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", 40);
    EXPECT_EQ(log.count("DejaVuSerif"), 0);
    EXPECT_NE(ttf->getContentSize(), plain);
}

TEST_F(LabelTest, LabelDrawsTintedByTheNodeColour)
{
    Label* label = Label::createWithSystemFont("MMMM", "Arial", 60);
    label->setColor(Color3B(0, 255, 0));
    label->setPosition(384, 512);
    scene->addChild(label);
    drawFrame();
    int green = 0;
    int other = 0;
    // Scans 200 × 64 pixels round the label's position at (384, 512).
    for (int y = 480; y < 544; ++y)
        for (int x = 284; x < 484; ++x)
        {
            const Color4B c = pixel(x, y);
            // Dark green pixels on smoothed glyph edges fall into neither count. Red or blue above
            // 40 means that the tint did not reach the text.
            if (c.g > 200 && c.r < 40 && c.b < 40)
                ++green;
            else if (c.r > 40 || c.b > 40)
                ++other;
        }
    EXPECT_GT(green, 500);
    EXPECT_EQ(other, 0);
}
