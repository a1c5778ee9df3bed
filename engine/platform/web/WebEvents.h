// WebEvents: the page's mouse, touch, key and visibility events turned into the host's input.
#pragma once

#include <emscripten/html5.h>

#include <optional>

#include "engine/platform/host/HostInput.h"
#include "engine/platform/host/WindowTouches.h"

namespace engine {

// Turns the page's events into the host's input, the same input the desktop window gives: the
// left mouse button is one finger (id 0) from press to release, also when the pointer leaves
// the canvas; a finger on a touch screen keeps the page's id (WindowTouches.h), and the game's
// touch dispatcher follows it as it does every host's; Escape and
// Backspace are the back key; Alt+Enter switches fullscreen (F11 stays the browser's); the page
// being hidden (tab switched, window minimised) sends the app to the background and showing it
// brings it back; a new window size resizes. Positions are CSS pixels from the canvas's top-left
// corner, posted as they are: the page letterboxes the canvas itself.
class WebEvents {
  public:
    explicit WebEvents(HostInput input);
    ~WebEvents();
    WebEvents(const WebEvents&) = delete;
    WebEvents& operator=(const WebEvents&) = delete;

    bool inBackground() const { return background_; }

  private:
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static EM_BOOL onResize(int type, const EmscriptenUiEvent* event, void* self);

    void listen(bool on);
    bool mouse(int type, const EmscriptenMouseEvent& event);
    bool touch(int type, const EmscriptenTouchEvent& event);
    // Posts the touch an event made; false when it made none.
    bool post(const std::optional<FingerTouch>& touch);
    void goToBackground();
    void comeBack();

    HostInput input_;
    WindowTouches touches_;
    bool background_ = false;
};

}  // namespace engine
