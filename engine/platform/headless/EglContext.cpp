// EglContext: opening the display, choosing a config, making the context and its framebuffer.
#include "engine/platform/headless/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Matches whole names in a space-separated extension list, since one name may be the prefix of
// another. Looking for "EGL_KHR_image" in "EGL_KHR_image_base EGL_KHR_image", the first hit is
// followed by '_' and rejected; the search resumes 13 characters on and accepts the second, which
// follows a space and ends the string. A null list counts as empty.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t length = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length) {
        const bool starts = p == list || p[-1] == ' ';
        const bool ends = p[length] == ' ' || p[length] == '\0';
        if (starts && ends) return true;
    }
    return false;
}

// The 8-bit sizes are minimums, and only the first match in EGL's own sorting order is taken. Null
// means that nothing matched or the query failed, which openDisplay() uses to try its next choice.
EGLConfig chooseConfig(EGLDisplay display, EGLint surfaceType) {
    const EGLint attributes[] = {EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_ES2_BIT,
                                 EGL_SURFACE_TYPE,
                                 surfaceType,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1) return nullptr;
    return config;
}

}  // namespace

std::unique_ptr<EglContext> EglContext::create(int width, int height, Surface surface) {
    if (width <= 0 || height <= 0) {
        log("EGL: no context for a %dx%d surface", width, height);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it. From here on an early
    // return runs the destructor, which cleans up whatever was made so far.
    std::unique_ptr<EglContext> context(new EglContext());
    context->width_ = width;
    context->height_ = height;
    context->wanted_ = surface;
    // The order matters: openDisplay() settles display_, config_ and wanted_, and makeContext()
    // reads all three.
    if (!context->openDisplay() || !context->makeContext()) return nullptr;
    return context;
}

EglContext::~EglContext() {
    destroyContext();
    // The display stays initialised for the rest of the process: terminating it unloads
    // Mesa's driver, which leaves a few of its allocations behind, and the next context made
    // here would only initialise it again.
    eglReleaseThread();
}

bool EglContext::openDisplay() {
    // Client extensions are asked for without a display; an EGL that has none answers null, which
    // hasExtension() takes as not found.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    EGLDisplay display = EGL_NO_DISPLAY;
    if (hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay)
            display =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    // Reached with no display when the surfaceless platform is not offered, its entry point is
    // missing or it gave nothing.
    if (display == EGL_NO_DISPLAY) display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        log("EGL: no display available (error 0x%x), drawing is off", eglGetError());
        return false;
    }
    display_ = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        log("EGL: the display does not offer OpenGL ES");
        return false;
    }
    // For Any, a missing pbuffer configuration is no error yet: config_ stays null and the
    // framebuffer object path below takes over.
    if (wanted_ != Surface::Framebuffer) config_ = chooseConfig(display, EGL_PBUFFER_BIT);
    if (!config_ && wanted_ == Surface::Pbuffer) {
        log("EGL: no pbuffer configuration");
        return false;
    }
    if (!config_) {
        if (!hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
            log("EGL: neither a pbuffer nor a surfaceless context is available");
            return false;
        }
        // Turns Any into the path really taken, so that makeContext(), now and on each recreate(),
        // makes no pbuffer.
        wanted_ = Surface::Framebuffer;
        // The surface type no longer matters, as nothing but a framebuffer object is drawn into.
        // It must still be given, because EGL would otherwise ask for window support by default.
        config_ = chooseConfig(display, EGL_DONT_CARE);
        if (!config_) config_ = chooseConfig(display, EGL_PBUFFER_BIT);
        if (!config_) {
            log("EGL: no RGBA8 GL ES 2 configuration");
            return false;
        }
    }
    log("EGL %d.%d on %s", major, minor, eglQueryString(display, EGL_VENDOR));
    return true;
}

// Works only from display_, config_, wanted_ and the size, which destroyContext() leaves alone, so
// recreate() can call it again.
bool EglContext::makeContext() {
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, contextAttributes);
    if (context_ == EGL_NO_CONTEXT) {
        context_ = nullptr;
        log("EGL: cannot create a GL ES 2 context (error 0x%x)", eglGetError());
        return false;
    }
    if (wanted_ != Surface::Framebuffer) {
        const EGLint surfaceAttributes[] = {EGL_WIDTH, width_, EGL_HEIGHT, height_, EGL_NONE};
        surface_ = eglCreatePbufferSurface(display_, config_, surfaceAttributes);
        if (surface_ == EGL_NO_SURFACE) {
            surface_ = nullptr;
            log("EGL: cannot create a %dx%d pbuffer (error 0x%x)", width_, height_, eglGetError());
            destroyContext();
            return false;
        }
    }
    // On the framebuffer path surface_ is null, that is EGL_NO_SURFACE, which the surfaceless
    // context extension checked in openDisplay() allows.
    if (!eglMakeCurrent(display_, surface_, surface_, context_)) {
        log("EGL: cannot make the context current (error 0x%x)", eglGetError());
        destroyContext();
        return false;
    }
    if (wanted_ == Surface::Framebuffer) {
        // GL can only be queried now that the context is current. RGBA4 is the fallback because
        // core GL ES 2 has no 8-bit RGBA renderbuffer format.
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        const GLenum format =
            hasExtension(extensions, "GL_OES_rgb8_rgba8") ? GL_RGBA8_OES : GL_RGBA4;
        glGenRenderbuffers(1, &colorBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
        glRenderbufferStorage(GL_RENDERBUFFER, format, width_, height_);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  colorBuffer_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            log("EGL: the %dx%d window framebuffer is incomplete", width_, height_);
            destroyContext();
            return false;
        }
    }
    return true;
}

// Safe to call on a half-made context and more than once: handles are checked before use and
// cleared afterwards. display_ is null only if openDisplay() failed before storing it.
void EglContext::destroyContext() {
    if (!display_) return;
    // GL deletes act on the current context, so with another one current these names could hit its
    // objects. They are then just forgotten and go with their own context.
    if (context_ && framebuffer_ && eglGetCurrentContext() == context_) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &colorBuffer_);
    }
    framebuffer_ = colorBuffer_ = 0;
    // Released first, because EGL puts off destroying a context or surface for as long as it is
    // current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display_, surface_);
    if (context_) eglDestroyContext(display_, context_);
    surface_ = context_ = nullptr;
}

bool EglContext::makeCurrent() {
    if (!context_ || !eglMakeCurrent(display_, surface_, surface_, context_)) return false;
    // For a pbuffer framebuffer_ is 0, which binds the surface's own default framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

// On failure context_ stays null, so makeCurrent() returns false until a later recreate()
// succeeds.
bool EglContext::recreate() {
    destroyContext();
    if (!makeContext()) return false;
    log("EGL: context re-created");
    return true;
}

}  // namespace engine
