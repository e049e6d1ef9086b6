/*
 * Checks property lists in both directions: XML text parsed into maps and vectors, and maps
 * written out and parsed again. One helper wraps a body in the standard header, so most cases
 * state just the part they are about. Rejected input has to give an empty result and a single log
 * line, which for maps must contain the name passed beside the text. The round trip goes through a
 * real file and also compares that file with the writer's in-memory text.
 */
#include "platform/PlistReader.h"
#include "platform/PlistWriter.h"

#include "LogCapture.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace engine;
using testsupport::LogCapture;

namespace {

// Joins the body in without escaping it, so the caller can pass broken markup on purpose and must
// write entities itself.
std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>";
}

} // namespace

TEST(PlistReader, ReadsEveryValueType)
{
    // The line breaks and indentation between elements must be ignored, while the single space
    // inside a string element must survive.
    const ValueMap map = PlistReader::readValueMap(plist(R"(<dict>
        <key>name</key><string>Kitty &amp; &lt;friends&gt;</string>
        <key>space</key><string> </string>
        <key>empty</key><string/>
        <key>count</key><integer>-42</integer>
        <key>big</key><integer>4294967296</integer>
        <key>rate</key><real>2.5e1</real>
        <key>yes</key><true/>
        <key>no</key><false/>
        <key>when</key><date>2024-05-01T10:00:00Z</date>
        <key>bytes</key><data>AAEC
            /w==</data>
        <key>list</key><array><integer>1</integer><dict><key>k</key><string>v</string></dict></array>
    </dict>)"),
                                                   "every-type.plist");

    EXPECT_EQ(map.at("name").asString(), "Kitty & <friends>");
    EXPECT_EQ(map.at("space").asString(), " ");
    // The type is checked as well, because a missing or null value could also read as an empty
    // text.
    EXPECT_EQ(map.at("empty").getType(), Value::Type::String);
    EXPECT_EQ(map.at("empty").asString(), "");
    EXPECT_EQ(map.at("count").getType(), Value::Type::Integer);
    EXPECT_EQ(map.at("count").asInt(), -42);
    // 4294967296 is 2^32, too large for a 32-bit int, so it is read as a double, which holds it
    // exactly.
    EXPECT_DOUBLE_EQ(map.at("big").asDouble(), 4294967296.0);
    EXPECT_EQ(map.at("rate").getType(), Value::Type::Double);
    EXPECT_DOUBLE_EQ(map.at("rate").asDouble(), 25.0);
    EXPECT_TRUE(map.at("yes").asBool());
    EXPECT_EQ(map.at("no").getType(), Value::Type::Boolean);
    EXPECT_FALSE(map.at("no").asBool());
    // A date is kept as the text it was written with.
    EXPECT_EQ(map.at("when").asString(), "2024-05-01T10:00:00Z");
    // AAEC decodes to 00 01 02 and /w== to ff, so the line break and spaces in the middle of the
    // data must be skipped. The length is given because the first byte is a NUL, which would
    // otherwise end the string at once.
    EXPECT_EQ(map.at("bytes").asString(), std::string("\x00\x01\x02\xff", 4));
    const ValueVector& list = map.at("list").asValueVector();
    // ASSERT rather than EXPECT, since the lines below index into the list.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_EQ(list[1].asValueMap().at("k").asString(), "v");
}

TEST(PlistReader, ReadsAStringDictionaryOfArrays)
{
    std::ostringstream body;
    body << "<dict><key>Play</key><array>";
    for (int language = 0; language < 55; ++language)
        body << "<string>Play " << language << "</string>";
    body << "</array></dict>";
    const ValueMap map = PlistReader::readValueMap(plist(body.str()), "MultiLanguage.plist");
    const ValueVector& strings = map.at("Play").asValueVector();
    ASSERT_EQ(strings.size(), 55u);
    // The last of 55 entries, numbered from 0, shows that the array keeps its order and its full
    // length.
    EXPECT_EQ(strings[54].asString(), "Play 54");
}

