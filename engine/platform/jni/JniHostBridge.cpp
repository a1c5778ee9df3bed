// JniHostBridge: looking up the class and static method and calling it, void or object.
#include "engine/platform/jni/JniHostBridge.h"

#include "engine/platform/jni/JniClasses.h"
#include "engine/platform/jni/JniEnv.h"

namespace engine {

bool JniHostBridge::callStatic(const HostCall& call, HostReturn returns) {
    JNIEnv* env = currentJniEnv();
    if (!env) return false;
    jclass klass = findJavaClass(env, call.className.c_str());
    if (!klass) return false;
    jmethodID method =
        env->GetStaticMethodID(klass, call.methodName.c_str(), call.signature.c_str());
    if (!method) {
        env->ExceptionClear();  // NoSuchMethodError
        env->DeleteLocalRef(klass);
        return false;
    }
    if (returns == HostReturn::Object) {
        jobject result = env->CallStaticObjectMethod(klass, method);
        if (result) env->DeleteLocalRef(result);
    } else {
        env->CallStaticVoidMethod(klass, method);
    }
    // The host's own failure is not the game's: it is cleared and the call counts as made.
    clearJavaException(env, call.methodName.c_str());
    env->DeleteLocalRef(klass);
    return true;
}

}  // namespace engine
