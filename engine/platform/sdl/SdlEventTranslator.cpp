// SDL's events, one by one, as touches in the picture, keys, window changes and the end.
#include "engine/platform/sdl/SdlEventTranslator.h"

#include <SDL_keycode.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>

namespace engine {

// Sorts each SDL event into a call of the host's input. Mouse and finger events pass through the
// finger tracker, which may drop them, and then through post, which moves them from the window
// into the picture. Window and app events end in goToBackground and comeBack, which share one flag
// so that the host hears of each change once. The window size has to be known before fingers
// arrive, because their positions are fractions of it; mouse positions are already in window
// units.
void SdlEventTranslator::setWindowSize(int width, int height) {
    width_ = width;
    height_ = height;
}

void SdlEventTranslator::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            tell(input_.quit);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            goToBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            comeBack();
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event.window);
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat) break;
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_BACKSPACE:
                case SDLK_AC_BACK:
                    tell(input_.backKey);
                    break;
                case SDLK_F11:
                    tell(input_.toggleFullscreen);
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    if (event.key.keysym.mod & KMOD_ALT) tell(input_.toggleFullscreen);
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A finger on a touch screen makes mouse events too; it is handled as a finger.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            post(touches_.mouseDown(static_cast<float>(event.button.x),
                                    static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            post(touches_.mouseMoved(static_cast<float>(event.motion.x),
                                     static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            post(touches_.mouseUp(static_cast<float>(event.button.x),
                                  static_cast<float>(event.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(event.tfinger);
            break;
        default:
            break;
    }
}

void SdlEventTranslator::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            goToBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        // A minimised window can come back maximised; when it was not in the background, comeBack
        // ignores the event.
        case SDL_WINDOWEVENT_MAXIMIZED:
            comeBack();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Stored before the host is told, so fingers scale by the new size even when the host
            // leaves out resized. The letterbox is not refitted here: post keeps using the old one
            // until setPicture is called.
            setWindowSize(event.data1, event.data2);
            tell(input_.resized, event.data1, event.data2);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            tell(input_.quit);
            break;
        default:
            break;
    }
}

void SdlEventTranslator::handleFinger(const SDL_TouchFingerEvent& event) {
    const float x = event.x * static_cast<float>(width_);
    const float y = event.y * static_cast<float>(height_);
    const TouchPhase phase = event.type == SDL_FINGERDOWN     ? TouchPhase::Began
                             : event.type == SDL_FINGERMOTION ? TouchPhase::Moved
                                                              : TouchPhase::Ended;
    post(WindowTouches::finger(phase, event.fingerId, x, y));
}

void SdlEventTranslator::post(const std::optional<FingerTouch>& touch) {
    // The tracker's empty answer stops here, so callers can post its result unchecked.
    if (!touch || !input_.touch) return;
    float x = touch->x, y = touch->y;
    if (picture_) {
        // A touch that begins in the bars goes nowhere; one that began in the picture and
        // slides into a bar stays on the picture's edge.
        if (touch->phase == static_cast<int>(TouchPhase::Began) && !picture_->contains(x, y))
            return;
        // With the picture at x 100 and 600 wide, window x 150 becomes 50, and a slide to x 40 is
        // held at 0.
        picture_->toPicture(touch->x, touch->y, x, y);
    }
    input_.touch(touch->phase, touch->id, x, y);
}

void SdlEventTranslator::goToBackground() {
    if (background_) return;
    background_ = true;
    // The library cancels the touches still down when the game goes to the background.
    touches_.forgetMouse();
    tell(input_.background);
}

void SdlEventTranslator::comeBack() {
    // A window shown for the first time was never in the background, so the host gets no
    // foreground call for it.
    if (!background_) return;
    background_ = false;
    tell(input_.foreground);
}

}  // namespace engine