TEST(PlistReader, MalformedInputGivesAnEmptyResultAndOneLogLine)
{
    std::string deep;
    // The 300 arrays are opened and closed correctly, so depth alone is the reason to refuse them.
    for (int i = 0; i < 300; ++i)
        deep += "<array>";
    for (int i = 0; i < 300; ++i)
        deep += "</array>";
    // Each entry breaks one rule. Some are not well-formed XML, others are sound XML that is no
    // valid property list, and the array root is a valid list of the wrong kind for readValueMap.
    const struct
    {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty text", ""},
        {"not XML", "this is not a property list"},
        {"unclosed element", plist("<dict><key>a</key><string>b</dict>")},
        {"key without value", plist("<dict><key>a</key></dict>")},
        {"value without key", plist("<dict><string>b</string></dict>")},
        {"unknown element", plist("<dict><key>a</key><colour>red</colour></dict>")},
        {"bad integer", plist("<dict><key>a</key><integer>12x</integer></dict>")},
        {"empty integer", plist("<dict><key>a</key><integer/></dict>")},
        {"bad real", plist("<dict><key>a</key><real>fast</real></dict>")},
        {"bad base64", plist("<dict><key>a</key><data>A*B</data></dict>")},
        {"empty plist", "<plist version=\"1.0\"></plist>"},
        {"array root", plist("<array><string>a</string></array>")},
        {"nesting too deep", plist("<dict><key>a</key>" + deep + "</dict>")},
    };
    for (const auto& c : cases)
    {
        // A new capture for each case, so lines logged by an earlier one are not counted.
        LogCapture log;
        EXPECT_TRUE(PlistReader::readValueMap(c.text, "bad.plist").empty()) << c.what;
        // Must stop here when nothing was logged, because the next line reads the first entry.
        ASSERT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_NE(log.lines()[0].text.find("bad.plist"), std::string::npos) << c.what;
    }
}

TEST(PlistReader, ReadsAnArrayRoot)
{
    const ValueVector list = PlistReader::readValueVector(plist("<array><real>0.5</real><true/></array>"), "a");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FLOAT_EQ(list[0].asFloat(), 0.5f);
    LogCapture log;
    // The mirror of the array root case above: a dictionary is refused where an array is wanted.
    EXPECT_TRUE(PlistReader::readValueVector(plist("<dict/>"), "a").empty());
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(PlistWriter, WrittenMapsReadBackTheSame)
{
    ValueMap inner;
    inner["frame"] = Value("{{0,0},{64,32}}");
    ValueMap map;
    map["ints"] = Value(ValueVector{Value(1), Value(-7)});
    // These two are compared with exact equality below, so the writer has to emit enough digits:
    // 0.333333 would read back as a different double than 1.0 / 3.0.
    map["float"] = Value(0.1f);
    map["double"] = Value(1.0 / 3.0);
    map["flag"] = Value(true);
    // Holds characters that are markup in XML and must be escaped to come back unchanged.
    map["text"] = Value("a <b> & \"c\"");
    map["frames"] = Value(ValueMap{{"a.png", Value(inner)}});

    const testsupport::TempFolder folder;
    ASSERT_TRUE(PlistWriter::writeValueMap(map, folder.file("out.plist")));
    std::ifstream in(folder.file("out.plist"));
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, PlistWriter::toText(map));

    const ValueMap back = PlistReader::readValueMap(text, "out.plist");
    EXPECT_EQ(back.at("ints").asValueVector().at(1).asInt(), -7);
    EXPECT_EQ(back.at("float").asFloat(), 0.1f);
    EXPECT_EQ(back.at("double").asDouble(), 1.0 / 3.0);
    EXPECT_TRUE(back.at("flag").asBool());
    EXPECT_EQ(back.at("text").asString(), "a <b> & \"c\"");
    EXPECT_EQ(back.at("frames").asValueMap().at("a.png").asValueMap().at("frame").asString(), "{{0,0},{64,32}}");
}

TEST(PlistWriter, AnUnwritablePathIsLogged)
{
    LogCapture log;
    // The parent folder does not exist, so even an empty map cannot be written.
    EXPECT_FALSE(PlistWriter::writeValueMap({}, "/nonexistent-folder/out.plist"));
    EXPECT_EQ(log.lines().size(), 1u);
}
