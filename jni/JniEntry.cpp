// The JNI functions the phone's Java host calls; each hands over to the library's entry points.
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "HostMethodTable.h"
#include "JniStrings.h"
#include "engine/base/Log.h"
#include "engine/platform/jni/JniAudioBackend.h"
#include "engine/platform/jni/JniClasses.h"
#include "engine/platform/jni/JniHostBridge.h"
#include "engine/platform/jni/JniMessageBox.h"
#include "engine/services/AudioEngine.h"
#include "pelindra/pelindra.hpp"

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
    // The host's classes, found now with the app's class loader: a thread the library attaches
    // later (the network worker, a sound thread) finds only the system's classes by name.
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_4) == JNI_OK) {
        const std::vector<engine::HostMethod> table = pelindra::hostMethodTable();
        engine::keepJavaClasses(static_cast<JNIEnv*>(env), table);
    }
#ifdef PELINDRA_LOG_TO_ANDROID
    // From the first line on, the log is in logcat.
    engine::Log::getInstance().setSink(&engine::writeToAndroidLog);
#else
    // Without logcat, the Java host takes the lines.
    engine::Log::getInstance().setSink(&engine::writeToJavaLog);
#endif
    // In a JVM the host's methods and dialogs are reached for real.
    engine::HostBridge::setBackend(std::make_unique<engine::JniHostBridge>());
    engine::MessageBox::setBackend(std::make_unique<engine::JniMessageBox>());
    const int version = pelindra_on_load(vm);
    // The music goes to the host's player, which hears the volumes at once (the VM is known now).
    engine::AudioEngine::getInstance()->setBackend(engine::makeJniAudioBackend());
    return static_cast<jint>(version);
}

// --- the renderer's callbacks, on the GL thread, in the context the host made current ---

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeInit(JNIEnv*, jclass,
                                                                               jint width,
                                                                               jint height) {
    pelindra_surface_created(width, height);
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeResize(JNIEnv*, jclass,
                                                                                 jint width,
                                                                                 jint height) {
    pelindra_surface_changed(width, height);
}

// True when the frame drew: a still one leaves the surface as it was.
JNIEXPORT jboolean JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeRender(JNIEnv*,
                                                                                     jclass) {
    return pelindra_draw_frame() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeOnPause(JNIEnv*, jclass) {
    pelindra_pause();
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeOnResume(JNIEnv*,
                                                                                   jclass) {
    pelindra_resume();
}

// --- input, on the UI thread: queued for the next frame ---

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeTouchesBegin(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    pelindra_post_touch(PELINDRA_TOUCH_BEGIN, id, x, y);
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeTouchesMove(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    pelindra_post_touch(PELINDRA_TOUCH_MOVE, id, x, y);
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeTouchesEnd(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    pelindra_post_touch(PELINDRA_TOUCH_END, id, x, y);
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeTouchesCancel(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    pelindra_post_touch(PELINDRA_TOUCH_CANCEL, id, x, y);
}

// The class name of the running scene's layer (null before the first scene): what a host shows
// in its own diagnostics. On the GL thread.
JNIEXPORT jstring JNICALL
Java_com_kelvarion_pelindra_PelindraRenderer_nativeRunningSceneName(JNIEnv* env, jclass) {
    const char* name = pelindra_running_scene_name();
    return *name ? env->NewStringUTF(name) : nullptr;
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeKeyBack(JNIEnv*, jclass) {
    pelindra_post_back_key();
}

// --- the activity's set-up, before the renderer starts and again when it is made again: the
// assets (a folder or the package's zip), the app's files, the window, the density, the clock ---

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeConfigure(
    JNIEnv* env, jclass, jstring assetDir, jstring dataDir, jint width, jint height, jfloat density,
    jdouble frameSeconds) {
    const std::string assets = pelindra::fromJava(env, assetDir);
    const std::string data = pelindra::fromJava(env, dataDir);
    pelindra_config config = pelindra::config(assets, data, width, height);
    config.density = density;
    config.frame_seconds = frameSeconds;
    pelindra_configure(&config);
}

// The system is low on memory (the activity's onTrimMemory level): on the GL thread.
JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeTrimMemory(JNIEnv*,
                                                                                     jclass,
                                                                                     jint level) {
    pelindra_trim_memory(level);
}

// The process ends: the game is stopped and the store closed (on the GL thread).
JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeShutdown(JNIEnv*,
                                                                                   jclass) {
    pelindra_shutdown();
}

// --- the host's callbacks ---

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraCallbacks_ScaleMyView(JNIEnv* env,
                                                                                 jclass,
                                                                                 jstring text) {
    pelindra_scale_my_view(pelindra::fromJava(env, text).c_str());
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraCallbacks_isAdColonyAdAvailable(JNIEnv*,
                                                                                           jclass) {
    pelindra_video_ad_available();
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraCallbacks_AdColonyVideoShown(JNIEnv*,
                                                                                        jclass) {
    pelindra_video_ad_shown();
}

}  // extern "C"
