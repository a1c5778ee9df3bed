// The calling thread's JNIEnv, attaching it when needed, and clearing pending Java exceptions.
#pragma once

#include <jni.h>

#include "engine/services/HostMethod.h"

namespace engine {

// The JNIEnv of the calling thread, from the Java VM kept at library load; the thread is
// attached when it is not yet (and detached when it ends). Null when there is no VM (a native host)
// or attaching fails.
JNIEnv* currentJniEnv();

// The name a thread attached by currentJniEnv() has in the VM.
inline constexpr const char* kAttachedThreadName = "pelindra-native";

// Clears a pending Java exception, with one log line naming what raised it; true when there
// was one.
bool clearJavaException(JNIEnv* env, const char* what);

// Finds the host's static void method and calls it with these arguments (as many as its
// signature takes). False when the class or the method is missing, with no exception left
// pending; an exception the method itself throws is cleared and the call counts as made.
bool callStaticVoid(JNIEnv* env, const HostMethod& method, const jvalue* args);

}  // namespace engine
