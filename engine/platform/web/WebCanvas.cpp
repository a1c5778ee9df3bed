// WebCanvas: making the WebGL context, fitting the drawing buffer, and reporting the sizes.
#include "engine/platform/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

// Creates a WebGL 1 context on the page's canvas, makes it current, and works with two separate
// sizes: the CSS box, read afresh from the page on each call, and the drawing buffer, which
// fitDrawingBuffer() sets. create() fits the buffer once; when the box or the pixel ratio changes
// later, fitDrawingBuffer() has to run again, or drawableSize() goes on reporting the old buffer.
extern "C" void pelindra_page_message(const char* kind, const char* text);

namespace engine {

namespace {
constexpr const char* kCanvas = "#canvas";
// The pictures are drawn for the 768 x 1024 design at twice its size at most: a drawing buffer
// beyond this shows no more detail, only costs fill (a tablet at 2x would draw 2048 x 2731).
constexpr double kMostWidth = 1536, kMostHeight = 2048;
}  // namespace

std::unique_ptr<WebCanvas> WebCanvas::create(std::string& why) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;  // an opaque window, as on the desktop
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0 ||
        emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        why = "this browser gives the page no WebGL";
        return nullptr;
    }
    std::unique_ptr<WebCanvas> canvas(new WebCanvas());
    canvas->context_ = static_cast<int>(context);
    canvas->fitDrawingBuffer();
    return canvas;
}

WebCanvas::~WebCanvas() {
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebCanvas::fitDrawingBuffer() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
    if (w > 0 && h > 0) ratio = std::min({ratio, kMostWidth / w, kMostHeight / h});
    emscripten_set_canvas_element_size(kCanvas,
                                       std::max(1, static_cast<int>(std::lround(w * ratio))),
                                       std::max(1, static_cast<int>(std::lround(h * ratio))));
}

void WebCanvas::size(int& width, int& height) const {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    // A canvas without a box measures 0 × 0 and is reported as 1 × 1, so neither side is ever
    // zero.
    width = std::max(1, static_cast<int>(std::lround(w)));
    height = std::max(1, static_cast<int>(std::lround(h)));
}

void WebCanvas::drawableSize(int& width, int& height) const {
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
}

void WebCanvas::showOnPage(const char* kind, const std::string& text) {
    pelindra_page_message(kind, text.c_str());
}

}  // namespace engine
