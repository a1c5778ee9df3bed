// The JNI functions the phone's Java host calls; each hands over to the library's entry points.
#include <jni.h>

#include <memory>
#include <string>

#include "JniStrings.h"
#include "NativeEntry.h"
#include "engine/base/Log.h"
#include "engine/platform/jni/JniAudioBackend.h"
#include "engine/platform/jni/JniJavaBridge.h"
#include "engine/platform/jni/JniMessageBox.h"
#include "engine/services/AudioEngine.h"

#ifdef PELINDRA_LOG_TO_ANDROID
#include "engine/platform/android/AndroidLogSink.h"
#else
#include "engine/platform/jni/JniLogSink.h"
#endif

// The Java classes' own declarations of these functions, where the build has a JDK.
#ifdef PELINDRA_JAVAH
#include "com_kelvarion_pelindra_PelindraCallbacks.h"
#include "com_kelvarion_pelindra_PelindraRenderer.h"
#endif

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
#ifdef PELINDRA_LOG_TO_ANDROID
    // From the first line on, the log is in logcat.
    engine::Log::shared().setSink(&engine::writeToAndroidLog);
#else
    // Without logcat, the Java host takes the lines.
    engine::Log::shared().setSink(&engine::writeToJavaLog);
#endif
    // In a JVM the host's methods and dialogs are reached for real.
    engine::JavaBridge::setBackend(std::make_unique<engine::JniJavaBridge>());
    engine::MessageBox::setBackend(std::make_unique<engine::JniMessageBox>());
    const int version = pelindra::onLibraryLoad(vm);
    // The music goes to the host's player, which hears the volumes at once (the VM is known now).
    engine::AudioEngine::getInstance()->setBackend(std::make_unique<engine::JniAudioBackend>());
    return static_cast<jint>(version);
}

// --- the renderer's callbacks, on the GL thread, in the context the host made current ---

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeInit(JNIEnv*, jclass,
                                                                               jint width,
                                                                               jint height) {
    pelindra::onGlSurfaceCreated(width, height);
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeResize(JNIEnv*, jclass,
                                                                                 jint width,
                                                                                 jint height) {
    pelindra::onGlSurfaceChanged(width, height);
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeRender(JNIEnv*, jclass) {
    pelindra::onDrawFrame();
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeOnPause(JNIEnv*, jclass) {
    pelindra::onPause();
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeOnResume(JNIEnv*,
                                                                                   jclass) {
    pelindra::onResume();
}

// --- input, on the UI thread: queued for the next frame ---

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeTouchesBegin(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    pelindra::postTouch(pelindra::TouchPhase::Begin, id, x, y);
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeTouchesMove(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    pelindra::postTouch(pelindra::TouchPhase::Move, id, x, y);
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeTouchesEnd(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    pelindra::postTouch(pelindra::TouchPhase::End, id, x, y);
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeTouchesCancel(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    pelindra::postTouch(pelindra::TouchPhase::Cancel, id, x, y);
}

// The class name of the running scene's layer (null before the first scene): what a host shows
// in its own diagnostics. On the GL thread.
JNIEXPORT jstring JNICALL
Java_com_kelvarion_pelindra_PelindraRenderer_nativeRunningSceneName(JNIEnv* env, jclass) {
    const std::string name = pelindra::runningSceneName();
    return name.empty() ? nullptr : env->NewStringUTF(name.c_str());
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeKeyBack(JNIEnv*, jclass) {
    pelindra::postBackKey();
}

// --- the activity's set-up, before the renderer starts: where the assets are read (a folder
// or the package's zip) and the app's files written ---

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeSetAssetDir(JNIEnv* env,
                                                                                      jclass,
                                                                                      jstring dir) {
    pelindra::setAssetPath(pelindra::fromJava(env, dir));
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeSetDataDir(JNIEnv* env,
                                                                                     jclass,
                                                                                     jstring dir) {
    pelindra::setDataPath(pelindra::fromJava(env, dir));
}

// A fixed step per frame (seconds), so that a run is repeatable; 0 goes back to the clock.
JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeSetFixedDeltaTime(
    JNIEnv*, jclass, jdouble seconds) {
    pelindra::setFixedDeltaTime(seconds);
}

// The process ends: the game is stopped and the store closed (on the GL thread).
JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeShutdown(JNIEnv*,
                                                                                   jclass) {
    pelindra::shutdown();
}

// --- the host's callbacks ---

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraCallbacks_ScaleMyView(JNIEnv* env,
                                                                                 jclass,
                                                                                 jstring text) {
    pelindra::onScaleMyView(pelindra::fromJava(env, text));
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraCallbacks_isAdColonyAdAvailable(JNIEnv*,
                                                                                           jclass) {
    pelindra::onAdColonyAdAvailable();
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraCallbacks_AdColonyVideoShown(JNIEnv*,
                                                                                        jclass) {
    pelindra::onAdColonyVideoShown();
}

}  // extern "C"
