/*
 * Tests the built tovili program from outside: each test starts it through the shell in a fresh
 * temporary folder and judges it by exit status, output and the files it leaves. Most write a
 * script of verbs for it to play, and read back the trace (one JSON object a line) and the state
 * dumps. With clock and seed fixed, frame numbers and settings can be checked exactly. The
 * statuses told apart are 0 for a run that went through, 1 for one that could not go on, and 2 for
 * a command line or script it does not accept.
 */
#include "DataFolderLock.h"
#include "HeadlessRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

using nlohmann::json;
using testsupport::TempFolder;

namespace {

// What one run left behind; a status of -1 means that no exit code was had.
struct Outcome
{
    int status = -1;
    std::string out;
    std::string err;
};

// Wraps an argument in single quotes for the shell. A quote inside closes the string, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& arg)
{
    std::string out = "'";
    for (char c : arg)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

/// Runs tovili in `folder` with the arguments; its output lands in files there.
Outcome tovili(const TempFolder& folder, const std::vector<std::string>& args)
{
    // The program starts inside the folder, so relative names in scripts and arguments mean files
    // there. Input comes from /dev/null, so a run can't wait on the terminal.
    std::string command = "cd " + quoted(folder.path()) + " && " + quoted(TOVILI_BINARY_DIR "/desktop/tovili");
    for (const std::string& arg : args)
        command += " " + quoted(arg);
    command += " >run.out 2>run.err </dev/null";
    // The call returns a wait status with the exit code packed inside, so it must be unpacked
    // before it is compared with 0, 1 or 2.
    const int raw = std::system(command.c_str());
    Outcome run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = testsupport::readWholeFile(folder.file("run.out"));
    run.err = testsupport::readWholeFile(folder.file("run.err"));
    return run;
}

/// Runs a script headless with a fixed clock and seed and the trace on standard output.
Outcome script(const TempFolder& folder, const std::string& text, std::vector<std::string> extra = {})
{
    folder.write("script.txt", text);
    // No trace file is named, so the trace comes on standard output, where the tests read it from
    // `out`.
    std::vector<std::string> args = {"--headless", "--script", "script.txt", "--clock",          "2026-03-02T10:00",
                                     "--seed",     "7",        "--data",     folder.file("data")};
    args.insert(args.end(), extra.begin(), extra.end());
    return tovili(folder, args);
}

// Each line must be JSON on its own: anything else printed among them makes the parse throw and
// the test fail.
std::vector<json> traceLines(const std::string& out)
{
    std::vector<json> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(json::parse(line));
    return lines;
}

// Keeps the trace's order, so index 0 is the first event of that kind. Lines must have a "kind",
// as looking up a missing key in a const object is not allowed.
std::vector<json> ofKind(const std::vector<json>& lines, const std::string& kind)
{
    std::vector<json> found;
    for (const json& line : lines)
    {
        if (line["kind"] == kind)
            found.push_back(line);
    }
    return found;
}

// Goes on after a missing field, so one run reports all that are lacking.
void expectFields(const json& object, const std::vector<std::string>& fields, const std::string& what)
{
    for (const std::string& field : fields)
        EXPECT_TRUE(object.contains(field)) << what << " lacks \"" << field << "\": " << object.dump();
}

} // namespace

TEST(HeadlessDriver, AScriptWithEveryVerbRunsAndTracesAndDumpsTheDocumentedFields)
{
    TempFolder folder;
    const Outcome run = script(folder, "# every verb once\n"
                                       "set Volume float 0.1\n"
                                       "set Name string two words\n"
                                       "wait 0.5\n"
                                       "frames 2\n"
                                       "tap 100 200   # a comment after a blank\n"
                                       "down 10 20 1\n"
                                       "move 15 25 1\n"
                                       "up 15 25 1\n"
                                       "drag 0 0 60 60 0.05\n"
                                       "key back\n"
                                       "key 4\n"
                                       "notice TalkingEventStartTalking\n"
                                       "set Seen bool true\n"
                                       "set Count int -3\n"
                                       "set Exact double 0.25\n"
                                       "background\n"
                                       "foreground\n"
                                       "clock 2026-03-03T08:30\n"
                                       "dump state.json\n"
                                       "shot frame.png\n"
                                       "quit\n"
                                       "wait 100\n");
    // Stops here on a failed run, as nothing after it would have a trace or files to read.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const std::vector<json> lines = traceLines(run.out);
    ASSERT_FALSE(lines.empty());
    for (const json& line : lines)
        expectFields(line, {"kind", "f", "t"}, "trace line");
    const std::vector<json> scenes = ofKind(lines, "scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["op"], "run");
    EXPECT_EQ(scenes[0]["f"], 1);
    expectFields(scenes[0], {"scene", "depth"}, "scene event");
    // The tap gives 2 events, the separate down, move and up give 3, and the drag 5: a down, one
    // move for each of its 3 frames (0.05 seconds at 60 a second), and an up.
    EXPECT_EQ(ofKind(lines, "touch").size(), 2u + 3u + 5u);
    expectFields(ofKind(lines, "touch")[0], {"phase", "id", "x", "y"}, "touch event");
    // One key was given by name and one by number; the named one must be traced as its code.
    ASSERT_EQ(ofKind(lines, "key").size(), 2u);
    EXPECT_EQ(ofKind(lines, "key")[0]["code"], 6);
    expectFields(ofKind(lines, "setting")[0], {"key", "type", "value"}, "setting event");
    EXPECT_FALSE(ofKind(lines, "flush").empty());
    expectFields(ofKind(lines, "log")[0], {"tag", "text"}, "log event");
    // Nothing ran after quit: the last frame is the one of the drag's end (30 + 2 + 1 + 3 frames).
    EXPECT_EQ(lines.back()["f"], 36);

    const json state = json::parse(testsupport::readWholeFile(folder.file("state.json")));
    expectFields(state, {"t", "scene", "stack", "searchPaths", "settings", "globals", "tree"}, "dump");
    // 36 frames at 60 a second are 0.6 seconds; verbs such as key, set and notice take no time.
    EXPECT_NEAR(state["t"].get<double>(), 0.6, 1e-6);
    EXPECT_EQ(state["stack"].size(), 1u);
    // Compared with the double 0.1: a float merely widened would read about 0.10000000149 and
    // fail.
    EXPECT_EQ(state["settings"]["Volume"], 0.1);
    // A string value runs to the end of its line, blanks included.
    EXPECT_EQ(state["settings"]["Name"], "two words");
    EXPECT_EQ(state["settings"]["Seen"], true);
    EXPECT_EQ(state["settings"]["Count"], -3);
    EXPECT_EQ(state["settings"]["Exact"], 0.25);
    expectFields(state["tree"],
                 {"class", "tag", "z", "x", "y", "scaleX", "scaleY", "rotation", "visible", "opacity", "running", "box",
                  "anchor", "children"},
                 "tree node");
    EXPECT_EQ(state["tree"]["box"], json::array({0.0, 0.0, 768.0, 1024.0}));

    // A PNG of the window's size: the signature, then the header's big-endian width and height.
    const std::string png = testsupport::readWholeFile(folder.file("frame.png"));
    // The header fields read below end at byte 24; a shorter file would make them meaningless.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // The size starts at byte 16, after the 8 of the signature and 8 of the chunk's length and
    // name. 0x0300 is 768 and 0x0400 is 1024. The length 8 is passed because the text holds zero
    // bytes, at the first of which a plain literal would end.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x03\x00\0\0\x04\x00", 8));
}

TEST(HeadlessDriver, WithoutAScriptRunsTheLaunchAndTenSeconds)
{
    TempFolder folder;
    const Outcome run = tovili(folder, {"--headless", "--trace", "trace.jsonl", "--seed", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    // With the trace sent to a file, standard output must stay empty.
    EXPECT_EQ(run.out, "");
    const std::vector<json> lines = traceLines(testsupport::readWholeFile(folder.file("trace.jsonl")));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(ofKind(lines, "scene").size(), 1u);
}

TEST(HeadlessDriver, SetLinesBeforeTheFirstFramesAreWrittenBeforeTheLaunch)
{
    TempFolder folder;
    // A second launch within ten minutes of the last one (the clock is 10:00): the launch takes 3 off each meter.
    const Outcome run = script(folder, "key 4\n"
                                       "set isAppLaunchOnce bool true\n"
                                       "set LastDate int 2\n"
                                       "set LastHour int 10\n"
                                       "set LastMinute int 0\n"
                                       "set View112 float 80\n"
                                       "wait 0.1\n"
                                       "set Late int 2\n"
                                       "dump state.json\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const json state = json::parse(testsupport::readWholeFile(folder.file("state.json")));
    // 80 less 3 is 77, which shows that the launch itself saw the values set: written after it,
    // View112 would still read 80.
    EXPECT_EQ(state["settings"]["View112"], 77.0);
    // -1 is no frame of the trace, so an event that never came fails the checks below.
    int keyFrame = -1;
    int lateFrame = -1;
    for (const json& line : traceLines(run.out))
    {
        if (line["kind"] == "key")
            keyFrame = line["f"];
        if (line["kind"] == "setting" && line["key"] == "Late")
            lateFrame = line["f"];
    }
    // The key comes before any wait, so it is traced at frame 0; "Late" comes after 0.1 seconds,
    // which is 6 frames.
    EXPECT_EQ(keyFrame, 0);
    EXPECT_EQ(lateFrame, 6);
}

TEST(HeadlessDriver, MissingHostMethodsFailTheirLookupByName)
{
    TempFolder folder;
    const Outcome run = script(folder, "wait 0.1\n", {"--host-missing", "call_multilang,showMore"});
    ASSERT_EQ(run.status, 0) << run.err;
    // One entry a method; if it is looked up more than once, the last answer stands.
    std::map<std::string, bool> found;
    for (const json& line : ofKind(traceLines(run.out), "host"))
        found[line["method"]] = line["found"];
    // Presence is checked first, since reading an absent name from the map would insert false, and
    // the next check would pass for a method that was never looked up.
    ASSERT_TRUE(found.count("call_multilang")) << run.out;
    EXPECT_FALSE(found["call_multilang"]);
    // The counterpart: a method not listed as missing must still be found.
    ASSERT_TRUE(found.count("stopListnening")) << run.out;
    EXPECT_TRUE(found["stopListnening"]);
}

TEST(HeadlessDriver, ABadScriptLineExitsWithTwoAndItsLineNumberBeforeAnythingRuns)
{
    // Covers missing and extra arguments, wrong types, a date that does not exist, and numbers out
    // of range: 2147483648 is one past the largest 32-bit int, 1e39 is beyond a float (about
    // 3.4e38), and 1e9 seconds would be 6e10 frames.
    const std::vector<std::string> badLines = {
        "wait",
        "wait -1",
        "wait soon",
        "frames 1.5",
        "tap 1",
        "tap 1 2 3",
        "down 1 2 -1",
        "drag 0 0 1 1",
        "key sideways",
        "set k int 1.5",
        "set k color 1",
        "set k bool maybe",
        "set k",
        "clock 2026-02-30T10:00",
        "clock tomorrow",
        "dump",
        "shot",
        "jump 1 2",
        "quit now",
        "notice",
        "background 1",
        "frames 99999999999",
        "wait 1e9",
        "frames 2147483648",
        "drag 0 0 1 1 1e9",
        "tap 1e39 100",
        "down 10 -1e39",
        "move 1 2e38000",
        "drag 0 0 3.5e38 1 1",
        "set k float 1e39",
        "set k float -3.5e38",
        "open NoSuchScreen",
        "open",
        "open CareView now",
    };
    for (const std::string& bad : badLines)
    {
        TempFolder folder;
        // The bad line is the fourth, after a good one, a comment and a blank, so the number
        // reported must count those too.
        const Outcome run = script(folder, "wait 1\n# a comment\n\n" + bad + "\nwait 1\n");
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_NE(run.err.find("script.txt:4:"), std::string::npos) << bad << " gave: " << run.err;
        // The good first line must leave no trace either: the whole script is checked before the
        // first frame.
        EXPECT_EQ(run.out, "") << bad;
    }
}

TEST(HeadlessDriver, ABadCommandLineExitsWithTwo)
{
    // Among them are a seed below zero and one of 2 to the 32nd, just past 32 bits, a clock
    // without its T, an option without its value, and --draw without --headless.
    const std::vector<std::vector<std::string>> badArgs = {
        {"--headless", "--bogus"},
        {"--headless", "--seed", "-1"},
        {"--headless", "--seed", "4294967296"},
        {"--headless", "--clock", "2026-03-02 10:00"},
        {"--headless", "--trace"},
        {"--draw"},
        {"--headless", "--script", "no-such-script.txt"},
        {"--headless", "--assets", "no-such-folder"},
    };
    for (const std::vector<std::string>& args : badArgs)
    {
        // A new folder for each case, so the files and folders named are sure not to exist there.
        TempFolder folder;
        const Outcome run = tovili(folder, args);
        EXPECT_EQ(run.status, 2) << args.back();
        EXPECT_NE(run.err, "") << args.back();
    }
}

// Another process (this test) holds the folder, as a window already playing on it would.
TEST(HeadlessDriver, ASecondRunOnALockedDataFolderSaysSoAndExitsWithOne)
{
    const TempFolder folder;
    const std::string data = folder.file("data");
    std::filesystem::create_directories(data);
    {
        // The lock lasts to the end of this block; the run started meanwhile gets the same folder
        // as its data folder.
        const desktop::DataFolderLock first(data);
        ASSERT_TRUE(first.isHeld());
        const Outcome second = script(folder, "set kept int 1\nwait 1\n");
        EXPECT_EQ(second.status, 1);
        EXPECT_NE(second.err.find("in use by another tovili"), std::string::npos) << second.err;
        // The script sets a value before its first frame, so a settings file here would mean the
        // folder was written to before the lock was tried.
        EXPECT_FALSE(std::filesystem::exists(data + "/UserDefault.xml")) << "the second run wrote settings";

        // A run on its own fresh folder is not held up by the lock.
        folder.write("plain.txt", "wait 1\n");
        EXPECT_EQ(tovili(folder, {"--headless", "--script", "plain.txt", "--trace", "plain.trace"}).status, 0);
    }
    // The lock went with the block, so the same script on the same folder now runs and writes its
    // settings.
    const Outcome later = script(folder, "set kept int 1\nwait 1\n");
    EXPECT_EQ(later.status, 0) << later.err;
    EXPECT_TRUE(std::filesystem::exists(data + "/UserDefault.xml"));
}

TEST(HeadlessDriver, AFileThatCannotBeWrittenExitsWithOne)
{
    TempFolder folder;
    // The script itself is well formed and the folder is only missed when the dump is reached,
    // hence status 1 and not 2.
    const Outcome run = script(folder, "wait 0.1\ndump no-such-folder/state.json\nwait 1\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no-such-folder/state.json"), std::string::npos) << run.err;
}

TEST(HeadlessDriver, TheLaunchTracesItsSettingsTheLanguageCallAndTheFirstScene)
{
    TempFolder folder;
    const Outcome run = script(folder, "frames 2\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<json> lines = traceLines(run.out);
    // Only presence is checked below; order and repeats are left open.
    std::vector<std::string> keys;
    for (const json& line : ofKind(lines, "setting"))
        keys.push_back(line["key"]);
    for (const char* key :
         {"SpineIndex", "SpineResetData", "AdScaleRatio", "Ad_Gravity_Bottom", "SoundCheck", "isAppLaunchOnce",
          "LastDate", "View112", "LastPercentage117", "DressupDress", "isSmallAdLoaded"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
    bool languageCall = false;
    // One matching call among all the host calls is enough, with exactly the one argument "13".
    for (const json& line : ofKind(lines, "host"))
        languageCall |= line["method"] == "call_multilang" && line["args"] == json::array({"13"});
    EXPECT_TRUE(languageCall);
    const std::vector<json> scenes = ofKind(lines, "scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["op"], "run");
    EXPECT_EQ(scenes[0]["depth"], 1);
}

TEST(HeadlessDriver, OpenPushesTheScenesThatNoOtherSceneOpens)
{
    // The order matters: it is the order of opening, and the pushes in the trace are compared with
    // it at the end.
    const std::vector<std::string> classes = {"ToiletView", "Rymes_level_Screen", "Rymes_level_screen_new",
                                              "Goal_with_kitty", "Palce_the_kitty"};
    std::string text = "wait 0.5\n";
    for (const std::string& name : classes)
        text += "open " + name + "\nwait 0.5\ndump " + name + ".json\n";
    TempFolder folder;
    const Outcome run = script(folder, text);
    ASSERT_EQ(run.status, 0) << run.err;
    // The launch's own scene is the 1; each open adds one, so the dumps must show 2, 3, 4, 5 and
    // 6.
    std::size_t depth = 1;
    for (const std::string& name : classes)
    {
        // Parsed without exceptions, so a missing or broken dump fails the check below, with the
        // scene's name, instead of throwing.
        const json state = json::parse(testsupport::readWholeFile(folder.file(name + ".json")), nullptr, false);
        ASSERT_TRUE(state.is_object()) << name;
        EXPECT_EQ(state["scene"], name);
        EXPECT_EQ(state["stack"].size(), ++depth) << name << " is pushed over the one before";
    }
    std::vector<std::string> pushed;
    for (const json& scene : ofKind(traceLines(run.out), "scene"))
        if (scene["op"] == "push")
            pushed.push_back(scene["scene"]);
    // Exactly these pushes: a scene that pushed another by itself would show here.
    EXPECT_EQ(pushed, classes);
}

TEST(HeadlessDriver, ARelativeAssetFolderShowsTheGame)
{
    TempFolder folder;
    // Relative to the temporary folder, since the program is started from there and not from where
    // the tests run.
    const std::string relative =
        std::filesystem::relative(std::string(TOVILI_BINARY_DIR) + "/assets", folder.path()).string();
    const Outcome run = script(folder, "wait 2\ndump state.json\n", {"--assets", relative, "--data", "data"});
    ASSERT_EQ(run.status, 0) << run.err;
    // A path resolved wrongly shows as files not found, so no log line may say "no file".
    for (const json& log : ofKind(traceLines(run.out), "log"))
        EXPECT_EQ(log["text"].get<std::string>().find("no file"), std::string::npos) << log.dump();
    const json state = json::parse(testsupport::readWholeFile(folder.file("state.json")));
    ASSERT_FALSE(state["searchPaths"].empty());
    // The dump must show the folder in full, with a closing slash, although it was given as a
    // relative path.
    EXPECT_EQ(state["searchPaths"][0],
              std::filesystem::weakly_canonical(std::string(TOVILI_BINARY_DIR) + "/assets").string() + "/");
    EXPECT_TRUE(std::filesystem::exists(folder.file("data/UserDefault.xml"))) << "the data folder as given, there";
}
