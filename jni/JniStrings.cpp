#include "JniStrings.h"

namespace pelindra {

std::string fromJava(JNIEnv* env, jstring text) {
    std::string value;
    if (!text) return value;
    if (const char* chars = env->GetStringUTFChars(text, nullptr)) {
        value = chars;
        env->ReleaseStringUTFChars(text, chars);
    }
    return value;
}

}  // namespace pelindra
