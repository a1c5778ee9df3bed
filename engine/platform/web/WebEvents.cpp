// WebEvents: installing the page's handlers and turning each event into fingers, keys or resizes.
#include "engine/platform/web/WebEvents.h"

#include <cstring>
#include <utility>

// Registers static handlers with the page, each given this object as its user data, and turns what
// they receive into calls on the HostInput. Mouse and touch positions are made relative to the
// canvas, pass through the finger tracker and reach the host by post(); keys and resizes go to the
// host directly. Hiding the page sets background_, which holds back mouse and touch input until
// the page is shown again. What a handler returns decides whether the browser's default action is
// suppressed.
extern "C" void pelindra_canvas_rect(double* left, double* top);

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";
const char* const kDocument = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

// From the page's client area to the canvas's own corner.
void toCanvas(long clientX, long clientY, float& x, float& y) {
    // The corner is asked for at each event, so a canvas that has moved or scrolled still gives
    // right positions. With left at 100, clientX 250 becomes 150, and clientX 60, left of the
    // canvas, becomes -40.
    double left = 0, top = 0;
    pelindra_canvas_rect(&left, &top);
    x = static_cast<float>(static_cast<double>(clientX) - left);
    y = static_cast<float>(static_cast<double>(clientY) - top);
}

// The page's touch event as the phase of each finger it changed.
TouchPhase phaseOf(int type) {
    switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            return TouchPhase::Began;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            return TouchPhase::Moved;
        case EMSCRIPTEN_EVENT_TOUCHCANCEL:
            return TouchPhase::Cancelled;
        default:
            return TouchPhase::Ended;
    }
}

}  // namespace

WebEvents::WebEvents(HostInput input) : input_(std::move(input)) {
    listen(true);
}

WebEvents::~WebEvents() {
    listen(false);
}

// Installs every handler, or takes them all away again.
void WebEvents::listen(bool on) {
    // Emscripten removes the handler of a target and event when it is given a null callback, so
    // the same calls serve both ways.
    void* self = on ? this : nullptr;
    const auto mouse = on ? onMouse : nullptr;
    const auto touch = on ? onTouch : nullptr;
    emscripten_set_mousedown_callback(kCanvas, self, EM_TRUE, mouse);
    // Moves and releases are heard on the whole document: a drag that leaves the canvas is still
    // followed and its release is not lost. Presses are heard on the canvas alone, so one
    // elsewhere on the page starts no finger.
    emscripten_set_mousemove_callback(kDocument, self, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(kDocument, self, EM_TRUE, mouse);
    // The canvas is enough for touches, since a touch keeps sending its events to the element it
    // began on.
    emscripten_set_touchstart_callback(kCanvas, self, EM_TRUE, touch);
    emscripten_set_touchmove_callback(kCanvas, self, EM_TRUE, touch);
    emscripten_set_touchend_callback(kCanvas, self, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(kCanvas, self, EM_TRUE, touch);
    emscripten_set_keydown_callback(kDocument, self, EM_TRUE, on ? onKey : nullptr);
    emscripten_set_visibilitychange_callback(self, EM_TRUE, on ? onVisibility : nullptr);
    emscripten_set_resize_callback(kWindow, self, EM_FALSE, on ? onResize : nullptr);
}

EM_BOOL WebEvents::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    return static_cast<WebEvents*>(self)->mouse(type, *event) ? EM_TRUE : EM_FALSE;
}
EM_BOOL WebEvents::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    return static_cast<WebEvents*>(self)->touch(type, *event) ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebEvents::onKey(int, const EmscriptenKeyboardEvent* event, void* self) {
    auto* events = static_cast<WebEvents*>(self);
    // A held key sends further keydown events; skipping them keeps a long Alt+Enter from switching
    // fullscreen back and forth.
    if (event->repeat) return EM_FALSE;
    if (event->altKey && std::strcmp(event->key, "Enter") == 0) {
        tell(events->input_.toggleFullscreen);
        return EM_TRUE;
    }
    if (std::strcmp(event->key, "Escape") != 0 && std::strcmp(event->key, "Backspace") != 0)
        return EM_FALSE;
    tell(events->input_.backKey);
    return EM_TRUE;  // Backspace is the game's, not the browser's "page back"
}

EM_BOOL WebEvents::onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto* events = static_cast<WebEvents*>(self);
    if (event->hidden)
        events->goToBackground();
    else
        events->comeBack();
    return EM_FALSE;
}

EM_BOOL WebEvents::onResize(int, const EmscriptenUiEvent*, void* self) {
    auto* events = static_cast<WebEvents*>(self);
    tell(events->input_.resized, 0, 0);  // the host measures the canvas itself
    return EM_FALSE;
}

bool WebEvents::mouse(int type, const EmscriptenMouseEvent& event) {
    if (background_) return false;
    float x = 0, y = 0;
    toCanvas(event.clientX, event.clientY, x, y);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            return event.button == 0 && post(touches_.mouseDown(x, y));
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            return post(touches_.mouseMoved(x, y));
        case EMSCRIPTEN_EVENT_MOUSEUP:
            return event.button == 0 && post(touches_.mouseUp(x, y));
        default:
            return false;
    }
}

// Handling a touch also keeps the browser from making mouse events of it, so one finger is
// never seen twice.
bool WebEvents::touch(int type, const EmscriptenTouchEvent& event) {
    if (background_) return true;
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& point = event.touches[i];
        if (!point.isChanged) continue;
        float x = 0, y = 0;
        toCanvas(point.clientX, point.clientY, x, y);
        post(WindowTouches::finger(phaseOf(type), point.identifier, x, y));
    }
    return true;
}

bool WebEvents::post(const std::optional<FingerTouch>& touch) {
    if (!touch) return false;
    tell(input_.touch, touch->phase, touch->id, touch->x, touch->y);
    return true;
}

void WebEvents::goToBackground() {
    if (background_) return;
    background_ = true;
    // The library cancels the touches still down when the game goes to the background.
    touches_.forgetMouse();
    tell(input_.background);
}

void WebEvents::comeBack() {
    // Being shown without having been hidden first is ignored, so each foreground call follows a
    // background one.
    if (!background_) return;
    background_ = false;
    tell(input_.foreground);
}

}  // namespace engine
