// One static Java method the library finds by name, as JNI names it.
#pragma once

#include <cstring>

namespace engine {

// A minified app keeps exactly these (java/proguard-rules.pro): every method the library
// looks up must be one of the library's table of them.
struct HostMethod {
    const char* className;  // slash-separated: "com/kelvarion/pelindra/PelindraMusic"
    const char* name;
    const char* signature;  // "(Ljava/lang/String;Z)V"

    bool is(const char* cls, const char* method, const char* sig) const {
        return std::strcmp(className, cls) == 0 && std::strcmp(name, method) == 0 &&
               std::strcmp(signature, sig) == 0;
    }
};

}  // namespace engine
