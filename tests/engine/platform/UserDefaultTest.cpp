/*
 * Tests the settings store against a real file in a temporary folder. A test sets values, flushes
 * them, and then relaunches, which drops the store and loads the file afresh, to see what
 * survived. Flushing hands the file to a writer in the background, so tests that look at the file
 * itself wait for the writer first. The later tests damage the file, block its folder, or fork
 * child processes that are killed in the middle of writing, and check that what remains is one
 * whole flush.
 */
#include "platform/UserDefault.h"

#include "platform/FileUtils.h"

#include "LogCapture.h"
#include "ReplacementCounter.h"
#include "TempFolder.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <thread>

#include <csignal>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
using testsupport::LogCapture;
using testsupport::ReplacementCounter;
using testsupport::TempFolder;
using testsupport::TraceCapture;

namespace {

/// Once the store's writer has written and is idle, no other thread of this process is inside the
/// allocator: a child made by fork then cannot inherit a lock held by a thread it does not have (the
/// sanitizer's allocator never recovers such a lock, and the child would hang).
void settleBeforeFork(UserDefault& store)
{
    // On a fresh store this is a real change, so the flush has something to write. Once the flag
    // is in the file, a later call changes nothing here.
    store.setBoolForKey("settled", true);
    store.flush();
    store.waitForWrites();
}

/// The child's exit status; a child still running after a minute is killed and reported as hung (-1).
int waitForChild(pid_t child)
{
    // 600 tries of 100 ms make up the minute.
    for (int tenths = 0; tenths < 600; ++tenths)
    {
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child is still running, so only a match means
        // that it ended. Death by a signal becomes 128 plus its number (137 for SIGKILL), which
        // keeps it apart from a clean exit with 0.
        if (::waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // SIGKILL cannot be caught, so the blocking wait above ends and leaves no zombie behind.
    return -1;
}

// Creating the fixture already opens a store on its own empty folder. The store is a process-wide
// instance, so a test that relaunches should carry on with the reference relaunch returns, not
// with the store member.
class UserDefaultTest : public ::testing::Test
{
protected:
    void TearDown() override { FileUtils::reset(); }

    // Runs before the store is first touched, so no test ever reads the settings of the real user.
    UserDefault& pointStoreAtFolder()
    {
        // The order matters: the resolver reset would drop the writable path, and the store has to
        // be dropped after the path is set so that the new one looks in the temporary folder.
        FileUtils::reset();
        FileUtils::getInstance().setWritablePath(folder.path());
        UserDefault::reset();
        return UserDefault::getInstance();
    }

    /// Reads the file again, as the next launch would.
    UserDefault& relaunch()
    {
        // Changes that were not flushed are lost here. Several tests flush and relaunch without
        // waiting in between, so they rely on the reset letting a pending write finish before the
        // file is read again.
        UserDefault::reset();
        return UserDefault::getInstance();
    }

    std::string settingsFile() const { return folder.file(UserDefault::kFileName); }

    // Reads the bytes untranslated. A file that is missing or cannot be opened gives an empty
    // string.
    std::string readFile(const std::string& path) const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Must be declared before the store: members are initialized in this order, and
    // pointStoreAtFolder uses the folder's path.
    TempFolder folder;
    UserDefault& store = pointStoreAtFolder();
};

std::uint32_t bitsOf(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The reverse of bitsOf; copying the bytes makes it possible to build NaNs with chosen payload
// bits.
float floatFromBits(std::uint32_t bits)
{
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::uint64_t bitsOf(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

TEST_F(UserDefaultTest, KeysNeverWrittenReadAsTheDefaults)
{
    EXPECT_FALSE(store.getBoolForKey("isMusic"));
    EXPECT_EQ(store.getIntegerForKey("LanguageID"), 0);
    EXPECT_EQ(store.getFloatForKey("Hunger"), 0.0f);
    EXPECT_EQ(store.getDoubleForKey("Time"), 0.0);
    EXPECT_EQ(store.getStringForKey("Name"), "");
    EXPECT_TRUE(store.getBoolForKey("isMusic", true));
    EXPECT_EQ(store.getIntegerForKey("LanguageID", 13), 13);
    EXPECT_EQ(store.getFloatForKey("Hunger", 60.0f), 60.0f);
    EXPECT_EQ(store.getDoubleForKey("Time", -1.0), -1.0);
    EXPECT_EQ(store.getStringForKey("Name", "kitty"), "kitty");
    // Reading with a default must not store that default, so the key is still absent after both
    // reads.
    EXPECT_FALSE(store.hasKey("isMusic"));
}

TEST_F(UserDefaultTest, EveryTypeRoundTripsThroughTheFile)
{
    store.setBoolForKey("bool", true);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus is applied.
    store.setIntegerForKey("int", -2147483647 - 1);
    store.setFloatForKey("float", -1.0f);
    store.setFloatForKey("sixty", 60.0f);
    store.setDoubleForKey("double", 0.1);
    store.setStringForKey("string", "Tovili : MainScreen");
    store.flush();

    const UserDefault& again = relaunch();
    EXPECT_TRUE(again.getBoolForKey("bool"));
    EXPECT_EQ(again.getIntegerForKey("int"), -2147483647 - 1);
    EXPECT_EQ(again.getFloatForKey("float"), -1.0f);
    EXPECT_EQ(again.getFloatForKey("sixty"), 60.0f);
    EXPECT_EQ(again.getDoubleForKey("double"), 0.1);
    EXPECT_EQ(again.getStringForKey("string"), "Tovili : MainScreen");
    EXPECT_EQ(again.getSettings().size(), 6u);
}

TEST_F(UserDefaultTest, TheFileIsTheSettingsDocumentByteForByte)
{
    // Older files must stay readable and newer ones readable by older builds: the format is fixed.
    store.setBoolForKey("b", true);
    store.setIntegerForKey("i", -3);
    store.setFloatForKey("f", 0.1f);
    // A NaN has no decimal form that keeps its bits, so the file holds them as "nan:" and 16 hex
    // digits.
    store.setDoubleForKey("d", std::numeric_limits<double>::quiet_NaN());
    // Two layers of escaping meet here. Control characters, the percent sign and non-ASCII bytes
    // become percent codes (a newline is %0A, "%" is %25), and then "<", "&" and the double quote
    // become XML entities, while ">" and the single quote stay as they are.
    store.setStringForKey("s\n", "a%b \xC3\xA9");
    store.setStringForKey("<&>\"'", "x&y");
    store.flush();
    store.waitForWrites();
    // Entries come out sorted by the bytes of their keys, not in the order they were set, so "<"
    // precedes the letters. The float is written as the short text 0.1, which still reads back to
    // the same float.
    EXPECT_EQ(readFile(settingsFile()), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                        "<settings>\n"
                                        "\t<entry key=\"&lt;&amp;>&quot;'\" type=\"string\" value=\"x&amp;y\" />\n"
                                        "\t<entry key=\"b\" type=\"bool\" value=\"true\" />\n"
                                        "\t<entry key=\"d\" type=\"double\" value=\"nan:7ff8000000000000\" />\n"
                                        "\t<entry key=\"f\" type=\"float\" value=\"0.1\" />\n"
                                        "\t<entry key=\"i\" type=\"int\" value=\"-3\" />\n"
                                        "\t<entry key=\"s%0A\" type=\"string\" value=\"a%25b %C3%A9\" />\n"
                                        "</settings>\n");
}

TEST_F(UserDefaultTest, UnflushedChangesAreLostAtRelaunch)
{
    store.setIntegerForKey("kept", 1);
    store.flush();
    store.setIntegerForKey("lost", 2);
    // The first relaunch already discards the unflushed key; the second shows that it did not
    // reach the file either.
    EXPECT_TRUE(relaunch().hasKey("kept"));
    EXPECT_FALSE(relaunch().hasKey("lost"));
}

TEST_F(UserDefaultTest, AwkwardKeysAndTextsRoundTrip)
{
    // Each text serves both as key and as value. The string with a zero byte needs its length of
    // 10, or it would end after "nul".
    const std::string awkward[] = {
        "",
        " ",
        "BaBaBlackSheep.mp4",
        "file name with spaces.mp4",
        "\"double\" and 'single' quotes",
        "<entry key=\"x\"/>",
        "&amp; &lt;",
        "100% %41 %",
        "na\xc3\xafve \xe2\x98\x83",
        "line\nbreak\ttab\rreturn",
        std::string("nul\0inside", 10),
        "\x7f\xff\xfe not UTF-8",
    };
    for (const std::string& text : awkward)
    {
        store.setStringForKey(text, text);
        // The prefix gives the flag a key of its own; without it the flag would overwrite the
        // string just stored.
        store.setBoolForKey("flag:" + text, true);
    }
    store.flush();

    const UserDefault& again = relaunch();
    for (const std::string& text : awkward)
    {
        EXPECT_EQ(again.getStringForKey(text), text) << text;
        EXPECT_TRUE(again.getBoolForKey("flag:" + text)) << text;
    }
    // 12 texts give 24 settings, so no two keys, the empty one included, were merged by the
    // escaping.
    EXPECT_EQ(again.getSettings().size(), 2 * std::size(awkward));
}

TEST_F(UserDefaultTest, FloatsAndDoublesKeepTheirExactBits)
{
    // Besides ordinary values, the list holds the smallest and largest subnormals, both
    // infinities, and quiet and signalling NaNs with payloads. Arithmetic on a signalling NaN
    // would turn it into a quiet one, so its bits have to pass through untouched.
    std::vector<std::uint32_t> floats = {
        bitsOf(-1.0f),  bitsOf(60.0f), bitsOf(0.1f), bitsOf(-0.0f),
        bitsOf(100.0f), 0x00000001u,   0x007fffffu,  bitsOf(std::numeric_limits<float>::max()),
        0x7f800000u,    0xff800000u,   0x7fc00000u,  0xffc00000u,
        0x7fc12345u,    0x7f800001u,   0xffbfffffu,
    };
    // The fixed seed gives the same 500 bit patterns on each run, so a failure can be repeated.
    std::mt19937 random(20240501u);
    for (int i = 0; i < 500; ++i)
        floats.push_back(random());
    const std::vector<double> doubles = {-1.0,
                                         60.0,
                                         0.1,
                                         -0.0,
                                         1e-320,
                                         std::numeric_limits<double>::max(),
                                         std::numeric_limits<double>::infinity(),
                                         std::numeric_limits<double>::quiet_NaN(),
                                         1.0 / 3.0};
    for (std::size_t i = 0; i < floats.size(); ++i)
        store.setFloatForKey("f" + std::to_string(i), floatFromBits(floats[i]));
    for (std::size_t i = 0; i < doubles.size(); ++i)
        store.setDoubleForKey("d" + std::to_string(i), doubles[i]);
    store.flush();

    const UserDefault& again = relaunch();
    // The comparison is made on bits, since a NaN would fail an ordinary equality check even when
    // it was kept exactly.
    for (std::size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(bitsOf(again.getFloatForKey("f" + std::to_string(i))), floats[i]) << std::hex << floats[i];
    for (std::size_t i = 0; i < doubles.size(); ++i)
        EXPECT_EQ(bitsOf(again.getDoubleForKey("d" + std::to_string(i))), bitsOf(doubles[i])) << doubles[i];
}

TEST_F(UserDefaultTest, AKeyReadAsAnotherTypeIsConverted)
{
    store.setIntegerForKey("int", 3);
    store.setFloatForKey("float", 2.75f);
    store.setStringForKey("text", "12");
    store.setStringForKey("word", "kitty");
    store.setBoolForKey("bool", true);
    store.setDoubleForKey("huge", 1e300);
    store.setFloatForKey("nan", std::nanf(""));

    EXPECT_EQ(store.getFloatForKey("int"), 3.0f);
    EXPECT_EQ(store.getStringForKey("int"), "3");
    // The fraction is dropped: 2.75 reads as 2.
    EXPECT_EQ(store.getIntegerForKey("float"), 2);
    EXPECT_EQ(store.getStringForKey("float"), "2.75");
    EXPECT_EQ(store.getIntegerForKey("text"), 12);
    EXPECT_TRUE(store.getBoolForKey("text"));
    // Text that is not a number reads as 0 rather than as the caller's error.
    EXPECT_EQ(store.getIntegerForKey("word"), 0);
    EXPECT_EQ(store.getIntegerForKey("bool"), 1);
    EXPECT_EQ(store.getStringForKey("bool"), "true");
    // Values out of range are clamped: 1e300 becomes the largest int, and as a float the largest
    // finite value instead of infinity. A NaN has no nearest int and reads as 0.
    EXPECT_EQ(store.getIntegerForKey("huge"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.getFloatForKey("huge"), std::numeric_limits<float>::max());
    EXPECT_EQ(store.getIntegerForKey("nan"), 0);
}

TEST_F(UserDefaultTest, FlushWritesOnlyWhenSomethingChanged)
{
    struct stat before = {};
    struct stat after = {};
    store.setFloatForKey("Hunger", 60.0f);
    store.setIntegerForKey("Food_1_Item_2", 3);
    store.flush();
    // The write has to be finished before the file is examined, or the first stat could miss it.
    store.waitForWrites();
    ASSERT_EQ(::stat(settingsFile().c_str(), &before), 0);

    // A write replaces the file by renaming a new one over it, so an unchanged inode means no write.
    store.flush();
    // Setting a value equal to the stored one is not a change, so the next flush has nothing to
    // write.
    store.setFloatForKey("Hunger", 60.0f);
    store.setIntegerForKey("Food_1_Item_2", 3);
    store.flush();
    // The same holds against values loaded from the file, not just those set in this run.
    relaunch().setFloatForKey("Hunger", 60.0f);
    UserDefault::getInstance().flush();
    // Without this wait an unwanted write could still be under way when the inode is compared.
    UserDefault::getInstance().waitForWrites();
    ASSERT_EQ(::stat(settingsFile().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    UserDefault::getInstance().setFloatForKey("Hunger", 59.0f);
    UserDefault::getInstance().flush();
    UserDefault::getInstance().waitForWrites();
    ASSERT_EQ(::stat(settingsFile().c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);

    // The stored float 59 becomes the int 59: equal as a number, but a different alternative of
    // the variant, so it has to be written. Index 1 is the int.
    UserDefault::getInstance().setIntegerForKey("Hunger", 59);
    UserDefault::getInstance().flush();
    EXPECT_EQ(relaunch().getSettings().at("Hunger").index(), 1u) << "a new type is a change";
}

TEST_F(UserDefaultTest, EverySetAndEveryFlushIsTraced)
{
    TraceCapture trace;
    store.setBoolForKey("isMusic", true);
    store.setIntegerForKey("LanguageID", 13);
    store.setFloatForKey("Hunger", 0.1f);
    // The repeated value is traced again although it changes nothing, and so is the second flush,
    // which has nothing to write: the trace follows the calls, not the writes.
    store.setFloatForKey("Hunger", 0.1f);
    store.setDoubleForKey("Time", 2.5);
    store.setStringForKey("Name", "kitty");
    store.flush();
    store.flush();

    const std::vector<nlohmann::json> expected = {
        {{"kind", "setting"}, {"key", "isMusic"}, {"type", "bool"}, {"value", true}},
        {{"kind", "setting"}, {"key", "LanguageID"}, {"type", "int"}, {"value", 13}},
        {{"kind", "setting"}, {"key", "Hunger"}, {"type", "float"}, {"value", 0.1}},
        {{"kind", "setting"}, {"key", "Hunger"}, {"type", "float"}, {"value", 0.1}},
        {{"kind", "setting"}, {"key", "Time"}, {"type", "double"}, {"value", 2.5}},
        {{"kind", "setting"}, {"key", "Name"}, {"type", "string"}, {"value", "kitty"}},
        {{"kind", "flush"}},
        {{"kind", "flush"}},
    };
    EXPECT_EQ(trace.events(), expected);
}

TEST_F(UserDefaultTest, ADamagedFileIsReadAsEmptyAndKeptAside)
{
    const struct
    {
        // Names the case in failure messages.
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"garbage", "\x01\x02 not xml at all"},
        {"cut short", "<?xml version=\"1.0\"?>\n<settings>\n\t<entry key=\"a\" type=\"int\" val"},
        {"other root", "<plist><dict/></plist>"},
        {"unknown type", "<settings><entry key=\"a\" type=\"colour\" value=\"red\"/></settings>"},
        {"bad number", "<settings><entry key=\"a\" type=\"float\" value=\"1.5.5\"/></settings>"},
        {"bad escape", "<settings><entry key=\"a%4\" type=\"int\" value=\"1\"/></settings>"},
        {"no key", "<settings><entry type=\"int\" value=\"1\"/></settings>"},
    };
    for (const auto& c : cases)
    {
        // The previous case left its copy here; if it stayed, the next one would be put under a
        // numbered name and the checks below would read the old text.
        std::filesystem::remove(settingsFile() + ".damaged");
        folder.write(UserDefault::kFileName, c.text);
        LogCapture log;
        UserDefault& again = relaunch();
        EXPECT_TRUE(again.getSettings().empty()) << c.what;
        EXPECT_EQ(log.count("damaged"), 1) << c.what;
        EXPECT_EQ(readFile(settingsFile() + ".damaged"), c.text) << c.what;
        // The damaged file is moved away, not copied, so the settings name is free for the next
        // flush.
        EXPECT_FALSE(std::filesystem::exists(settingsFile())) << c.what;

        // The store must remain usable after the loss: a new value is flushed and found again.
        again.setIntegerForKey("fresh", 1);
        again.flush();
        EXPECT_EQ(relaunch().getIntegerForKey("fresh"), 1) << c.what;
    }
}

TEST_F(UserDefaultTest, AnUnreadableFileIsReadAsEmptyAndKeptAside)
{
    // A folder under the settings name exists but cannot be read as a file, so this covers a
    // failed read, where the cases above cover bad contents.
    std::filesystem::create_directory(settingsFile());
    LogCapture log;
    UserDefault& again = relaunch();
    EXPECT_TRUE(again.getSettings().empty());
    EXPECT_EQ(log.count("damaged"), 1);
    EXPECT_TRUE(std::filesystem::is_directory(settingsFile() + ".damaged"));
    again.setBoolForKey("a", true);
    again.flush();
    EXPECT_TRUE(relaunch().getBoolForKey("a"));
}

TEST_F(UserDefaultTest, AFailedWriteIsLoggedOnceAndRetriedByTheNextFlush)
{
    // The writable path runs through an ordinary file, so nothing can be created beneath it and
    // the write must fail.
    const std::string blocked = folder.file("data");
    folder.write("data", "a file where the folder should be");
    FileUtils::getInstance().setWritablePath(blocked);
    UserDefault& blockedStore = relaunch();

    // The writer fails behind the frame; its one line is logged on the store's thread.
    LogCapture log;
    blockedStore.setIntegerForKey("a", 1);
    blockedStore.flush();
    blockedStore.waitForWrites();
    // Nothing was set since the failed flush, yet this one must try again: changes count as
    // unsaved until a write succeeds. Its failure adds no second line to the log.
    blockedStore.flush();
    blockedStore.waitForWrites();
    EXPECT_EQ(log.lines().size(), 1u);

    // With the obstacle gone the folder does not exist at all, so the write also depends on the
    // folder being created. Once more no value is set before the flush.
    std::filesystem::remove(blocked);
    blockedStore.flush();
    EXPECT_EQ(relaunch().getIntegerForKey("a"), 1);
}

// A child process writes and flushes in a loop and is killed at random moments; every file left
// behind must read back whole, with all the values of one flush.
TEST_F(UserDefaultTest, KillingAFlushLoopNeverLeavesADamagedFile)
{
    constexpr int kKeys = 40;
    constexpr int kRounds = 50;
    // Zeros are in the file before the first child starts, so a child killed before its first
    // flush leaves a valid file in which the keys still agree.
    for (int k = 0; k < kKeys; ++k)
        store.setIntegerForKey("k" + std::to_string(k), 0);
    settleBeforeFork(store);

    std::mt19937 random(7u);
    int highestRound = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // The child inherits the store as it was at the fork, but of the parent's threads only
            // the one that called fork. Its flushes therefore cannot rely on the parent's writer
            // thread.
            UserDefault& writer = UserDefault::getInstance();
            for (int n = 1;; ++n)
            {
                for (int k = 0; k < kKeys; ++k)
                    writer.setIntegerForKey("k" + std::to_string(k), n);
                // The length varies from 4096 to 4195 bytes and the letter changes with each pass,
                // so successive files differ in size as well as in content.
                writer.setStringForKey("padding", std::string(4096 + n % 100, static_cast<char>('a' + n % 26)));
                writer.flush();
            }
        }
        // A pause of 0 to just under 15 ms lets the kill land at different points of the loop.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 15000));
        ::kill(child, SIGKILL);
        // The child is reaped before the file is read, so it can no longer be writing.
        int status = 0;
        ::waitpid(child, &status, 0);

        LogCapture log;
        const UserDefault& after = relaunch();
        ASSERT_EQ(log.count("damaged"), 0) << "round " << round;
        ASSERT_FALSE(std::filesystem::exists(settingsFile() + ".damaged")) << "round " << round;
        // The child gives one number to all the keys before a flush, so any key that differs from
        // k0 would mean a mix of two flushes.
        const int first = after.getIntegerForKey("k0");
        for (int k = 1; k < kKeys; ++k)
            ASSERT_EQ(after.getIntegerForKey("k" + std::to_string(k)), first) << "round " << round;
        highestRound = std::max(highestRound, first);
    }
    // Guards against an empty success: if the children were killed before finishing a flush, the
    // file would still hold the zeros and the checks above would pass without testing anything.
    EXPECT_GT(highestRound, 0) << "the child never completed a flush";
}

TEST_F(UserDefaultTest, ASecondDamagedFileIsKeptUnderItsOwnName)
{
    const std::string copies[] = {"first damaged file", "second damaged file", "third damaged file"};
    // Each relaunch meets a new damaged file while the earlier copies are still there. The first
    // keeps the plain suffix and later ones are numbered from 2, so no copy overwrites another.
    for (const std::string& text : copies)
    {
        folder.write(UserDefault::kFileName, text);
        LogCapture log;
        relaunch();
        EXPECT_EQ(log.count("damaged"), 1) << text;
    }
    EXPECT_EQ(readFile(settingsFile() + ".damaged"), copies[0]);
    EXPECT_EQ(readFile(settingsFile() + ".damaged.2"), copies[1]);
    EXPECT_EQ(readFile(settingsFile() + ".damaged.3"), copies[2]);
}

TEST_F(UserDefaultTest, FlushesThatArriveWhileHeldOrWritingShareOneWrite)
{
    // Created before the first flush so that it sees each replacement of the settings file in this
    // folder.
    ReplacementCounter writes(folder.path(), UserDefault::kFileName);
    store.holdWrites();
    for (int i = 1; i <= 30; ++i)
    {
        store.setIntegerForKey("k" + std::to_string(i % 7), i);
        store.flush();
    }
    store.releaseWrites();
    store.waitForWrites();
    EXPECT_EQ(writes.count(), 1);
    // The last of the 30 values goes to k2, since 30 % 7 is 2; finding it shows that the single
    // write took the newest state, not the first one queued.
    EXPECT_EQ(relaunch().getIntegerForKey("k2"), 30);

    // Not held: each write takes what arrived while the one before it ran, so far fewer writes than flushes.
    UserDefault& again = UserDefault::getInstance();
    constexpr int kFlushes = 2000;
    for (int i = 1; i <= kFlushes; ++i)
    {
        again.setIntegerForKey("k" + std::to_string(i % 7), i);
        // Changing the padding along with the key gives each flush something new and makes the
        // file larger.
        again.setStringForKey("padding", std::string(2000 + i % 100, 'p'));
        again.flush();
    }
    again.waitForWrites();
    // The count runs from the start of the test, so the one write of the held part is taken off.
    const int written = writes.count() - 1;
    EXPECT_GE(written, 1);
    EXPECT_LT(written, kFlushes / 2);
    const UserDefault& after = relaunch();
    // Each key keeps the last i with i % 7 equal to k. Since 2000 % 7 is 5, k5 ends at 2000, k6 at
    // 1994 and k0 at 1995.
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(after.getIntegerForKey("k" + std::to_string(k)), kFlushes - (kFlushes - k) % 7) << k;
}

// The process ends (its statics destroyed) right after a flush: the store waits for the file.
TEST_F(UserDefaultTest, TheStoresDestructionWaitsForTheWrite)
{
    constexpr int kRounds = 10;
    for (int round = 0; round < kRounds; ++round)
    {
        settleBeforeFork(UserDefault::getInstance());
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            UserDefault& writer = UserDefault::getInstance();
            writer.setIntegerForKey("round", round);
            // The large value gives the writer enough work that the process would probably end
            // first if nothing waited for it.
            writer.setStringForKey("padding", std::string(200000, 'p'));
            writer.flush();
            // std::exit runs the destructors of statics, which is where the store has to wait. It
            // does not destroy the fixture, so the child leaves the temporary folder in place for
            // the parent.
            std::exit(0);
        }
        // A child that hangs in its destructors is reported as -1 and one that crashes as 128 or
        // more, so both fail here.
        ASSERT_EQ(waitForChild(child), 0) << "round " << round;
        EXPECT_EQ(relaunch().getIntegerForKey("round"), round);
    }
}

// Two processes on one folder, each writing and flushing in a loop, killed at random moments: the file
// left behind is always one whole flush of one of them.
TEST_F(UserDefaultTest, TwoProcessesOnOneFolderNeverDamageTheFile)
{
    constexpr int kKeys = 20;
    constexpr int kRounds = 40;
    std::mt19937 random(11u);
    int completed = 0;
    // Done once, before the first fork; after that the parent only reloads the file and has no
    // writes of its own under way.
    settleBeforeFork(UserDefault::getInstance());
    for (int round = 0; round < kRounds; ++round)
    {
        pid_t children[2] = {};
        for (int writerIndex = 0; writerIndex < 2; ++writerIndex)
        {
            children[writerIndex] = ::fork();
            ASSERT_GE(children[writerIndex], 0);
            if (children[writerIndex] == 0)
            {
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                UserDefault& writer = UserDefault::getInstance();
                for (int n = 1;; ++n)
                {
                    // Writer 0 uses the even numbers from 2 and writer 1 the odd ones from 3. The
                    // two never share a value, so a file mixing their flushes shows up as unequal
                    // keys.
                    const int value = n * 2 + writerIndex;
                    for (int k = 0; k < kKeys; ++k)
                        writer.setIntegerForKey("k" + std::to_string(k), value);
                    writer.setStringForKey("padding", std::string(8192 + n % 300, static_cast<char>('a' + n % 26)));
                    writer.flush();
                }
            }
        }
        // At least 2 ms, so that both children get a chance to start writing, and up to about 17
        // ms.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 15000));
        // The second child may keep writing while the first is killed and reaped; both are gone
        // before the file is read.
        for (const pid_t child : children)
        {
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
        }

        LogCapture log;
        const UserDefault& after = relaunch();
        ASSERT_EQ(log.count("damaged"), 0) << "round " << round;
        const int first = after.getIntegerForKey("k0");
        for (int k = 1; k < kKeys; ++k)
            ASSERT_EQ(after.getIntegerForKey("k" + std::to_string(k)), first) << "round " << round;
        // A missing k0 reads as 0, and written values start at 2, so a positive one proves that a
        // flush reached the file in this round or an earlier one.
        completed += first > 0 ? 1 : 0;
    }
    EXPECT_GT(completed, 0) << "no child ever completed a write";
}
