// JniMessageBox: handing the title and text to the host, logging the box when it cannot.
#include "engine/platform/jni/JniMessageBox.h"

#include "engine/base/Log.h"
#include "engine/platform/jni/JniEnv.h"
#include "engine/platform/jni/JniHostMethods.h"

namespace engine {

namespace {

// Calls the host's method with the two strings; false when it cannot be reached.
bool callHost(JNIEnv* env, const std::string& title, const std::string& text) {
    jstring jtitle = env->NewStringUTF(title.c_str());
    jstring jtext = env->NewStringUTF(text.c_str());
    bool reached = false;
    if (jtitle && jtext) {
        jvalue args[2];
        args[0].l = jtitle;
        args[1].l = jtext;
        reached = callStaticVoid(env, kShowMessageBox, args);
    } else {
        env->ExceptionClear();  // out of memory
    }
    if (jtitle) env->DeleteLocalRef(jtitle);
    if (jtext) env->DeleteLocalRef(jtext);
    return reached;
}

}  // namespace

void JniMessageBox::show(const std::string& title, const std::string& text) {
    JNIEnv* env = currentJniEnv();
    if (!env || !callHost(env, title, text))
        engine::log("MessageBox: the host cannot show \"%s\": %s", title.c_str(), text.c_str());
}

}  // namespace engine
