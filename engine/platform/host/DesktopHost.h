// DesktopHost: what a window's events ask of the host that plays the game in it.
#pragma once

namespace engine {

// What the window's events mean to the game: one finger or several (window pixels, y down),
// the back key, going to the background and back, a new window size, switching fullscreen,
// the end.
class DesktopHost {
  public:
    virtual ~DesktopHost() = default;
    virtual void touchBegan(int id, float x, float y) = 0;
    virtual void touchMoved(int id, float x, float y) = 0;
    virtual void touchEnded(int id, float x, float y) = 0;
    virtual void touchCancelled(int id, float x, float y) = 0;
    virtual void backKey() = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    virtual void resized(int width, int height) = 0;
    virtual void toggleFullscreen() = 0;
    virtual void quit() = 0;
};

}  // namespace engine
