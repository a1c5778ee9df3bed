// EglContext: a window-less GL ES 2 context on Mesa's surfaceless platform, pbuffer or FBO.
#pragma once

#include <memory>

namespace engine {

// A GL ES 2 context for drawing without a window, on Mesa's surfaceless platform (software
// rasteriser when there is no GPU). The window's framebuffer is a pbuffer of the window size
// when the display offers one, otherwise a framebuffer object in a surfaceless context; either
// way it is bound after create(), makeCurrent() and recreate(), so a renderer made then draws
// into it.
class EglContext {
  public:
    enum class Surface {
        Any,          // a pbuffer if there is one, else a framebuffer object
        Pbuffer,      // only a pbuffer
        Framebuffer,  // a surfaceless context drawing into a framebuffer object
    };

    // Null, with a log line, when there is no EGL display or no context can be made: the
    // engine then runs without drawing.
    static std::unique_ptr<EglContext> create(int width, int height,
                                              Surface surface = Surface::Any);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    bool makeCurrent();
    // The surface is lost for real: the context and everything in it are destroyed and a new
    // one is made current. Tell the renderer with surfaceRecreated() afterwards.
    bool recreate();

    int width() const { return width_; }
    int height() const { return height_; }
    bool usesPbuffer() const { return surface_ != nullptr; }
    // 0 for a pbuffer, else the framebuffer object standing in for the window.
    unsigned windowFramebuffer() const { return framebuffer_; }

  private:
    EglContext() = default;
    bool openDisplay();
    bool makeContext();
    void destroyContext();

    int width_ = 0, height_ = 0;
    Surface wanted_ = Surface::Any;
    // EGL handles, kept as the pointers they are so that EGL's headers stay out of here.
    void* display_ = nullptr;
    void* config_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    unsigned framebuffer_ = 0;
    unsigned colorBuffer_ = 0;
};

}  // namespace engine
