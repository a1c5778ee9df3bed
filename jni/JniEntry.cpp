// The JNI functions the phone's Java host calls; each hands over to the library's entry points.
#include <jni.h>

#include <string>

#include "NativeEntry.h"

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    return static_cast<jint>(pelindra::onLibraryLoad(vm));
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraRenderer_nativeInit(JNIEnv*, jclass,
                                                                               jint width,
                                                                               jint height) {
    pelindra::onSurfaceCreated(width, height);
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraCallbacks_ScaleMyView(JNIEnv* env,
                                                                                 jclass,
                                                                                 jstring text) {
    std::string value;
    if (text) {
        const char* chars = env->GetStringUTFChars(text, nullptr);
        if (chars) {
            value = chars;
            env->ReleaseStringUTFChars(text, chars);
        }
    }
    pelindra::onScaleMyView(value);
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraCallbacks_isAdColonyAdAvailable(JNIEnv*,
                                                                                           jclass) {
    pelindra::onAdColonyAdAvailable();
}

JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_PelindraCallbacks_AdColonyVideoShown(JNIEnv*,
                                                                                        jclass) {
    pelindra::onAdColonyVideoShown();
}

}  // extern "C"
