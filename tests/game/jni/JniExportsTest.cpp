/*
 * Calls exported JNI functions directly with a hand-made environment and checks what the harness
 * recorded. The exports are declared here by their full JNI names, and the fake function table
 * supplies the calls that fetch and release a string's characters. When TOVILI_HAS_JNI is zero or
 * undefined, one skipped test takes the place of the real one, so the gap shows in the results.
 */
#include <gtest/gtest.h>

#if TOVILI_HAS_JNI

#include "Harness.h"

#include <jni.h>

extern "C" {
JNIEXPORT void JNICALL Java_org_tovili_PlatformActivity_TalkingEventStartTalking(JNIEnv*, jobject);
JNIEXPORT void JNICALL Java_org_tovili_PlatformActivity_downloadVideoSuccess(JNIEnv*, jobject, jstring);
JNIEXPORT void JNICALL Java_org_tovili_PlatformJniBridge_ScaleMyView(JNIEnv*, jclass, jstring);
}

namespace {

// Just enough of a JNI environment: a "Java string" is a C string in disguise.
const char* getChars(JNIEnv*, jstring text, jboolean*)
{
    return reinterpret_cast<const char*>(text);
}

void releaseChars(JNIEnv*, jstring, const char*) {}

jstring javaText(const char* text)
{
    return reinterpret_cast<jstring>(const_cast<char*>(text));
}

} // namespace

TEST(JniExports, ForwardToTheRegisteredEntryPointsWithTheirText)
{
    testsupport::Harness harness;
    // The braces leave the other table entries null, so an export that starts using a further JNI
    // call needs an entry here, or it would call through a null pointer.
    JNINativeInterface_ functions{};
    functions.GetStringUTFChars = getChars;
    functions.ReleaseStringUTFChars = releaseChars;
    JNIEnv env{};
    env.functions = &functions;

    Java_org_tovili_PlatformActivity_TalkingEventStartTalking(&env, nullptr);
    EXPECT_TRUE(harness.getBool("TalkingEventStartTalking"));
    Java_org_tovili_PlatformActivity_downloadVideoSuccess(&env, nullptr, javaText("BaBaBlackSheep.mp4"));
    EXPECT_TRUE(harness.getBool("BaBaBlackSheep.mp4"));
    Java_org_tovili_PlatformJniBridge_ScaleMyView(&env, nullptr, nullptr);
    EXPECT_EQ(harness.logged("0 View Scale"), 1) << "a null Java string reads as empty text";
}

#else

TEST(JniExports, NotBuiltWithoutJniHeaders)
{
    GTEST_SKIP() << "jni.h not available to this build";
}

#endif
