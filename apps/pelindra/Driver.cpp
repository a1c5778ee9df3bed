// The driver's boot through the entry points, 1/60 s frames, touches, keys, callbacks and shots.
#include "Driver.h"

#include <cmath>

#include "Dump.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"       // host door: the driver's set, scene and shot
#include "engine/core/Globals.h"        // host door: the driver's set, scene and shot
#include "engine/core/SceneRegistry.h"  // host door: the driver's set, scene and shot
#include "engine/nodes/Scene.h"         // host door: the driver's set, scene and shot
#include "engine/platform/headless/EglContext.h"
#include "engine/render/Renderer.h"    // host door: the driver's set, scene and shot
#include "engine/render/Screenshot.h"  // host door: the driver's set, scene and shot
#include "engine/services/HostBridgeRecorder.h"
#include "engine/services/MessageBox.h"
#include "frame/UsageReport.h"  // host door: the driver's set, scene and shot
#include "pelindra/pelindra.hpp"

namespace driver {

namespace {
constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kTapFrames = 3;  // a tap's frames while the finger is down, and after
}  // namespace

// Only keeps the options. The library starts in boot(), which has to come before dump(),
// hostCalls() and messageBoxes(): they dereference recorder pointers that are null until then.
Driver::Driver(Options options) : options_(std::move(options)) {}

Driver::~Driver() {
    // The library lets its renderer go while the context is still current.
    pelindra_shutdown();
    gl_.reset();
}

// Asked of the director at each use rather than stored, since the library owns the renderer;
// callers must expect null when running without drawing.
engine::Renderer* Driver::renderer() const {
    return engine::Director::getInstance()->getRenderer();
}

void Driver::boot() {
    auto bridge = std::make_unique<engine::HostBridgeRecorder>();
    bridge_ = bridge.get();
    engine::HostBridge::setBackend(std::move(bridge));
    auto messages = std::make_unique<engine::MessageBoxRecorder>();
    messages_ = messages.get();
    engine::MessageBox::setBackend(std::move(messages));
    if (!options_.analyticsUrl.empty()) UsageReport::setEndpoint(options_.analyticsUrl);
    if (options_.analyticsTid) UsageReport::setTrackingId(*options_.analyticsTid);

    if (options_.render) {
        gl_ = engine::EglContext::create(options_.width, options_.height);
        if (!gl_) engine::log("driver: no EGL drawing here; running without a renderer");
    }
    pelindra_config config =
        pelindra::config(options_.assets, options_.data, options_.width, options_.height);
    config.frame_seconds = kFrameSeconds;
    config.draw = gl_ ? 1 : 0;  // the library builds its renderer in the EGL context
    pelindra::start(config);
    pelindra_set_draw_every_frame(options_.drawEveryFrame ? 1 : 0);
}

void Driver::frames(int n) {
    // Frames the driver does not wait for are looked at only when a picture is taken.
    if (renderer()) renderer()->setFramesWatched(options_.finish);
    for (int i = 0; i < n; ++i) {
        // A frame that drew nothing has nothing to wait for.
        if (pelindra_draw_frame() && options_.finish && renderer()) renderer()->finish();
    }
}

// Rounds to the nearest frame, because a float may fall just short of a whole number: 0.7f comes
// to 41.9999993 frames, which truncation would make 41 instead of 42. Less than half a frame runs
// none.
void Driver::wait(float seconds) {
    frames(static_cast<int>(std::lround(static_cast<double>(seconds) / kFrameSeconds)));
}

// Callers speak in design points, but the entry point takes pixels of the view. Before there is a
// view the touch is dropped silently. The second argument stays 0, so the driver plays a single
// finger.
void Driver::touch(int phase, engine::Vec2 design) {
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return;
    const engine::Vec2 pixel = view->convertDesignToView(design);
    pelindra_post_touch(phase, 0, pixel.x, pixel.y);
}

void Driver::down(engine::Vec2 design) {
    touch(PELINDRA_TOUCH_BEGIN, design);
}
void Driver::move(engine::Vec2 design) {
    touch(PELINDRA_TOUCH_MOVE, design);
}
void Driver::up(engine::Vec2 design) {
    touch(PELINDRA_TOUCH_END, design);
}

// Takes 3 + 3 = 6 frames, a tenth of a second of game time, so the game runs while the finger is
// down. Each wobble starts from the original point, so the finger cannot drift further than
// `jitter`. Without jitter nothing is drawn from the sequence, and later wobbles are unaffected.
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
    // The distance is drawn before the angle; swapping the two would change every seeded run. With
    // a jitter of 8, a remainder of 500 gives 4 points, and an angle remainder of 900 is a quarter
    // turn, which moves y alone.
    const double distance = jitter * static_cast<double>(wobble_() % 1001) / 1000;
    const double angle = kTurn * static_cast<double>(wobble_() % 3600) / 3600;
    return {design.x + static_cast<float>(distance * std::cos(angle)),
            design.y + static_cast<float>(distance * std::sin(angle))};
}

