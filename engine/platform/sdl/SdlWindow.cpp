// The SDL2 window and its GLES2 context: opening, sizing, fullscreen, title, icon, swap.
#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr int kDesignWidth = 768;
constexpr int kDesignHeight = 1024;
}  // namespace

void SdlWindow::fitPortrait(int usableWidth, int usableHeight, int& width, int& height) {
    // A tenth of the screen stays free for the title bar and the panels.
    int h = std::min(kDesignHeight, usableHeight * 9 / 10);
    int w = h * 3 / 4;
    if (w > usableWidth * 9 / 10) {
        w = std::min(kDesignWidth, usableWidth * 9 / 10);
        h = w * 4 / 3;
    }
    width = std::max(w, 96);
    height = std::max(h, 128);
}

std::unique_ptr<SdlWindow> SdlWindow::create(const Options& options, std::string& why) {
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Touches come as touches; a finger must not also move the mouse, nor the mouse make touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // SDL falls back to drivers that show nothing; a window there is no window at all.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        why = "no display (SDL found only its \"" + driver + "\" video driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow());

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    int width = options.width, height = options.height;
    if (width <= 0 || height <= 0) {
        SDL_Rect usable{0, 0, kDesignWidth, kDesignHeight};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        fitPortrait(usable.w, usable.h, width, height);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window->window_) {
        why = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window->window_, kMinimumWidth, kMinimumHeight);
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        why = std::string("no OpenGL ES 2 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    // Vsync where the driver offers it; the player caps the frame rate itself as well.
    if (SDL_GL_SetSwapInterval(1) != 0) log("window: no vsync (%s)", SDL_GetError());
    return window;
}

SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

void SdlWindow::size(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

void SdlWindow::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

std::uint32_t SdlWindow::id() const {
    return SDL_GetWindowID(window_);
}

void SdlWindow::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

bool SdlWindow::setIcon(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return false;
    // SDL copies the pixels for the window manager; the surface only borrows them meanwhile.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgba), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
    return true;
}

bool SdlWindow::setFullscreen(bool fullscreen) {
    if (fullscreen == isFullscreen()) return true;
    if (fullscreen) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        return false;
    // Back to the size it had: without a window manager SDL would keep the screen's.
    if (!fullscreen && windowedWidth_ > 0)
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    return true;
}

bool SdlWindow::isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

}  // namespace engine
