// The JNI functions the phone's Java host calls; each hands over to the library's entry points.
#include <jni.h>

#include <memory>
#include <string>

#include "JniEntry.h"
#include "JniStrings.h"
#include "JvmSurface.h"
#include "NativeEntry.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/platform/jni/JniJavaBridge.h"
#include "engine/platform/jni/JniMessageBox.h"
#include "engine/services/UserDefault.h"

namespace {

int& loadVersion() {
    static int version = 0;
    return version;
}

enum class TouchPhase { Begin, Move, End, Cancel };

// One touch in window pixels (origin top-left, y down), as the GL view reports it.
void touch(TouchPhase phase, jint id, jfloat x, jfloat y) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return;
    const int ids[] = {static_cast<int>(id)};
    const float xs[] = {x};
    const float ys[] = {y};
    switch (phase) {
        case TouchPhase::Begin:
            view->handleTouchesBegin(1, ids, xs, ys);
            break;
        case TouchPhase::Move:
            view->handleTouchesMove(1, ids, xs, ys);
            break;
        case TouchPhase::End:
            view->handleTouchesEnd(1, ids, xs, ys);
            break;
        case TouchPhase::Cancel:
            view->handleTouchesCancel(1, ids, xs, ys);
            break;
    }
}

}  // namespace

int pelindra::loadedJniVersion() {
    return loadVersion();
}

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    // In a JVM the host's methods and dialogs are reached for real.
    engine::JavaBridge::setBackend(std::make_unique<engine::JniJavaBridge>());
    engine::MessageBox::setBackend(std::make_unique<engine::JniMessageBox>());
    loadVersion() = pelindra::onLibraryLoad(vm);
    return static_cast<jint>(loadVersion());
}

// --- the renderer (GL thread) ---

JNIEXPORT jboolean JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeCreateSurface(
    JNIEnv*, jclass, jint width, jint height) {
    return pelindra::createJvmSurface(width, height) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeInit(JNIEnv*, jclass,
                                                                               jint width,
                                                                               jint height) {
    pelindra::onSurfaceCreated(width, height);
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeRender(JNIEnv*, jclass) {
    engine::Director::getInstance()->mainLoop();
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeTouchesBegin(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    touch(TouchPhase::Begin, id, x, y);
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeTouchesMove(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    touch(TouchPhase::Move, id, x, y);
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeTouchesEnd(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    touch(TouchPhase::End, id, x, y);
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeTouchesCancel(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    touch(TouchPhase::Cancel, id, x, y);
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeKeyBack(JNIEnv*, jclass) {
    engine::Director::getInstance()->getKeypadDispatcher().dispatchBackClicked();
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeOnPause(JNIEnv*, jclass) {
    pelindra::onPause();
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeOnResume(JNIEnv*,
                                                                                   jclass) {
    pelindra::onResume();
}

// --- the activity's set-up: where the assets are read and the app's files written ---

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeSetAssetDir(JNIEnv* env,
                                                                                      jclass,
                                                                                      jstring dir) {
    engine::FileUtils::sharedFileUtils()->setSearchPaths({pelindra::fromJava(env, dir)});
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeSetDataDir(JNIEnv* env,
                                                                                     jclass,
                                                                                     jstring dir) {
    const std::string path = pelindra::fromJava(env, dir);
    engine::FileUtils::sharedFileUtils()->setWritablePath(path);
    engine::UserDefault::setStorePath(path);
}

// A fixed step per frame (seconds), so that a run is repeatable; 0 goes back to the clock.
JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeSetFixedDeltaTime(
    JNIEnv*, jclass, jdouble seconds) {
    engine::Director::getInstance()->setFixedDeltaTime(seconds);
}

// The process ends: the game is stopped, the store closed, the surface destroyed.
JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeShutdown(JNIEnv*,
                                                                                   jclass) {
    pelindra::shutdown();
    pelindra::destroyJvmSurface();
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
