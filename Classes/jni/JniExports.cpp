// JNI exports of the native entry points, for a build against an Android-style host. Each export turns its
// Java arguments into text and calls the entry registered under the host method's name. Built only where
// jni.h is available.

#include "platform/NativeEntries.h"

#include <jni.h>

#include <string>

namespace {

// A null environment or string becomes empty text, so the entry that receives it cannot tell a
// missing argument from an empty one.
std::string toUtf8(JNIEnv* env, jstring text)
{
    if (env == nullptr || text == nullptr)
        return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    // JNI returns null when it cannot provide the characters; nothing has been acquired then, so
    // there is nothing to release.
    if (chars == nullptr)
        return {};
    // The copy has to come before the release, after which chars is no longer valid. JNI supplies
    // modified UTF-8, in which a character above U+FFFF takes six bytes instead of four.
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

// The name is the lookup key, so it must match the registered entry exactly. Exports without a
// Java argument pass empty text.
void deliver(const char* name, const std::string& argument = {})
{
    engine::NativeEntries::getInstance().call(name, argument);
}

} // namespace

extern "C" {

// The Java runtime finds an export by this symbol, built from package, class and method name, so
// renaming either side alone breaks the link.
JNIEXPORT void JNICALL Java_org_tovili_PlatformActivity_TalkingEventStartTalking(JNIEnv*, jobject)
{
    deliver("TalkingEventStartTalking");
}

JNIEXPORT void JNICALL Java_org_tovili_PlatformActivity_TalkingEventEndTalking(JNIEnv*, jobject)
{
    deliver("TalkingEventEndTalking");
}

JNIEXPORT void JNICALL Java_org_tovili_PlatformActivity_TalkingEventPlayTalking(JNIEnv*, jobject)
{
    deliver("TalkingEventPlayTalking");
}

JNIEXPORT void JNICALL Java_org_tovili_PlatformActivity_TalkingEventPlayEndedTalking(JNIEnv*, jobject)
{
    deliver("TalkingEventPlayEndedTalking");
}

JNIEXPORT void JNICALL Java_org_tovili_PlatformActivity_downloadVideoSuccess(JNIEnv* env, jobject, jstring file)
{
    deliver("downloadVideoSuccess", toUtf8(env, file));
}

JNIEXPORT void JNICALL Java_org_tovili_PlatformVideoView_videoCompleteCallBack(JNIEnv*, jobject)
{
    deliver("videoCompleteCallBack");
}

// A jclass second parameter belongs to a static native method; the exports with jobject belong to
// instance methods.
JNIEXPORT void JNICALL Java_org_tovili_PlatformJniBridge_getMountFilePath(JNIEnv* env, jclass, jstring path)
{
    deliver("getMountFilePath", toUtf8(env, path));
}

JNIEXPORT void JNICALL Java_org_tovili_PlatformJniBridge_ScaleMyView(JNIEnv* env, jclass, jstring pixels)
{
    deliver("ScaleMyView", toUtf8(env, pixels));
}

JNIEXPORT void JNICALL Java_org_tovili_PlatformJniBridge_saveShareCallback(JNIEnv*, jclass)
{
    deliver("saveShareCallback");
}

JNIEXPORT void JNICALL Java_org_tovili_PlatformJniBridge_isAdColonyAdAvailable(JNIEnv*, jclass)
{
    deliver("isAdColonyAdAvailable");
}

JNIEXPORT void JNICALL Java_org_tovili_PlatformJniBridge_AdColonyVideoShown(JNIEnv*, jclass)
{
    deliver("AdColonyVideoShown");
}

} // extern "C"
