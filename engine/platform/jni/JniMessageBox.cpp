#include "engine/platform/jni/JniMessageBox.h"

#include "engine/base/Log.h"
#include "engine/platform/jni/JniEnv.h"

namespace engine {

namespace {

// Calls the host's method with the two strings; false when it cannot be reached.
bool callHost(JNIEnv* env, const std::string& title, const std::string& text) {
    jclass klass = env->FindClass(JniMessageBox::kClassName);
    if (!klass) {
        env->ExceptionClear();
        return false;
    }
    jmethodID method =
        env->GetStaticMethodID(klass, JniMessageBox::kMethodName, JniMessageBox::kSignature);
    if (!method) {
        env->ExceptionClear();
        env->DeleteLocalRef(klass);
        return false;
    }
    jstring jtitle = env->NewStringUTF(title.c_str());
    jstring jtext = env->NewStringUTF(text.c_str());
    if (jtitle && jtext) env->CallStaticVoidMethod(klass, method, jtitle, jtext);
    clearJavaException(env, JniMessageBox::kMethodName);
    if (jtitle) env->DeleteLocalRef(jtitle);
    if (jtext) env->DeleteLocalRef(jtext);
    env->DeleteLocalRef(klass);
    return true;
}

}  // namespace

void JniMessageBox::show(const std::string& title, const std::string& text) {
    JNIEnv* env = currentJniEnv();
    if (!env || !callHost(env, title, text))
        engine::log("MessageBox: the host cannot show \"%s\": %s", title.c_str(), text.c_str());
}

}  // namespace engine
