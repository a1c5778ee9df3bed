// The JNI log sink: each line handed to the Java host's kLogLine with its level.
#include "engine/platform/jni/JniLogSink.h"

#include <atomic>
#include <cstdio>

#include "engine/platform/jni/JniEnv.h"
#include "engine/platform/jni/JniHostMethods.h"

namespace engine {

namespace {

// A line that could not reach the host is said once on standard error, where a developer looks;
// every later line is offered to the host all the same.
void sayTheHostMissedALine() {
    static std::atomic<bool> told{false};
    if (told.exchange(true)) return;
    std::fprintf(stderr,
                 "Log: the host's %s.%s%s cannot be reached; its lines stay in the library\n",
                 kLogLine.className, kLogLine.name, kLogLine.signature);
}

}  // namespace

void writeToJavaLog(LogLevel level, const char* line, void*) {
    // A line the call itself logs (a Java exception cleared) does not go round again.
    thread_local bool writing = false;
    if (writing) return;
    JNIEnv* env = currentJniEnv();
    if (!env) return;
    writing = true;
    jstring text = env->NewStringUTF(line);
    if (text) {
        jvalue args[2];
        args[0].i = static_cast<jint>(level);
        args[1].l = text;
        if (!callStaticVoid(env, kLogLine, args)) sayTheHostMissedALine();
        env->DeleteLocalRef(text);
    } else {
        env->ExceptionClear();
    }
    writing = false;
}

}  // namespace engine
