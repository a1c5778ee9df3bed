// WebCanvas: the page's canvas as the game's window: its WebGL context, sizes and notice line.
#pragma once

#include <memory>
#include <string>

namespace engine {

// The page's canvas as the game's window: a WebGL 1 context on "#canvas" (the renderer's GLES2
// path as it is), its size in CSS pixels (what touches are measured in) and in drawing-buffer
// pixels (what is drawn), and the notice line of the page.
class WebCanvas {
  public:
    // Null, and why, when the browser gives no WebGL.
    static std::unique_ptr<WebCanvas> create(std::string& why);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Sizes the drawing buffer to the canvas's CSS box at the screen's pixel ratio, and never
    // beyond what the pictures hold (1536 x 2048).
    void fitDrawingBuffer();
    void size(int& width, int& height) const;          // CSS pixels
    void drawableSize(int& width, int& height) const;  // drawing-buffer pixels

    // Shows text on the page itself, not only in the console: kind "error" for what stops the
    // game, "notice" for a message box.
    static void showOnPage(const char* kind, const std::string& text);

  private:
    WebCanvas() = default;
    int context_ = 0;
};

}  // namespace engine
