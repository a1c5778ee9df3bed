// Java strings handed to the library, read as the UTF-16 they are.
#include "JniStrings.h"

#include <string>

#include "Utf16.h"

namespace pelindra {

std::string fromJava(JNIEnv* env, jstring text) {
    if (!text) return {};
    // GetStringUTFChars would give modified UTF-8: a character outside the BMP as two encoded
    // surrogates, a path no file system knows.
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    static_assert(sizeof(jchar) == sizeof(char16_t));
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return {};
    }
    return utf8FromUtf16(units);
}

}  // namespace pelindra
