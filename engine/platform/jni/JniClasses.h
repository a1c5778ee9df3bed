// The host's Java classes, found once at library load with the app's class loader and kept.
#pragma once

#include <jni.h>

#include <span>

#include "engine/services/HostMethod.h"

namespace engine {

// In JNI_OnLoad (on the thread that loads the library, where FindClass asks the loading class's
// own loader): every class the methods name is found and kept as a global reference, and with
// the first one found the loader of the app's classes. FindClass on a thread the library
// attached itself asks only the system's class loader, which on a phone (and in any VM that
// loads an app with a loader of its own) does not know the app's classes. A class that is not
// there at load is noted as missing. A later call adds to what is kept.
void keepJavaClasses(JNIEnv* env, std::span<const HostMethod> methods);

// A new local reference to the named class (slash-separated), for any thread: the one kept at
// load, else FindClass, else the app's class loader kept at load. Null, with no Java exception
// left pending, when the class was missing at load or none finds it.
jclass findJavaClass(JNIEnv* env, const char* name);

}  // namespace engine
