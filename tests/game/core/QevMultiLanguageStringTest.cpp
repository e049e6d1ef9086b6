/*
 * Checks text lookup in the language dictionary and the mapping from language codes to table
 * indexes. The lookup tests write a small plist through an asset fixture, start a harness with its
 * options and then ask for a key. Lookups read entry 13, the English text, and yield an empty
 * string when there is no such entry. The last test needs no dictionary and sets the application's
 * language code directly.
 */
#include "core/QevMultiLanguageString.h"
#include "Harness.h"
#include "ShellFixtures.h"
#include "core/GameGlobals.h"
#include "platform/Application.h"

#include <gtest/gtest.h>

#include <string>

using testsupport::Harness;

namespace {

/// "Loading" holds 14 texts, element 13 the English one; "Short" holds 3; "Plain" no array.
std::string dictionaryFixture()
{
    // The filler texts lang0 to lang12 occupy indexes 0 to 12, so a lookup at a wrong index
    // returns a visibly different text.
    std::string loading;
    for (int i = 0; i < 13; ++i)
        loading += "<string>lang" + std::to_string(i) + "</string>";
    loading += "<string>Loading</string>";
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>Loading</key><array>)" +
           loading + R"(</array>
<key>Short</key><array><string>a</string><string>b</string><string>c</string></array>
<key>Plain</key><string>not an array</string>
</dict></plist>)";
}

} // namespace

TEST(QevMultiLanguageString, GivesTheEnglishTextOfAKey)
{
    const shelltest::AssetFixture assets(dictionaryFixture());
    Harness harness(assets.options());
    const char* text = game::QevMultiLanguageString("Loading");
    EXPECT_STREQ(text, "Loading");
    // This compares addresses, not characters: a second lookup of the same key must return the
    // same pointer.
    EXPECT_EQ(game::QevMultiLanguageString("Loading"), text);
}

// If the stored choice were followed, the result would be "lang5". The lookup also sets the global
// LanguageID back to 13.
TEST(QevMultiLanguageString, AStoredLanguageChoiceStillReadsEnglish)
{
    const shelltest::AssetFixture assets(dictionaryFixture());
    Harness harness(assets.options());
    harness.setBool("IsLocalAppLanguage", true);
    harness.setInt("MyMultiLanguageID", 5);
    LanguageID = 5;
    EXPECT_STREQ(game::QevMultiLanguageString("Loading"), "Loading");
    EXPECT_EQ(LanguageID, 13);
}

// The three cases are an unknown key, an array of 3 entries that has no index 13, and a value that
// is not an array. Each gives an empty string and not a null pointer, which EXPECT_STREQ would
// tell apart.
TEST(QevMultiLanguageString, MissingTextsAreEmpty)
{
    const shelltest::AssetFixture assets(dictionaryFixture());
    Harness harness(assets.options());
    EXPECT_STREQ(game::QevMultiLanguageString("NoSuchKey"), "");
    EXPECT_STREQ(game::QevMultiLanguageString("Short"), "");
    EXPECT_STREQ(game::QevMultiLanguageString("Plain"), "");
}

TEST(QevMultiLanguageString, AMissingDictionaryGivesEmptyTextsAndOneLogLine)
{
    const shelltest::AssetFixture assets;
    Harness harness(assets.options());
    EXPECT_STREQ(game::QevMultiLanguageString("Loading"), "");
    EXPECT_EQ(harness.logged("MultiLanguage.plist"), 1);
}

TEST(GameApplicationLanguage, CodesMapToTheirTableIndex)
{
    Harness harness;
    engine::Application* application = harness.session().application();
    // Matching is exact: an empty code, an unknown one, upper case "EN" and three-letter "eng" all
    // fall back to 13.
    const std::pair<const char*, int> cases[] = {{"en", 13}, {"zh", 54}, {"ad", 0},  {"hr", 22}, {"em", 12},
                                                 {"px", 39}, {"", 13},   {"xx", 13}, {"EN", 13}, {"eng", 13}};
    for (const auto& [code, index] : cases)
    {
        SCOPED_TRACE(code);
        engine::Application::setLanguageCode(code);
        EXPECT_EQ(application->getCurrentLanguageID(), index);
        EXPECT_EQ(application->getCurrentLanguage(), index);
    }
    // The language code is set through a static function and outlives the harness, so it is put
    // back for later tests.
    engine::Application::setLanguageCode("en");
}
