/*
 * Checks that the static wrapper functions reach the right Java class and method on the platform
 * host, with the right signature and arguments. A table covers the plain operations, and separate
 * tests cover failed lookups, the small-ad query, running with no host, and flags kept in local
 * storage. The harness's host records calls and can be told that a method is missing or which
 * integer it returns. Expected calls are compared with that record, so records are cleared before
 * a test that counts them.
 */
#include "core/demoClass.h"
#include "Harness.h"
#include "ShellFixtures.h"

#include <gtest/gtest.h>

using shelltest::ExpectedCall;
using shelltest::HostRow;
using testsupport::Harness;

namespace {

constexpr char kActivity[] = "PlatformActivity";
// JNI descriptor for a method that takes no arguments and returns a PlatformActivity object.
constexpr char kActivityReturning[] = "()Lorg/tovili/PlatformActivity;";

// Builds the expected call for the common case, where the Java method takes nothing and returns
// the activity.
ExpectedCall activity(const char* method)
{
    return {kActivity, method, kActivityReturning, {}};
}

// Builds the expected call for the ad methods that follow getAd. They return void, and the last
// field is false, as it also is for isBoxLoaded below.
ExpectedCall adInstance(const char* method)
{
    return {kActivity, method, "()V", {}, false};
}

} // namespace

TEST(demoClass, EveryOperationMakesExactlyItsHostCall)
{
    Harness harness;
    // Method names are matched as text, so unusual spellings such as "stopListnening" must stay as
    // they are on both sides. A bool argument selects between two Java methods and is not passed
    // on, while My_LanguageCodeIs sends its number as the string "13". The banner and small-ad
    // rows expect two calls, with getAd first.
    const std::vector<HostRow> rows = {
        {"getInstance", [] { game::demoClass::getInstance(); }, {activity("getInstance")}},
        {"QEVPromotion_ShowMoreButton", [] { game::demoClass::QEVPromotion_ShowMoreButton(); }, {activity("showMore")}},
        {"QEVPromotion_HideMoreButton", [] { game::demoClass::QEVPromotion_HideMoreButton(); }, {activity("hideMore")}},
        {"QEVPromotion_ShowHomeScreenPopup(true)",
         [] { game::demoClass::QEVPromotion_ShowHomeScreenPopup(true); },
         {activity("mainScreenTrue")}},
        {"QEVPromotion_ShowHomeScreenPopup(false)",
         [] { game::demoClass::QEVPromotion_ShowHomeScreenPopup(false); },
         {activity("mainScreenFalse")}},
        {"StartAnimation", [] { game::demoClass::StartAnimation(); }, {activity("startListening")}},
        {"StopAnimation", [] { game::demoClass::StopAnimation(); }, {activity("stopListnening")}},
        {"askpermission", [] { game::demoClass::askpermission(); }, {activity("askpermission")}},
        {"StartSound", [] { game::demoClass::StartSound(); }, {activity("startSound")}},
        {"StopSound", [] { game::demoClass::StopSound(); }, {activity("stopSound")}},
        {"My_LanguageCodeIs(13)",
         [] { game::demoClass::My_LanguageCodeIs(13); },
         {{kActivity, "call_multilang", "(Ljava/lang/String;)V", {std::string("13")}}}},
        {"downloadVideo",
         [] { game::demoClass::downloadVideo("BaBaBlackSheep.mp4"); },
         {{kActivity, "downloadVideoFromURL", "(Ljava/lang/String;)V", {std::string("BaBaBlackSheep.mp4")}}}},
        {"Open_Share_Sheet",
         [] { game::demoClass::Open_Share_Sheet(); },
         {{"PlatformJniBridge", "SaveImageAndroidJNI", "(Ljava/lang/String;)V", {std::string("Image_Save.png")}}}},
        {"saveToGallry",
         [] { game::demoClass::saveToGallry("/sdcard/kitty.png"); },
         {{"PlatformJniBridge", "SaveImageToGallery", "(Ljava/lang/String;)V", {std::string("/sdcard/kitty.png")}}}},
        {"setMultiTouchOn(true)",
         [] { game::demoClass::setMultiTouchOn(true); },
         {{"PlatformGlView", "multitouchon", "()V", {}}}},
        {"setMultiTouchOn(false)",
         [] { game::demoClass::setMultiTouchOn(false); },
         {{"PlatformGlView", "multitouchoff", "()V", {}}}},
        {"ShowFullScreenAd",
         [] { game::demoClass::ShowFullScreenAd(); },
         {{"PlatformEngineActivity", "showInterstitialAd", "()V", {}}}},
        {"ShowAdColonyAd",
         [] { game::demoClass::ShowAdColonyAd(); },
         {{"PlatformVideoAdActivity", "showAdColonyVideoAd", "()V", {}}}},
        {"Show_Banner", [] { game::demoClass::Show_Banner(); }, {activity("getAd"), adInstance("adshow")}},
        {"Hide_Banner", [] { game::demoClass::Hide_Banner(); }, {activity("getAd"), adInstance("adhide")}},
        {"Show_Small_Ad", [] { game::demoClass::Show_Small_Ad(); }, {activity("getAd"), adInstance("showRectAd")}},
        {"Hide_Small_Ad", [] { game::demoClass::Hide_Small_Ad(); }, {activity("getAd"), adInstance("hideRectAd")}},
    };
    shelltest::checkHostRows(harness, rows);
}

