// SdlWindow: the desktop player's window with a GLES2 context current in it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// The desktop window: an SDL2 window with an OpenGL ES 2 context made current on it. Owns SDL's
// video subsystem for as long as it lives.
class SdlWindow {
  public:
    struct Options {
        std::string title = "Pelindra";
        int width = 0;  // 0 × 0: 3:4, as tall as fits the screen
        int height = 0;
        bool fullscreen = false;
    };

    // Null, with the reason in `why`, when there is no display or no GL ES 2 context.
    static std::unique_ptr<SdlWindow> create(const Options& options, std::string& why);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void swap();
    // The window in the units mouse and touch events use.
    void size(int& width, int& height) const;
    // The drawing surface in pixels (larger than size() on a high-density screen).
    void drawableSize(int& width, int& height) const;
    std::uint32_t id() const;
    void setTitle(const std::string& title);
    // The picture the window manager shows for the window: width × height RGBA8 pixels, rows
    // top down. False when SDL cannot take it.
    bool setIcon(int width, int height, const std::uint8_t* rgba);
    // Fullscreen on the window's display, or back to the window it was.
    bool setFullscreen(bool fullscreen);
    bool isFullscreen() const;

    // Below this the window does not shrink: the buttons stay big enough for a finger.
    static constexpr int kMinimumWidth = 240;
    static constexpr int kMinimumHeight = 320;

    // The 3:4 window that fits a usable area of the screen (with a margin), never above the
    // 768 × 1024 design.
    static void fitPortrait(int usableWidth, int usableHeight, int& width, int& height);

  private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;                     // SDL_GLContext
    int windowedWidth_ = 0, windowedHeight_ = 0;  // the size before fullscreen
};

}  // namespace engine
