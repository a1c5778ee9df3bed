// JNIEnv per thread: attaching and detaching threads, clearing exceptions, calling static methods.
#include "engine/platform/jni/JniEnv.h"

#include "engine/base/Log.h"
#include "engine/platform/jni/JniClasses.h"
#include "engine/services/HostBridge.h"

namespace engine {

namespace {

// A thread the library attached is detached again when it ends, so the VM can shut down.
struct Attachment {
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};

}  // namespace

JNIEnv* currentJniEnv() {
    auto* vm = static_cast<JavaVM*>(HostBridge::javaVM());
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint got = vm->GetEnv(&env, JNI_VERSION_1_4);
    if (got == JNI_OK) return static_cast<JNIEnv*>(env);
    if (got != JNI_EDETACHED) return nullptr;
    JNIEnv* attached = nullptr;
    JavaVMAttachArgs args{JNI_VERSION_1_4, const_cast<char*>(kAttachedThreadName), nullptr};
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), &args) != JNI_OK)
        return nullptr;
    thread_local Attachment attachment;
    attachment.vm = vm;
    return attached;
}

bool clearJavaException(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    engine::log("JNI: a Java exception from %s was cleared", what);
    return true;
}

bool callStaticVoid(JNIEnv* env, const HostMethod& method, const jvalue* args) {
    jclass klass = findJavaClass(env, method.className);
    if (!klass) return false;
    jmethodID id = env->GetStaticMethodID(klass, method.name, method.signature);
    if (!id) {
        env->ExceptionClear();  // NoSuchMethodError
        env->DeleteLocalRef(klass);
        return false;
    }
    env->CallStaticVoidMethodA(klass, id, args);
    clearJavaException(env, method.name);
    env->DeleteLocalRef(klass);
    return true;
}

}  // namespace engine
