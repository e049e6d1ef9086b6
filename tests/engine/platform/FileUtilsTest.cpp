/*
 * Checks how the file resolver turns names into full paths and reads their contents. The tests
 * create real files in two temporary folders, hand those folders to the shared resolver as search
 * paths, then compare resolved paths, file contents and logged lines. The resolver is one instance
 * for the whole process and remembers lookups and reported names, so it is reset around each test.
 * The later tests cover what is not an ordinary file, property lists, and relative folders once
 * the working folder has changed.
 */
#include "platform/FileUtils.h"

#include "LogCapture.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

using namespace engine;
using testsupport::LogCapture;
using testsupport::TempFolder;

namespace {

// The resolver is reset on both sides of a test, so search paths, the writable path and names
// already reported do not leak into the next one. The two folders start out unregistered: a test
// has to pass them to setSearchPaths before plain names resolve.
class FileUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override { FileUtils::reset(); }
    void TearDown() override { FileUtils::reset(); }

    // Bound while the fixture is constructed, before SetUp calls reset(), so the tests depend on
    // reset() clearing the same object rather than replacing it.
    FileUtils& files = FileUtils::getInstance();
    TempFolder first;
    TempFolder second;
};

} // namespace

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder)
{
    // The same name has different contents in the two folders, so the contents alone tell which
    // folder won.
    first.write("both.png", "first");
    second.write("both.png", "second");
    second.write("sub/only-second.png", "second");
    files.setSearchPaths({first.path(), second.path()});

    EXPECT_EQ(files.fullPathForFilename("both.png"), first.file("both.png"));
    EXPECT_EQ(files.fullPathForFilename("sub/only-second.png"), second.file("sub/only-second.png"));
    EXPECT_EQ(files.fullPathForFilename("neither.png"), "");

    // With true the folder goes to the front of the order. The name was already resolved to the
    // first folder above, so a lookup remembered from then must not answer here.
    files.addSearchPath(second.path(), true);
    EXPECT_EQ(files.getStringFromFile("both.png"), "second");
}

TEST_F(FileUtilsTest, SearchPathsWithoutTrailingSeparatorAreJoinedWithOne)
{
    first.write("a.png", "a");
    // TempFolder's path ends with a separator; removing it gives the form a caller might pass, and
    // the stored search path is expected to have it back.
    std::string path = first.path();
    path.pop_back();
    files.setSearchPaths({path});
    EXPECT_EQ(files.getSearchPaths().front(), first.path());
    EXPECT_EQ(files.fullPathForFilename("a.png"), first.file("a.png"));
}

TEST_F(FileUtilsTest, ReplacingTheSearchPathsForgetsCachedLookups)
{
    first.write("a.png", "first");
    second.write("a.png", "second");
    files.setSearchPaths({first.path()});
    // This lookup makes the resolver remember an answer from the first folder; without it the
    // check below would not exercise a stale entry.
    ASSERT_EQ(files.fullPathForFilename("a.png"), first.file("a.png"));

    files.setSearchPaths({second.path()});
    EXPECT_EQ(files.fullPathForFilename("a.png"), second.file("a.png"));
    // A folder inside the second one that the test does not create, so a name found a moment ago
    // must now resolve to nothing.
    files.setSearchPaths({second.path() + "QEV"});
    EXPECT_EQ(files.fullPathForFilename("a.png"), "");
}

TEST_F(FileUtilsTest, AbsolutePathsPassThrough)
{
    const std::string present = first.write("a.txt", "x");
    files.setSearchPaths({second.path()});
    EXPECT_EQ(files.fullPathForFilename(present), present);
    EXPECT_TRUE(files.isFileExist(present));
    // A missing absolute path comes back unchanged, while a missing relative name gives an empty
    // string. A non-empty result therefore does not prove that a file exists; isFileExist does.
    EXPECT_EQ(files.fullPathForFilename(first.file("missing.txt")), first.file("missing.txt"));
    EXPECT_FALSE(files.isFileExist(first.file("missing.txt")));
}

