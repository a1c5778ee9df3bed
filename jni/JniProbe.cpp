// What the JVM host's tests read back from the library through JNI, and a way to call the host
// bridge with any method: the calls the game makes cannot be made to fail from Java.
#include <jni.h>

#include <string>
#include <thread>

#include "JniEntry.h"
#include "JniStrings.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/GameThread.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/UserDefault.h"

#ifdef PELINDRA_JAVAH
#include "com_kelvarion_pelindra_PelindraProbe.h"
#endif

extern "C" {

JNIEXPORT jint JNICALL Java_com_kelvarion_pelindra_PelindraProbe_nativeLoadVersion(JNIEnv*,
                                                                                   jclass) {
    return pelindra::loadedJniVersion();
}

// The class name of the running scene's layer; null before the first scene runs.
JNIEXPORT jstring JNICALL
Java_com_kelvarion_pelindra_PelindraProbe_nativeRunningSceneName(JNIEnv* env, jclass) {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return env->NewStringUTF(scene->getChildren().front()->typeName());
}

// The running scene's horizontal and vertical scale; null without a scene.
JNIEXPORT jfloatArray JNICALL
Java_com_kelvarion_pelindra_PelindraProbe_nativeSceneScale(JNIEnv* env, jclass) {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    const jfloat scale[] = {scene->getScaleX(), scene->getScaleY()};
    jfloatArray out = env->NewFloatArray(2);
    if (out) env->SetFloatArrayRegion(out, 0, 2, scale);
    return out;
}

JNIEXPORT jfloat JNICALL Java_com_kelvarion_pelindra_PelindraProbe_nativeStoreFloat(
    JNIEnv* env, jclass, jstring key, jfloat fallback) {
    const std::string k = pelindra::fromJava(env, key);
    return engine::UserDefault::getInstance()->getFloatForKey(k.c_str(), fallback);
}

JNIEXPORT jboolean JNICALL Java_com_kelvarion_pelindra_PelindraProbe_nativeStoreBool(
    JNIEnv* env, jclass, jstring key, jboolean fallback) {
    const std::string k = pelindra::fromJava(env, key);
    return engine::UserDefault::getInstance()->getBoolForKey(k.c_str(), fallback == JNI_TRUE)
               ? JNI_TRUE
               : JNI_FALSE;
}

// The host bridge's answer for any static method, as the game would call it.
JNIEXPORT jboolean JNICALL Java_com_kelvarion_pelindra_PelindraProbe_nativeCallHost(
    JNIEnv* env, jclass, jstring className, jstring methodName, jstring signature,
    jboolean returnsObject) {
    const std::string c = pelindra::fromJava(env, className);
    const std::string m = pelindra::fromJava(env, methodName);
    const std::string s = pelindra::fromJava(env, signature);
    const bool found =
        returnsObject == JNI_TRUE
            ? engine::JavaBridge::callStaticObjectMethod(c.c_str(), m.c_str(), s.c_str())
            : engine::JavaBridge::callStaticVoidMethod(c.c_str(), m.c_str(), s.c_str());
    return found ? JNI_TRUE : JNI_FALSE;
}

// The music and effects volumes, {music, effects}.
JNIEXPORT jfloatArray JNICALL
Java_com_kelvarion_pelindra_PelindraProbe_nativeAudioVolumes(JNIEnv* env, jclass) {
    const engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    const jfloat volumes[] = {audio->getBackgroundMusicVolume(), audio->getEffectsVolume()};
    jfloatArray out = env->NewFloatArray(2);
    if (out) env->SetFloatArrayRegion(out, 0, 2, volumes);
    return out;
}

// Calls into the game refused because they came from another thread than the GL one.
JNIEXPORT jlong JNICALL Java_com_kelvarion_pelindra_PelindraProbe_nativeStrayCalls(JNIEnv*,
                                                                                   jclass) {
    return static_cast<jlong>(engine::GameThread::strayCalls());
}

// Quads drawn in the last frame; -1 without a renderer.
JNIEXPORT jlong JNICALL Java_com_kelvarion_pelindra_PelindraProbe_nativeLastFrameQuads(JNIEnv*,
                                                                                       jclass) {
    const engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    return renderer ? static_cast<jlong>(renderer->lastFrameStats().quads) : -1;
}

// The same from a thread of the library's own, which the VM has not seen before.
JNIEXPORT jboolean JNICALL Java_com_kelvarion_pelindra_PelindraProbe_nativeCallHostFromThread(
    JNIEnv* env, jclass, jstring className, jstring methodName, jstring signature) {
    const std::string c = pelindra::fromJava(env, className);
    const std::string m = pelindra::fromJava(env, methodName);
    const std::string s = pelindra::fromJava(env, signature);
    bool found = false;
    std::thread worker([&] {
        found = engine::JavaBridge::callStaticObjectMethod(c.c_str(), m.c_str(), s.c_str());
    });
    worker.join();
    return found ? JNI_TRUE : JNI_FALSE;
}

// Every log line so far, in order.
JNIEXPORT jobjectArray JNICALL Java_com_kelvarion_pelindra_PelindraProbe_nativeLogLines(JNIEnv* env,
                                                                                        jclass) {
    const auto& lines = engine::Log::shared().lines();
    jclass stringClass = env->FindClass("java/lang/String");
    if (!stringClass) return nullptr;
    jobjectArray out = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    if (!out) return nullptr;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        jstring line = env->NewStringUTF(lines[i].c_str());
        if (!line) return nullptr;  // out of memory: the error is pending for Java
        env->SetObjectArrayElement(out, static_cast<jsize>(i), line);
        env->DeleteLocalRef(line);
    }
    return out;
}

}  // extern "C"
