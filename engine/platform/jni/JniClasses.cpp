// JniClasses: the global references taken at load, and the look-up that prefers them.
#include "engine/platform/jni/JniClasses.h"

#include <map>
#include <mutex>
#include <string>

namespace engine {

namespace {

// What load kept: the library's one record of the VM's classes (global references live until
// the VM ends, as the library does).
struct KeptClasses {
    std::mutex mutex;
    std::map<std::string, jclass> classes;  // null: missing at load
    jobject loader = nullptr;               // the app's class loader
    jmethodID loadClass = nullptr;
};

KeptClasses& kept() {
    static KeptClasses held;
    return held;
}

// The class loader of a class, as a global reference; null (nothing pending) when it has none.
jobject loaderOf(JNIEnv* env, jclass klass) {
    jclass classClass = env->GetObjectClass(klass);
    jmethodID getClassLoader =
        env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = getClassLoader ? env->CallObjectMethod(klass, getClassLoader) : nullptr;
    env->ExceptionClear();
    env->DeleteLocalRef(classClass);
    if (!loader) return nullptr;
    jobject global = env->NewGlobalRef(loader);
    env->DeleteLocalRef(loader);
    return global;
}

// The class through the app's loader ("a/b/C" as "a.b.C"); null, nothing pending, without it.
jclass throughLoader(JNIEnv* env, jobject loader, jmethodID loadClass, const char* name) {
    if (!loader || !loadClass) return nullptr;
    std::string binary = name;
    for (char& c : binary)
        if (c == '/') c = '.';
    jstring text = env->NewStringUTF(binary.c_str());
    if (!text) {
        env->ExceptionClear();
        return nullptr;
    }
    auto* klass = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, text));
    env->DeleteLocalRef(text);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();  // ClassNotFoundException
        return nullptr;
    }
    return klass;
}

}  // namespace

void keepJavaClasses(JNIEnv* env, std::span<const HostMethod> methods) {
    KeptClasses& k = kept();
    std::lock_guard<std::mutex> lock(k.mutex);
    for (const HostMethod& method : methods) {
        if (k.classes.contains(method.className)) continue;
        jclass local = env->FindClass(method.className);
        if (!local) {
            env->ExceptionClear();  // NoClassDefFoundError
            k.classes[method.className] = nullptr;
            continue;
        }
        k.classes[method.className] = static_cast<jclass>(env->NewGlobalRef(local));
        if (!k.loader) {
            k.loader = loaderOf(env, local);
            jclass loaderClass = env->FindClass("java/lang/ClassLoader");
            if (loaderClass) {
                k.loadClass = env->GetMethodID(loaderClass, "loadClass",
                                               "(Ljava/lang/String;)Ljava/lang/Class;");
                env->DeleteLocalRef(loaderClass);
            }
            env->ExceptionClear();
        }
        env->DeleteLocalRef(local);
    }
}

jclass findJavaClass(JNIEnv* env, const char* name) {
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    {
        KeptClasses& k = kept();
        std::lock_guard<std::mutex> lock(k.mutex);
        if (auto found = k.classes.find(name); found != k.classes.end())
            return found->second ? static_cast<jclass>(env->NewLocalRef(found->second)) : nullptr;
        loader = k.loader;
        loadClass = k.loadClass;
    }
    if (jclass klass = env->FindClass(name)) return klass;
    env->ExceptionClear();  // NoClassDefFoundError
    return throughLoader(env, loader, loadClass, name);
}

}  // namespace engine
