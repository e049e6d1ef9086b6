/*
 * Checks how each demoClass operation turns into calls on the Android host, comparing class,
 * method, signature and arguments with what the fake host recorded. Most operations make a single
 * call, while the banner and small-ad ones first fetch the ad object and then call a method on it.
 * Failed lookups and an absent host are covered too, as are two operations that use only stored
 * settings.
 */
#include "shell/demoClass.h"
#include "Harness.h"
#include "ShellFixtures.h"

#include <gtest/gtest.h>

using shelltest::ExpectedCall;
using shelltest::HostRow;
using testsupport::Harness;

namespace {

constexpr char kActivity[] = "PlatformActivity";
// In JNI notation, a method without parameters that returns a PlatformActivity object.
constexpr char kActivityReturning[] = "()Lorg/tovili/PlatformActivity;";

ExpectedCall activity(const char* method)
{
    return {kActivity, method, kActivityReturning, {}};
}

// The closing false marks a call made on the object that getAd delivers, in contrast to the calls
// made on a class.
ExpectedCall adInstance(const char* method)
{
    return {kActivity, method, "()V", {}, false};
}

} // namespace

TEST(demoClass, EveryOperationMakesExactlyItsHostCall)
{
    Harness harness;
    // A row gives a label for failures, the operation to run and the full list of calls it should
    // make, in order. Operation and host method often have different names, so the host's spelling
    // in the last column is what must match. A bool selects between two host methods instead of
    // being passed on, and the language number 13 travels as the text "13".
    const std::vector<HostRow> rows = {
        {"getInstance", [] { demoClass::getInstance(); }, {activity("getInstance")}},
        {"QEVPromotion_ShowMoreButton", [] { demoClass::QEVPromotion_ShowMoreButton(); }, {activity("showMore")}},
        {"QEVPromotion_HideMoreButton", [] { demoClass::QEVPromotion_HideMoreButton(); }, {activity("hideMore")}},
        {"QEVPromotion_ShowHomeScreenPopup(true)",
         [] { demoClass::QEVPromotion_ShowHomeScreenPopup(true); },
         {activity("mainScreenTrue")}},
        {"QEVPromotion_ShowHomeScreenPopup(false)",
         [] { demoClass::QEVPromotion_ShowHomeScreenPopup(false); },
         {activity("mainScreenFalse")}},
        {"StartAnimation", [] { demoClass::StartAnimation(); }, {activity("startListening")}},
        {"StopAnimation", [] { demoClass::StopAnimation(); }, {activity("stopListnening")}},
        {"askpermission", [] { demoClass::askpermission(); }, {activity("askpermission")}},
        {"StartSound", [] { demoClass::StartSound(); }, {activity("startSound")}},
        {"StopSound", [] { demoClass::StopSound(); }, {activity("stopSound")}},
        {"My_LanguageCodeIs(13)",
         [] { demoClass::My_LanguageCodeIs(13); },
         {{kActivity, "call_multilang", "(Ljava/lang/String;)V", {std::string("13")}}}},
        {"downloadVideo",
         [] { demoClass::downloadVideo("BaBaBlackSheep.mp4"); },
         {{kActivity, "downloadVideoFromURL", "(Ljava/lang/String;)V", {std::string("BaBaBlackSheep.mp4")}}}},
        {"Open_Share_Sheet",
         [] { demoClass::Open_Share_Sheet(); },
         {{"PlatformJniBridge", "SaveImageAndroidJNI", "(Ljava/lang/String;)V", {std::string("Image_Save.png")}}}},
        {"saveToGallry",
         [] { demoClass::saveToGallry("/sdcard/kitty.png"); },
         {{"PlatformJniBridge", "SaveImageToGallery", "(Ljava/lang/String;)V", {std::string("/sdcard/kitty.png")}}}},
        {"setMultiTouchOn(true)",
         [] { demoClass::setMultiTouchOn(true); },
         {{"PlatformGlView", "multitouchon", "()V", {}}}},
        {"setMultiTouchOn(false)",
         [] { demoClass::setMultiTouchOn(false); },
         {{"PlatformGlView", "multitouchoff", "()V", {}}}},
        {"ShowFullScreenAd",
         [] { demoClass::ShowFullScreenAd(); },
         {{"PlatformEngineActivity", "showInterstitialAd", "()V", {}}}},
        {"ShowAdColonyAd",
         [] { demoClass::ShowAdColonyAd(); },
         {{"PlatformVideoAdActivity", "showAdColonyVideoAd", "()V", {}}}},
        {"Show_Banner", [] { demoClass::Show_Banner(); }, {activity("getAd"), adInstance("adshow")}},
        {"Hide_Banner", [] { demoClass::Hide_Banner(); }, {activity("getAd"), adInstance("adhide")}},
        {"Show_Small_Ad", [] { demoClass::Show_Small_Ad(); }, {activity("getAd"), adInstance("showRectAd")}},
        {"Hide_Small_Ad", [] { demoClass::Hide_Small_Ad(); }, {activity("getAd"), adInstance("hideRectAd")}},
    };
    shelltest::checkHostRows(harness, rows);
}

