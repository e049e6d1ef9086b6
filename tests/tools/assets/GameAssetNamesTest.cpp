// Every asset name quoted in the game's code is in the manifest (or written by the game itself).

#include "tools/assets/AssetTestFiles.h"

#include "Manifest.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <vector>

using namespace assettest;

namespace {

struct Quoted
{
    std::string name;
    std::string where; // file:line
};

// Works one line at a time, so text between quotes in a source comment counts too. A name quoted
// on several lines comes back once for each, so a failure can point at every place.
std::vector<Quoted> quotedAssetNames(const fs::path& root)
{
    // Group 1 is the text between the quotes. An escaped pair such as \" is taken whole and does
    // not end the literal, and the extension must stand right before the closing quote, so
    // "a.png.bak" is passed over.
    const std::regex literal(R"re("((?:[^"\\\n]|\\.)*\.(?:png|json|atlas|mp3|plist|ttf|mp4|wav))")re");
    std::vector<Quoted> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
    {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
            continue;
        std::istringstream source(readBytes(entry.path()));
        std::string line;
        for (int number = 1; std::getline(source, line); ++number)
        {
            for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it)
                found.push_back(
                    {(*it)[1].str(), fs::relative(entry.path(), root).string() + ":" + std::to_string(number)});
        }
    }
    return found;
}

// A quoted format such as "KItchen_view_%d_%d.png" or "%s.mp3" stands for every name it can produce.
std::regex formatPattern(const std::string& format)
{
    // Covers flags and a width, so "%02d" is a conversion too; anything else after a percent sign
    // stays literal text.
    const std::regex conversion(R"(%[-+ 0#]*[0-9]*(?:d|i|u|s))");
    std::string pattern;
    std::size_t last = 0;
    for (std::sregex_iterator it(format.begin(), format.end(), conversion), end; it != end; ++it)
    {
        // Text between conversions is escaped, or the dot in ".png" would match any character.
        // "KItchen_view_%d_%d.png" becomes KItchen_view_-?[0-9]+_-?[0-9]+\.png.
        pattern += std::regex_replace(format.substr(last, it->position() - last), std::regex(R"([.^$|()\[\]{}*+?\\])"),
                                      R"(\$&)");
        // "%s" may also stand for nothing at all, while "%d" needs at least one digit; a width in
        // the format is not checked.
        pattern += it->str().back() == 's' ? ".*" : "-?[0-9]+";
        last = it->position() + it->length();
    }
    // A name without conversions goes through here whole and matches only itself.
    pattern += std::regex_replace(format.substr(last), std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
    return std::regex(pattern);
}

bool isJustAnExtension(const std::string& name)
{
    // Needs a non-empty name, which the literal pattern guarantees. ".png" passes; "idle.png"
    // fails on its first character.
    return name.find_first_not_of(".abcdefghijklmnopqrstuvwxyz0123456789") == std::string::npos && name.front() == '.';
}

} // namespace

TEST(GameAssetNames, FormatPatternsMatchTheNamesTheyProduce)
{
    EXPECT_TRUE(std::regex_match("KItchen_view_3_8.png", formatPattern("KItchen_view_%d_%d.png")));
    EXPECT_TRUE(std::regex_match("Shape Layer 1 Comp 1_00010.png", formatPattern("Shape Layer 1 Comp 1_000%d.png")));
    EXPECT_TRUE(std::regex_match("Idle_EB.mp3", formatPattern("%s.mp3")));
    EXPECT_TRUE(std::regex_match("Title_Chinese(Simplified).png", formatPattern("Title_Chinese(Simplified).png")));
    EXPECT_FALSE(std::regex_match("KItchen_view_3_8ws.png", formatPattern("KItchen_view_%d_%d.png")));
    EXPECT_FALSE(std::regex_match("mainXscreen.mp3", formatPattern("main.screen.mp3")));
}

TEST(GameAssetNames, EveryNameInTheGameCodeIsInTheManifest)
{
    assetgen::Manifest manifest;
    ASSERT_TRUE(manifest.load(TOVILI_ASSET_MANIFEST_DIR)) << manifest.error();
    const std::vector<std::string> files = manifest.outputFiles();
    std::set<std::string> known(files.begin(), files.end());
    known.insert(manifest.writtenByGame().begin(), manifest.writtenByGame().end());

    for (const Quoted& quoted : quotedAssetNames(fs::path(TOVILI_SOURCE_DIR) / "Classes"))
    {
        if (known.count(quoted.name) != 0 || isJustAnExtension(quoted.name))
            continue;
        // One known name that fits is enough: this does not prove that each number the game may
        // put in has a file.
        const std::regex pattern = formatPattern(quoted.name);
        const bool matches = std::any_of(known.begin(), known.end(),
                                         [&](const std::string& name) { return std::regex_match(name, pattern); });
        EXPECT_TRUE(matches) << quoted.where << ": \"" << quoted.name << "\" is not in tools/assets";
    }
}
