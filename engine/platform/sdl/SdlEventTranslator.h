// SdlEventTranslator: SDL's events turned into the host's calls.
#pragma once

#include <SDL_events.h>

#include "engine/platform/host/DesktopHost.h"
#include "engine/platform/host/FingerTracker.h"

namespace engine {

// Turns SDL's events into the host's calls. The left mouse button is one finger (id 0) from
// press to release; real fingers get ids of their own from 1 up; Escape, Backspace and the
// Android back button are the back key; F11 and Alt+Enter switch fullscreen; minimising sends the
// app to the background and restoring brings it back; closing the window quits.
class SdlEventTranslator {
  public:
    static constexpr int kMouseTouchId = FingerTracker::kMouseTouchId;

    explicit SdlEventTranslator(DesktopHost& host) : host_(host), fingers_(host) {}

    // The window's size, which finger positions (0 … 1 across it) are scaled by.
    void setWindowSize(int width, int height);
    void handle(const SDL_Event& event);

    bool inBackground() const { return background_; }

  private:
    void handleWindow(const SDL_WindowEvent& event);
    void handleFinger(const SDL_TouchFingerEvent& event);
    void goToBackground();
    void comeBack();

    DesktopHost& host_;
    int width_ = 0, height_ = 0;
    FingerTracker fingers_;
    bool background_ = false;
};

}  // namespace engine
