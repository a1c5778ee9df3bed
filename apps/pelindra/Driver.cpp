#include "Driver.h"

#include <cmath>

#include "Dump.h"
#include "NativeEntry.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Globals.h"
#include "engine/core/SceneRegistry.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/headless/EglContext.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/services/JavaBridgeRecorder.h"
#include "engine/services/MessageBox.h"
#include "frame/GoogleAnalytics.h"

namespace driver {

namespace {
constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kTapFrames = 3;  // a tap's frames while the finger is down, and after
enum Phase { kBegin, kMove, kEnd };
}  // namespace

Driver::Driver(Options options) : options_(std::move(options)) {}

Driver::~Driver() {
    pelindra::shutdown();
    engine::Director::getInstance()->setRenderer(nullptr);
    renderer_.reset();
    gl_.reset();
}

void Driver::boot() {
    pelindra::setAssetPath(options_.assets);
    pelindra::setDataPath(options_.data);

    auto bridge = std::make_unique<engine::JavaBridgeRecorder>();
    bridge_ = bridge.get();
    engine::JavaBridge::setBackend(std::move(bridge));
    auto messages = std::make_unique<engine::MessageBoxRecorder>();
    messages_ = messages.get();
    engine::MessageBox::setBackend(std::move(messages));
    if (!options_.analyticsUrl.empty()) GoogleAnalytics::setEndpoint(options_.analyticsUrl);
    if (options_.analyticsTid) GoogleAnalytics::setTrackingId(*options_.analyticsTid);

    engine::Director* director = engine::Director::getInstance();
    director->setFixedDeltaTime(kFrameSeconds);
    if (options_.render) {
        gl_ = engine::EglContext::create(options_.width, options_.height);
        if (gl_) renderer_ = engine::GlesRenderer::create(options_.width, options_.height);
        if (!renderer_) engine::log("driver: no EGL drawing here; running without a renderer");
        director->setRenderer(renderer_.get());
    }

    pelindra::onLibraryLoad(nullptr);
    pelindra::onSurfaceCreated(options_.width, options_.height);
}

void Driver::frames(int n) {
    engine::Director* director = engine::Director::getInstance();
    for (int i = 0; i < n; ++i) {
        director->mainLoop();
        if (options_.finish && renderer_) renderer_->finish();
    }
}

void Driver::wait(float seconds) {
    frames(static_cast<int>(std::lround(static_cast<double>(seconds) / kFrameSeconds)));
}

void Driver::touch(int phase, engine::Vec2 design) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return;
    const engine::Vec2 pixel = view->convertDesignToView(design);
    const int id = 0;
    switch (phase) {
        case kBegin:
            view->handleTouchesBegin(1, &id, &pixel.x, &pixel.y);
            break;
        case kMove:
            view->handleTouchesMove(1, &id, &pixel.x, &pixel.y);
            break;
        default:
            view->handleTouchesEnd(1, &id, &pixel.x, &pixel.y);
            break;
    }
}

void Driver::down(engine::Vec2 design) {
    touch(kBegin, design);
}
void Driver::move(engine::Vec2 design) {
    touch(kMove, design);
}
void Driver::up(engine::Vec2 design) {
    touch(kEnd, design);
}

void Driver::tap(engine::Vec2 design, float jitter) {
    down(design);
    for (int i = 0; i < kTapFrames; ++i) {
        if (jitter > 0) move(wobbled(design, jitter));
        frames(1);
    }
    up(jitter > 0 ? wobbled(design, jitter) : design);
    frames(kTapFrames);
}

// A point up to `jitter` away, in a direction and at a distance taken from the seeded sequence
// by whole numbers, so the same seed wobbles the same way with any standard library.
engine::Vec2 Driver::wobbled(engine::Vec2 design, float jitter) {
    constexpr double kTurn = 6.283185307179586;
    const double distance = jitter * static_cast<double>(wobble_() % 1001) / 1000;
    const double angle = kTurn * static_cast<double>(wobble_() % 3600) / 3600;
    return {design.x + static_cast<float>(distance * std::cos(angle)),
            design.y + static_cast<float>(distance * std::sin(angle))};
}

void Driver::drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    down(from);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        move(from + (to - from) * t);
        frames(1);
    }
    up(to);
    frames(1);
}

void Driver::back() {
    engine::Director::getInstance()->getKeypadDispatcher().dispatchBackClicked();
}

void Driver::background() {
    pelindra::onPause();
}

void Driver::foreground() {
    pelindra::onResume();
}

void Driver::surface() {
    if (gl_ && !gl_->recreate()) engine::log("driver: the drawing surface could not be made again");
    pelindra::onSurfaceCreated(options_.width, options_.height);
}

bool Driver::hostCallback(const std::string& method, const std::string& text) {
    if (method == "ScaleMyView")
        pelindra::onScaleMyView(text);
    else if (method == "isAdColonyAdAvailable")
        pelindra::onAdColonyAdAvailable();
    else if (method == "AdColonyVideoShown")
        pelindra::onAdColonyVideoShown();
    else
        return false;
    return true;
}

bool Driver::openScene(const std::string& name) {
    engine::Scene* scene = engine::SceneRegistry::shared().create(name);
    if (!scene) return false;
    engine::Director::getInstance()->replaceScene(scene);
    return true;
}

bool Driver::setGlobal(const std::string& name, const std::string& value) {
    return engine::Globals::shared().set(name, value);
}

bool Driver::shot(const std::string& path, std::string& why) {
    if (!renderer_) {
        why = "shot needs --render (and a working EGL)";
        return false;
    }
    if (!engine::saveFramePNG(*renderer_, path)) {
        why = "could not write " + path;
        return false;
    }
    return true;
}

nlohmann::json Driver::dump() const {
    return makeDump(*bridge_, *messages_, renderer_.get());
}

}  // namespace driver
