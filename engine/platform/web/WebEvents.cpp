#include "engine/platform/web/WebEvents.h"

#include <cstring>

extern "C" void pelindra_canvas_rect(double* left, double* top);

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";
const char* const kDocument = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

// From the page's client area to the canvas's own corner.
void toCanvas(long clientX, long clientY, float& x, float& y) {
    double left = 0, top = 0;
    pelindra_canvas_rect(&left, &top);
    x = static_cast<float>(static_cast<double>(clientX) - left);
    y = static_cast<float>(static_cast<double>(clientY) - top);
}

}  // namespace

WebEvents::WebEvents(DesktopHost& host) : host_(host) {
    listen(true);
}

WebEvents::~WebEvents() {
    listen(false);
}

// Installs every handler, or takes them all away again.
void WebEvents::listen(bool on) {
    void* self = on ? this : nullptr;
    const auto mouse = on ? onMouse : nullptr;
    const auto touch = on ? onTouch : nullptr;
    emscripten_set_mousedown_callback(kCanvas, self, EM_TRUE, mouse);
    emscripten_set_mousemove_callback(kDocument, self, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(kDocument, self, EM_TRUE, mouse);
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
    if (event->repeat) return EM_FALSE;
    if (event->altKey && std::strcmp(event->key, "Enter") == 0) {
        events->host_.toggleFullscreen();
        return EM_TRUE;
    }
    if (std::strcmp(event->key, "Escape") != 0 && std::strcmp(event->key, "Backspace") != 0)
        return EM_FALSE;
    events->host_.backKey();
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
    events->host_.resized(0, 0);  // the host measures the canvas itself
    return EM_FALSE;
}

bool WebEvents::mouse(int type, const EmscriptenMouseEvent& event) {
    if (background_) return false;
    float x = 0, y = 0;
    toCanvas(event.clientX, event.clientY, x, y);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event.button != 0 || mouseDown_) return false;
            mouseDown_ = true;
            mouseX_ = x;
            mouseY_ = y;
            host_.touchBegan(kMouseTouchId, x, y);
            return true;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (!mouseDown_) return false;
            mouseX_ = x;
            mouseY_ = y;
            host_.touchMoved(kMouseTouchId, x, y);
            return true;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event.button != 0 || !mouseDown_) return false;
            mouseDown_ = false;
            host_.touchEnded(kMouseTouchId, x, y);
            return true;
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
        auto found = fingers_.find(point.identifier);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (found != fingers_.end()) continue;
            const int id = nextFingerId_++;
            fingers_.emplace(point.identifier, Finger{id, x, y});
            host_.touchBegan(id, x, y);
            continue;
        }
        if (found == fingers_.end()) continue;
        const int id = found->second.id;
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            found->second.x = x;
            found->second.y = y;
            host_.touchMoved(id, x, y);
            continue;
        }
        fingers_.erase(found);
        if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL)
            host_.touchCancelled(id, x, y);
        else
            host_.touchEnded(id, x, y);
    }
    if (fingers_.empty()) nextFingerId_ = 1;
    return true;
}

void WebEvents::goToBackground() {
    if (background_) return;
    background_ = true;
    // Fingers still down are lost with the page: their touches are cancelled, not ended.
    if (mouseDown_) {
        mouseDown_ = false;
        host_.touchCancelled(kMouseTouchId, mouseX_, mouseY_);
    }
    for (const auto& entry : fingers_)
        host_.touchCancelled(entry.second.id, entry.second.x, entry.second.y);
    fingers_.clear();
    nextFingerId_ = 1;
    host_.background();
}

void WebEvents::comeBack() {
    if (!background_) return;
    background_ = false;
    host_.foreground();
}

}  // namespace engine
