// SdlEventTranslator: SDL's events turned into the game's touches and keys and the host's calls.
#pragma once

#include <SDL_events.h>

#include <optional>
#include <utility>

#include "engine/platform/host/HostInput.h"
#include "engine/platform/host/Letterbox.h"
#include "engine/platform/host/WindowTouches.h"

namespace engine {

// Turns SDL's events into the host's input. The left mouse button is one finger (id 0) from
// press to release; a real finger keeps SDL's id (WindowTouches.h); each touch is posted in the
// picture's pixels, and one that begins in the letterbox's bars goes nowhere. Fingers are not
// counted here: the game's touch dispatcher follows them, as it does every host's. Escape,
// Backspace and the Android back button are the back key; F11 and Alt+Enter switch fullscreen;
// minimising sends the app to the background and restoring brings it back; closing the window
// quits.
class SdlEventTranslator {
  public:
    static constexpr int kMouseTouchId = WindowTouches::kMouseTouchId;

    explicit SdlEventTranslator(HostInput input) : input_(std::move(input)) {}

    // The window's size, which finger positions (0 … 1 across it) are scaled by.
    void setWindowSize(int width, int height);
    // Where the picture sits in the window; until it is set, the picture is the whole window.
    void setPicture(const Letterbox& picture) { picture_ = picture; }
    void handle(const SDL_Event& event);

    bool inBackground() const { return background_; }

  private:
    void handleWindow(const SDL_WindowEvent& event);
    void handleFinger(const SDL_TouchFingerEvent& event);
    // Out of the window into the picture, and on to the game.
    void post(const std::optional<FingerTouch>& touch);
    void goToBackground();
    void comeBack();

    HostInput input_;
    int width_ = 0, height_ = 0;
    std::optional<Letterbox> picture_;
    WindowTouches touches_;
    bool background_ = false;
};

}  // namespace engine