TEST(demoClass, AFailedLookupIsTracedAsNotFound)
{
    Harness harness;
    // The method is made unfindable for the host, yet the attempt still has to appear in the
    // trace, marked as not found.
    harness.host().setMissing("hideMore");
    harness.clearRecords();
    demoClass::QEVPromotion_HideMoreButton();
    const auto host = harness.events("host");
    ASSERT_EQ(host.size(), 1u);
    EXPECT_EQ(host[0]["method"], "hideMore");
    EXPECT_EQ(host[0]["found"], false);
}

TEST(demoClass, AdInstanceCallsNeedTheAdObject)
{
    Harness harness;
    // The ad object itself can still be fetched, so getAd is recorded, and the sequence ends there
    // without an adshow call.
    harness.host().setMissing("adshow");
    harness.clearRecords();
    demoClass::Show_Banner();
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
    // The two cases with a missing method keep the count at 1, so their false can only come from
    // the failed lookup.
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
        // All cases share one harness, so methods hidden by the previous case have to be made
        // findable again first.
        harness.host().setMissing("getAd", false);
        harness.host().setMissing("isBoxLoaded", false);
        if (c.missing != nullptr)
            harness.host().setMissing(c.missing);
        harness.host().setIntResult("isBoxLoaded", c.result);
        EXPECT_EQ(demoClass::Is_Small_Ad_Loaded(), c.expected);
    }
    // The last case left this method hidden; without restoring it the full pair of calls could not
    // be recorded.
    harness.host().setMissing("isBoxLoaded", false);
    harness.clearRecords();
    demoClass::Is_Small_Ad_Loaded();
    shelltest::expectCalls(harness.host(), {activity("getAd"), {kActivity, "isBoxLoaded", "()I", {}, false}});
}

TEST(demoClass, WithoutAHostEveryOperationReturnsAtOnce)
{
    Harness harness;
    harness.clearRecords();
    // The host is detached only after launch. The harness keeps its own fake host, which can still
    // be asked at the end whether any call reached it.
    harness.session().setHost(nullptr);
    demoClass::getInstance();
    demoClass::QEVPromotion_ShowHomeScreenPopup(false);
    demoClass::My_LanguageCodeIs(13);
    demoClass::downloadVideo("BaBaBlackSheep.mp4");
    demoClass::setMultiTouchOn(true);
    demoClass::ShowFullScreenAd();
    demoClass::Show_Banner();
    // With nobody to ask, the answer is false, the same as for a count of zero.
    EXPECT_FALSE(demoClass::Is_Small_Ad_Loaded());
    EXPECT_TRUE(harness.host().getCalls().empty());
}

TEST(demoClass, StoredAdFlagsNeedNoHost)
{
    Harness harness;
    harness.clearRecords();
    demoClass::Small_Ad_Succesfully_Loaded(true);
    EXPECT_TRUE(harness.getBool("isSmallAdLoaded"));
    // The flag has not been stored by this test yet and reads as false. Setting it directly is
    // enough to change the answer, so the operation looks at the settings each time.
    EXPECT_FALSE(demoClass::isAdcolonyAdAvailable());
    harness.setBool("isAdColonyAdAvailable", true);
    EXPECT_TRUE(demoClass::isAdcolonyAdAvailable());
    EXPECT_TRUE(harness.host().getCalls().empty());
}
