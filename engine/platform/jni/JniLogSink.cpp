// The JNI log sink: each line handed to the Java host's kLogLine with its level.
#include "engine/platform/jni/JniLogSink.h"

#include <atomic>

#include "engine/platform/jni/JniEnv.h"
#include "engine/platform/jni/JniHostMethods.h"

namespace engine {

void writeToJavaLog(LogLevel level, const char* line, void*) {
    static std::atomic<bool> missing{false};
    // A line the call itself logs (a Java exception cleared) does not go round again.
    thread_local bool writing = false;
    if (missing || writing) return;
    JNIEnv* env = currentJniEnv();
    if (!env) return;
    writing = true;
    jstring text = env->NewStringUTF(line);
    if (text) {
        jvalue args[2];
        args[0].i = static_cast<jint>(level);
        args[1].l = text;
        if (!callStaticVoid(env, kLogLine, args)) missing = true;
        env->DeleteLocalRef(text);
    } else {
        env->ExceptionClear();
    }
    writing = false;
}

}  // namespace engine