// A failed lookup still leaves one host event in the trace, marked found = false.
TEST(demoClass, AFailedLookupIsTracedAsNotFound)
{
    Harness harness;
    harness.host().setMissing("hideMore");
    harness.clearRecords();
    game::demoClass::QEVPromotion_HideMoreButton();
    const auto host = harness.events("host");
    ASSERT_EQ(host.size(), 1u);
    EXPECT_EQ(host[0]["method"], "hideMore");
    EXPECT_EQ(host[0]["found"], false);
}

// With adshow missing, getAd is still called and is the only call recorded.
TEST(demoClass, AdInstanceCallsNeedTheAdObject)
{
    Harness harness;
    harness.host().setMissing("adshow");
    harness.clearRecords();
    game::demoClass::Show_Banner();
    shelltest::expectCalls(harness.host(), {activity("getAd")});
}

TEST(demoClass, SmallAdLoadedIsTheHostsCountAboveZero)
{
    Harness harness;
    struct Case
    {
        const char* name;
        const char* missing;
        int result;
        bool expected;
    };
    // Only a count above 0 means loaded, so 0 and -1 give false. The two rows with a missing
    // method keep the result at 1, so their false can come only from the failed lookup.
    const Case cases[] = {
        {"one box", nullptr, 1, true},
        {"none", nullptr, 0, false},
        {"negative", nullptr, -1, false},
        {"no getAd", "getAd", 1, false},
        {"no isBoxLoaded", "isBoxLoaded", 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both methods are made available again for each case, because the host carries the
        // previous case's missing method over.
        harness.host().setMissing("getAd", false);
        harness.host().setMissing("isBoxLoaded", false);
        if (c.missing != nullptr)
            harness.host().setMissing(c.missing);
        harness.host().setIntResult("isBoxLoaded", c.result);
        EXPECT_EQ(game::demoClass::Is_Small_Ad_Loaded(), c.expected);
    }
    // The last case left isBoxLoaded missing, and it has to be found again for the full pair of
    // calls to be recorded.
    harness.host().setMissing("isBoxLoaded", false);
    harness.clearRecords();
    game::demoClass::Is_Small_Ad_Loaded();
    shelltest::expectCalls(harness.host(), {activity("getAd"), {kActivity, "isBoxLoaded", "()I", {}, false}});
}

// The host is detached from the session only; the harness keeps its own, which is read at the end
// to show that nothing reached it.
TEST(demoClass, WithoutAHostEveryOperationReturnsAtOnce)
{
    Harness harness;
    harness.clearRecords();
    harness.session().setHost(nullptr);
    game::demoClass::getInstance();
    game::demoClass::QEVPromotion_ShowHomeScreenPopup(false);
    game::demoClass::My_LanguageCodeIs(13);
    game::demoClass::downloadVideo("BaBaBlackSheep.mp4");
    game::demoClass::setMultiTouchOn(true);
    game::demoClass::ShowFullScreenAd();
    game::demoClass::Show_Banner();
    EXPECT_FALSE(game::demoClass::Is_Small_Ad_Loaded());
    EXPECT_TRUE(harness.host().getCalls().empty());
}

// These functions work on stored booleans. The ad availability flag reads false until something
// stores it, and its key "isAdColonyAdAvailable" is spelled with a capital C, unlike the function
// that reads it.
TEST(demoClass, StoredAdFlagsNeedNoHost)
{
    Harness harness;
    harness.clearRecords();
    game::demoClass::Small_Ad_Succesfully_Loaded(true);
    EXPECT_TRUE(harness.getBool("isSmallAdLoaded"));
    EXPECT_FALSE(game::demoClass::isAdcolonyAdAvailable());
    harness.setBool("isAdColonyAdAvailable", true);
    EXPECT_TRUE(game::demoClass::isAdcolonyAdAvailable());
    EXPECT_TRUE(harness.host().getCalls().empty());
}