TEST_F(FileUtilsTest, AFolderIsNotAFile)
{
    // The folder has a file-like name, so a check that merely asked whether the path exists would
    // accept it, both through the search path and by full path.
    std::filesystem::create_directory(first.file("dir.png"));
    files.setSearchPaths({first.path()});
    EXPECT_FALSE(files.isFileExist("dir.png"));
    EXPECT_FALSE(files.isFileExist(first.file("dir.png")));
    LogCapture log;
    EXPECT_EQ(files.getStringFromFile(first.file("dir.png")), "");
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(FileUtilsTest, AMissingNameIsLoggedOncePerName)
{
    files.setSearchPaths({first.path()});
    LogCapture log;
    // The existence check comes first on purpose: it must neither log nor mark the name as
    // reported, or the single line expected after the failed reads would be missing.
    EXPECT_FALSE(files.isFileExist("gone.png"));
    EXPECT_EQ(log.lines().size(), 0u) << "an existence check is not a failure";

    EXPECT_EQ(files.fullPathForFilename("gone.png"), "");
    EXPECT_EQ(files.getStringFromFile("gone.png"), "");
    EXPECT_TRUE(files.getDataFromFile("gone.png").empty());
    EXPECT_TRUE(files.getValueMapFromFile("gone.png").empty());
    // Four failing calls of different kinds share one record of reported names, so together they
    // leave one line.
    EXPECT_EQ(log.count("gone.png"), 1);

    files.getStringFromFile("other.png");
    EXPECT_EQ(log.count("other.png"), 1);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(FileUtilsTest, ReadsWholeFilesAsTextAndBytes)
{
    // The length is passed because the text holds a zero byte at index 3; built from the bare
    // literal, the string would stop after "PNG". The 11 bytes are 3 letters, 3 raw bytes and 5
    // for " tail".
    const std::string bytes("PNG\0\x01\xff tail", 11);
    first.write("blob.bin", bytes);
    files.setSearchPaths({first.path()});
    EXPECT_EQ(files.getStringFromFile("blob.bin"), bytes);
    const engine::Bytes data = files.getDataFromFile("blob.bin");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);

    // Larger than any single read a pipe would give.
    std::string large(3 * 1024 * 1024 + 7, 'x');
    // Marks at steps of 4093 do not line up with power-of-two blocks, and their values vary (0,
    // 77, 154, ...), so a chunk that is lost, repeated or misplaced changes the comparison.
    for (std::size_t i = 0; i < large.size(); i += 4093)
        large[i] = static_cast<char>(i % 251);
    first.write("large.bin", large);
    const engine::Bytes largeData = files.getDataFromFile("large.bin");
    EXPECT_EQ(std::string(largeData.begin(), largeData.end()), large);
    EXPECT_EQ(files.getStringFromFile("large.bin"), large);

    // An empty file and a failed read both return an empty string; the log is what tells them
    // apart.
    first.write("empty.txt", "");
    LogCapture log;
    EXPECT_EQ(files.getStringFromFile("empty.txt"), "");
    EXPECT_TRUE(log.lines().empty()) << "an empty file is not an error";
}

TEST_F(FileUtilsTest, AFifoGivenByFullPathIsRefusedWithoutWaitingForAWriter)
{
    // Opening a FIFO for reading normally blocks until something opens it for writing. Nothing
    // here does, so a reader that opened it the ordinary way would hang the test instead of
    // failing it.
    const std::string fifo = first.path() + "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    LogCapture log;
    EXPECT_TRUE(files.getDataFromFile(fifo).empty());
    EXPECT_EQ(files.getStringFromFile(fifo), "");
    EXPECT_EQ(log.lines().size(), 1u) << "one line for the name";
}

TEST_F(FileUtilsTest, ReadsPropertyListsThroughTheResolver)
{
    first.write("strings.plist", R"(<?xml version="1.0"?><plist version="1.0"><dict>
        <key>Play</key><array><string>Play</string><string>Jouer</string></array></dict></plist>)");
    first.write("list.plist", "<plist><array><integer>3</integer></array></plist>");
    files.setSearchPaths({first.path()});

    const ValueMap strings = files.getValueMapFromFile("strings.plist");
    ASSERT_EQ(strings.count("Play"), 1u);
    // Index 1 is the second string of the array, which shows that nested arrays keep their order.
    EXPECT_EQ(strings.at("Play").asValueVector().at(1).asString(), "Jouer");
    const ValueVector list = files.getValueVectorFromFile("list.plist");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].asInt(), 3);
}

TEST_F(FileUtilsTest, WritablePathAlwaysEndsWithASeparator)
{
    // back() needs a non-empty string, so this also relies on there being a default writable path
    // right after a reset.
    EXPECT_EQ(files.getWritablePath().back(), '/');
    files.setWritablePath("/tmp/tovili-data");
    EXPECT_EQ(files.getWritablePath(), "/tmp/tovili-data/");
    files.setWritablePath("/tmp/tovili-data/");
    EXPECT_EQ(files.getWritablePath(), "/tmp/tovili-data/");
}

TEST_F(FileUtilsTest, AFileFoundThroughARelativeSearchPathIsFoundAgainByTheFullPathGiven)
{
    first.write("assets/main-screen.png", "picture");
    // Writing a file here is what creates the data folder.
    first.write("data/.keep", "");
    const std::filesystem::path before = std::filesystem::current_path();
    // The relative names below are given while the working folder is the first temporary folder,
    // and it is moved back before the checks. They must therefore become full paths when they are
    // set, not when they are used.
    std::filesystem::current_path(first.path());
    files.setSearchPaths({"assets"});
    files.setWritablePath("data");
    const std::string found = files.fullPathForFilename("main-screen.png");
    const std::string writable = files.getWritablePath();
    const std::string again = files.fullPathForFilename(found);
    const std::string text = files.getStringFromFile(found);
    std::filesystem::current_path(before);

    EXPECT_EQ(found, first.file("assets/main-screen.png"));
    EXPECT_EQ(again, found);
    EXPECT_EQ(text, "picture");
    // The stored form is already absolute and ends with a separator, although "assets" was given.
    EXPECT_EQ(files.getSearchPaths(), std::vector<std::string>{first.file("assets/")});
    EXPECT_EQ(writable, first.file("data/"));
    EXPECT_EQ(files.getStringFromFile(found), "picture") << "still there once the working folder moved";
}