void Driver::drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    down(from);
    glide(from, to, steps);
    up(to);
    frames(1);
}

void Driver::rub(engine::Vec2 a, engine::Vec2 b, int moves) {
    for (int i = 0; i < moves; ++i) {
        move(i % 2 == 0 ? a : b);
        frames(1);
    }
}

void Driver::glide(engine::Vec2 from, engine::Vec2 to, int steps) {
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        move(from + (to - from) * t);
        frames(1);
    }
}

// Runs no frames itself, unlike tap() and drag(); the same holds for background(), foreground()
// and surface().
void Driver::back() {
    pelindra_post_back_key();
}

void Driver::background() {
    pelindra_pause();
}

void Driver::foreground() {
    pelindra_resume();
}

void Driver::surface() {
    if (gl_ && !gl_->recreate()) engine::log("driver: the drawing surface could not be made again");
    // Called without an EGL context too, so that a run without drawing still goes through the
    // library's surface handling.
    pelindra_surface_created(options_.width, options_.height);
}

bool Driver::hostCallback(const std::string& method, const std::string& text) {
    if (method == "ScaleMyView")
        pelindra_scale_my_view(text.c_str());
    else if (method == "isAdColonyAdAvailable")
        pelindra_video_ad_available();
    else if (method == "AdColonyVideoShown")
        pelindra_video_ad_shown();
    else
        return false;
    return true;
}

bool Driver::openScene(const std::string& name) {
    engine::Scene* scene = engine::SceneRegistry::getInstance().create(name);
    // The running scene is left in place when the name is unknown.
    if (!scene) return false;
    engine::Director::getInstance()->replaceScene(scene);
    return true;
}

bool Driver::setGlobal(const std::string& name, const std::string& value, std::string& why) {
    using Result = engine::Globals::SetResult;
    auto& globals = engine::Globals::getInstance();
    const Result result = globals.set(name, value);
    if (result == Result::Set) return true;
    if (result == Result::NoSuchNumber) {
        why = "set: no int or float global '" + name + "'";
        return false;
    }
    // The value is read back only to name the global's type. Setting an int global n to abc gives
    // "set: 'abc' is not a number the int global 'n' takes"; a number too large gives "is out of
    // range for the int global 'n'".
    const auto current = globals.get(name);
    const std::string global =
        std::string(current && std::holds_alternative<int>(*current) ? "the int" : "the float") +
        " global '" + name + "'";
    why = "set: '" + value + "' is " +
          (result == Result::OutOfRange ? "out of range for " : "not a number ") + global +
          (result == Result::OutOfRange ? "" : " takes");
    return false;
}

// Steps no frames, so callers let the game run first, as the demo tour does with wait().
bool Driver::shot(const std::string& path, std::string& why) {
    if (!renderer()) {
        why = "shot needs --render (and a working EGL)";
        return false;
    }
    if (!engine::saveFramePNG(*renderer(), path)) {
        why = "could not write " + path;
        return false;
    }
    return true;
}

nlohmann::json Driver::dump() const {
    return makeDump(*bridge_, *messages_, renderer());
}

}  // namespace driver
