// The generator as a program: deterministic output, a folder it may clear, errors it reports.

#include "tools/assets/AssetTestFiles.h"

#include "AssetGenerator.h"
#include "Manifest.h"

#include <gtest/gtest.h>

#include <set>

using namespace assettest;

namespace {

// The names directly inside the folder; the set makes the result independent of the order the file
// system lists them in.
std::set<std::string> listing(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// One picture and one sound, enough to drive a full run without generating the whole set.
const char* kTinyManifest = R"({"images": [{"name": "a.png", "size": [8, 8], "kind": "shape"}],
                                 "sounds": [{"name": "b.mp3", "seconds": 0.1}]})";

} // namespace

TEST(AssetGenerator, TwoRunsWriteTheSameBytes)
{
    assetgen::Manifest manifest;
    ASSERT_TRUE(manifest.load(TOVILI_ASSET_MANIFEST_DIR)) << manifest.error();
    TempFolder first, second;
    std::string output;
    ASSERT_EQ(runGenerator(TOVILI_ASSET_MANIFEST_DIR, first.path(), output), 0) << output;
    ASSERT_EQ(runGenerator(TOVILI_ASSET_MANIFEST_DIR, second.path(), output), 0) << output;

    const std::set<std::string> files = listing(first.path());
    EXPECT_EQ(files, listing(second.path()));
    // Two runs that both wrote too little would still match each other, so the count is also held
    // against the manifest.
    EXPECT_EQ(files.size(), manifest.outputFiles().size() + 1); // and the marker
    // Compared as a plain truth value, so a difference prints the file's name and not its binary
    // content.
    for (const std::string& name : files)
        EXPECT_TRUE(readBytes(first.path() / name) == readBytes(second.path() / name)) << name;
}

TEST(AssetGenerator, ReplacesWhatItWroteBefore)
{
    TempFolder manifest, out;
    writeText(manifest.path() / "tiny.json", kTinyManifest);
    std::string output;
    ASSERT_EQ(runGenerator(manifest.path(), out.path(), output), 0) << output;
    // Added after the first run, so the folder already holds the generator's marker when the
    // second run finds a file that is not in the manifest.
    writeText(out.path() / "stale.png", "left from an older manifest");

    ASSERT_EQ(runGenerator(manifest.path(), out.path(), output), 0) << output;
    EXPECT_EQ(listing(out.path()), (std::set<std::string>{assetgen::AssetGenerator::kMarker, "a.png", "b.mp3"}));
}

TEST(AssetGenerator, RefusesToClearAFolderItDidNotWrite)
{
    TempFolder manifest, out;
    writeText(manifest.path() / "tiny.json", kTinyManifest);
    writeText(out.path() / "keep.txt", "someone's file");
    std::string output;
    EXPECT_EQ(runGenerator(manifest.path(), out.path(), output), 1);
    EXPECT_NE(output.find("refusing"), std::string::npos) << output;
    // The refusal must come before any change: the file is still there and neither an output nor a
    // marker has been added.
    EXPECT_EQ(listing(out.path()), std::set<std::string>{"keep.txt"});
}

TEST(AssetGenerator, ReportsABadManifestWithItsFileAndFails)
{
    TempFolder manifest, out;
    writeText(manifest.path() / "broken.json",
              R"({"images": [{"name": "a.png", "size": [8, 8], "colour": "#FFFFFF"}]})");
    std::string output;
    EXPECT_EQ(runGenerator(manifest.path(), out.path(), output), 1);
    // The message has to lead to the mistake: the file, the entry's place in it and the offending
    // key.
    EXPECT_NE(output.find("broken.json: images[0]: unknown key \"colour\""), std::string::npos) << output;
}

TEST(AssetGenerator, RejectsABadCommandLine)
{
    // The manifest option has a value but there is no output folder. The error text is discarded
    // to keep it out of the test log.
    const std::string command = std::string("'") + TOVILI_ASSETGEN + "' --manifest only 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // Status 2 is for a wrong command line, apart from the 1 of a run that failed.
    EXPECT_EQ(WEXITSTATUS(status), 2);
}
