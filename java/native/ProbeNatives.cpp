// The JVM tests' probe of the host bridge's JNI mechanics: calls any static method, from the
// calling thread or from a native thread of its own, through a bridge of this library's own
// (the game's calls cannot be made to fail from Java). Loaded beside libpelindra.so by the tests
// only; the production library holds none of this.
#include <jni.h>

#include <memory>
#include <string>
#include <thread>

#include "JniStrings.h"
#include "engine/base/Log.h"
#include "engine/platform/jni/JniClasses.h"
#include "engine/platform/jni/JniHostBridge.h"
#include "engine/platform/jni/JniHostMethods.h"
#include "engine/platform/jni/JniLogSink.h"
#include "engine/services/HostBridge.h"

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    // As libpelindra.so does: the engine's host classes kept with the app's class loader.
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_4) == JNI_OK)
        engine::keepJavaClasses(static_cast<JNIEnv*>(env), engine::kJniHostMethods);
    engine::HostBridge::setJavaVM(vm);
    engine::HostBridge::setBackend(std::make_unique<engine::JniHostBridge>());
    return JNI_VERSION_1_4;
}

// The bridge's answer for any static method, as the game would call it.
JNIEXPORT jboolean JNICALL Java_com_kelvarion_pelindra_PelindraProbe_nativeCallHost(
    JNIEnv* env, jclass, jstring className, jstring methodName, jstring signature,
    jboolean returnsObject) {
    const std::string c = pelindra::fromJava(env, className);
    const std::string m = pelindra::fromJava(env, methodName);
    const std::string s = pelindra::fromJava(env, signature);
    const bool found =
        returnsObject == JNI_TRUE
            ? engine::HostBridge::callStaticObjectMethod(c.c_str(), m.c_str(), s.c_str())
            : engine::HostBridge::callStaticVoidMethod(c.c_str(), m.c_str(), s.c_str());
    return found ? JNI_TRUE : JNI_FALSE;
}

// The same from a thread of the library's own, which the VM has not seen before.
JNIEXPORT jboolean JNICALL Java_com_kelvarion_pelindra_PelindraProbe_nativeCallHostFromThread(
    JNIEnv* env, jclass, jstring className, jstring methodName, jstring signature) {
    const std::string c = pelindra::fromJava(env, className);
    const std::string m = pelindra::fromJava(env, methodName);
    const std::string s = pelindra::fromJava(env, signature);
    bool found = false;
    std::thread worker([&] {
        found = engine::HostBridge::callStaticObjectMethod(c.c_str(), m.c_str(), s.c_str());
    });
    worker.join();
    return found ? JNI_TRUE : JNI_FALSE;
}

// A line through the JNI log sink, from this thread or from a native thread of its own.
JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraProbe_nativeLogToHost(
    JNIEnv* env, jclass, jstring line, jboolean fromThread) {
    const std::string text = pelindra::fromJava(env, line);
    if (fromThread != JNI_TRUE) {
        engine::writeToJavaLog(engine::LogLevel::Chatter, text.c_str(), nullptr);
        return;
    }
    std::thread worker(
        [&] { engine::writeToJavaLog(engine::LogLevel::Chatter, text.c_str(), nullptr); });
    worker.join();
}

// What the probe's bridge logged, oldest first.
JNIEXPORT jobjectArray JNICALL
Java_com_kelvarion_pelindra_PelindraProbe_nativeBridgeLogLines(JNIEnv* env, jclass) {
    const auto& lines = engine::Log::getInstance().lines();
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
