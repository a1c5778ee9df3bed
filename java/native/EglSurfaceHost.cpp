// What the phone's platform gives a GL surface view, for the JVM host: an EGL context and a
// window-less surface of the view's size, current on the view's render thread. It is not part
// of libpelindra.so, which only draws in whatever context its host made current.
#include <GLES2/gl2.h>
#include <jni.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "JniStrings.h"
#include "engine/assets/Image.h"  // host door: the test host saves its pictures
#include "engine/platform/headless/EglContext.h"

namespace {

engine::EglContext* context(jlong handle) {
    return reinterpret_cast<engine::EglContext*>(handle);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

extern "C" {

// A context and surface current on the calling thread; 0 where EGL has none to give.
JNIEXPORT jlong JNICALL Java_com_kelvarion_pelindra_EglSurface_nativeCreate(JNIEnv*, jclass,
                                                                            jint width,
                                                                            jint height) {
    std::unique_ptr<engine::EglContext> gl =
        engine::EglContext::create(width, height, engine::EglContext::Surface::Pbuffer);
    // A display without pbuffers still draws, into a framebuffer object.
    if (!gl) gl = engine::EglContext::create(width, height);
    return reinterpret_cast<jlong>(gl.release());
}

JNIEXPORT jboolean JNICALL Java_com_kelvarion_pelindra_EglSurface_nativeMakeCurrent(JNIEnv*, jclass,
                                                                                    jlong handle) {
    return handle && context(handle)->makeCurrent() ? JNI_TRUE : JNI_FALSE;
}

// The context and everything made in it are gone; no context is current afterwards.
JNIEXPORT void JNICALL Java_com_kelvarion_pelindra_EglSurface_nativeDestroy(JNIEnv*, jclass,
                                                                            jlong handle) {
    std::unique_ptr<engine::EglContext> gone(context(handle));
}

// The surface's pixels as the player sees them (opaque), written to a PNG.
JNIEXPORT jboolean JNICALL Java_com_kelvarion_pelindra_EglSurface_nativeSavePicture(JNIEnv* env,
                                                                                    jclass,
                                                                                    jlong handle,
                                                                                    jstring path) {
    if (!handle) return JNI_FALSE;
    const engine::EglContext& gl = *context(handle);
    const int w = gl.width(), h = gl.height();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, gl.windowFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows run bottom up; a picture's top down.
    std::vector<std::uint8_t> picture(rgba.size());
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(row * (h - 1 - y)), row,
                    picture.begin() + static_cast<std::ptrdiff_t>(row * y));
    for (std::size_t i = 3; i < picture.size(); i += 4) picture[i] = 255;
    return engine::Image::savePNG(pelindra::fromJava(env, path), w, h, picture, false) ? JNI_TRUE
                                                                                       : JNI_FALSE;
}

}  // extern "C"
