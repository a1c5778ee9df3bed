// fromJava: a Java string as UTF-8, for the JNI entry points.
#pragma once

#include <jni.h>

#include <string>

namespace pelindra {

// A Java string as UTF-8; empty for null.
std::string fromJava(JNIEnv* env, jstring text);

}  // namespace pelindra
