// The page's player: canvas and services, animation frames, lost contexts, touches, keys, sizing.
#include "WebPlayer.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/base/Log.h"
#include "engine/core/Director.h"  // host door: whether a renderer runs
#include "engine/nodes/Scene.h"    // host door: the running scene
#include "engine/platform/host/DesktopHostBridge.h"
#include "engine/platform/host/NoticeMessageBox.h"
#include "engine/platform/web/WebMusic.h"
#include "engine/services/AssetArrival.h"
#include "engine/services/HostBridge.h"
#include "engine/services/MessageBox.h"
#include "engine/services/UserDefault.h"
#include "frame/UsageReport.h"  // host door: the reports' endpoint
#include "pelindra/pelindra.hpp"

extern "C" {
void pelindra_page_frame(int frame, double milliseconds, const char* scene, int drew);
void pelindra_data_sync();
void pelindra_page_prefer(const char* scene);
}

namespace web {

namespace {

// Touches come in CSS pixels, which a browser sizes as a phone sizes its dp, whatever the
// drawing buffer holds to each of them.
constexpr float kTouchUnitsPerDp = 1;

EM_BOOL onAnimationFrame(double now, void* player) {
    static_cast<WebPlayer*>(player)->animationFrame(now);
    return EM_TRUE;
}

EM_BOOL onContextLost(int, const void*, void* player) {
    static_cast<WebPlayer*>(player)->contextLost();
    return EM_TRUE;  // asks the browser for the context back
}

EM_BOOL onContextRestored(int, const void*, void* player) {
    static_cast<WebPlayer*>(player)->contextRestored();
    return EM_TRUE;
}

const char* onUnload(int, const void*, void*) {
    engine::UserDefault::getInstance()->flush();
    pelindra_data_sync();
    return nullptr;  // no "leave this page?" question
}

}  // namespace

WebPlayer::WebPlayer(Options options) : options_(std::move(options)) {}

WebPlayer::~WebPlayer() {
    events_.reset();
}

bool WebPlayer::start() {
    engine::Log::getInstance().setEcho(true);  // into the page's console
    engine::Log::getInstance().setVerbose(options_.verbose);
    std::string why;
    canvas_ = engine::WebCanvas::create(why);
    if (!canvas_) {
        engine::log("web: %s", why.c_str());
        engine::WebCanvas::showOnPage("error", "Pelindra cannot play here: " + why + ".");
        return false;
    }
    installServices();
    emscripten_async_call([](void* player) { static_cast<WebPlayer*>(player)->startGame(); }, this,
                          0);
    return true;
}

void WebPlayer::startGame() {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    canvas_->size(ww, wh);
    canvas_->drawableSize(pw, ph);
    events_ = std::make_unique<engine::WebEvents>(input());
    pelindra_config config = pelindra::config(options_.assets, options_.data, ww, wh);
    config.density = kTouchUnitsPerDp;
    // The library draws in the canvas's WebGL context, on real time, and plays through the
    // page's Web Audio.
    const pelindra_audio music = pelindra::audio(music_);
    config.audio = &music;
    pelindra::start(config);
    if (!engine::Director::getInstance()->getRenderer()) {
        engine::log("web: WebGL gave no renderer");
        engine::WebCanvas::showOnPage("error", "Pelindra cannot play here: WebGL would not draw.");
        return;
    }
    layOut();
    engine::log("web: playing in a %dx%d canvas (%dx%d pixels)", ww, wh, pw, ph);
    emscripten_set_beforeunload_callback(this, onUnload);
    emscripten_set_webglcontextlost_callback("#canvas", this, EM_TRUE, onContextLost);
    emscripten_set_webglcontextrestored_callback("#canvas", this, EM_TRUE, onContextRestored);
    emscripten_request_animation_frame_loop(onAnimationFrame, this);
}

void WebPlayer::installServices() {
    engine::HostBridge::setBackend(std::make_unique<engine::DesktopHostBridge>());
    engine::MessageBox::setBackend(std::make_unique<engine::NoticeMessageBox>(
        [](const std::string& notice) { engine::WebCanvas::showOnPage("notice", notice); }));
    if (!options_.analyticsUrl.empty()) UsageReport::setEndpoint(options_.analyticsUrl);
    if (!options_.trackingId.empty()) UsageReport::setTrackingId(options_.trackingId);
    engine::AssetArrival::getInstance().setWaitListener(
        [](const std::string& scene) { pelindra_page_prefer(scene.c_str()); });
}

// A display faster than 60 Hz (90, 120, 144) shows more animation frames than the game needs:
// each game frame is due a sixtieth of a second after the last was due, so 120 Hz runs every
// other one and 90 Hz two of three. One due more than a frame ago starts the count afresh.
void WebPlayer::animationFrame(double now) {
    constexpr double kInterval = 1000.0 / 60.0;
    constexpr double kEarly = 2.0;  // a display's frames arrive a little unevenly
    if (nextFrameAt_ > 0 && now < nextFrameAt_ - kEarly) return;
    nextFrameAt_ = (nextFrameAt_ > 0 && now - nextFrameAt_ < kInterval) ? nextFrameAt_ + kInterval
                                                                        : now + kInterval;
    runFrame();
}

void WebPlayer::runFrame() {
    if (events_->inBackground() || contextLost_) return;  // nothing to draw with or for
    const double before = emscripten_get_now();
    // A still frame touches no GL: the canvas is not presented again and keeps its picture.
    const int drew = pelindra_draw_frame();
    const double work = emscripten_get_now() - before;
    // The page's measuring hook: the frame's work, the running scene's layer, whether it drew.
    pelindra_page_frame(++frames_, work, pelindra_running_scene_name(), drew);
}

void WebPlayer::contextLost() {
    contextLost_ = true;
    engine::logWarning("web: the browser took WebGL away; waiting for it to come back");
}

// The drawing surface is new, as after a phone's GL context was lost: the same entry point
// rebuilds what the drawing needs, the scenes go on as they were.
void WebPlayer::contextRestored() {
    int pw = 0, ph = 0;
    canvas_->drawableSize(pw, ph);
    pelindra_surface_created(pw, ph);
    contextLost_ = false;
    engine::logWarning("web: WebGL is back");
}

engine::HostInput WebPlayer::input() {
    return {.touch = pelindra_post_touch,
            .backKey = pelindra_post_back_key,
            .background = [this] { background(); },
            .foreground = pelindra_resume,
            .resized = [this](int, int) { resized(); },
            .toggleFullscreen = [this] { toggleFullscreen(); }};
}

void WebPlayer::background() {
    pelindra_pause();
    engine::UserDefault::getInstance()->flush();
    pelindra_data_sync();
}

void WebPlayer::toggleFullscreen() {
    EmscriptenFullscreenChangeEvent state;
    if (emscripten_get_fullscreen_status(&state) == EMSCRIPTEN_RESULT_SUCCESS && state.isFullscreen)
        emscripten_exit_fullscreen();
    else
        emscripten_request_fullscreen("#canvas", EM_TRUE);  // the page's letterbox goes along
}

void WebPlayer::resized() {
    canvas_->fitDrawingBuffer();
    layOut();
}

// The design keeps stretching over the whole canvas: touches by its CSS size, the drawing by its
// drawing buffer.
void WebPlayer::layOut() {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    canvas_->size(ww, wh);
    canvas_->drawableSize(pw, ph);
    const pelindra_layout layout = {ww, wh, pw, ph, 0, 0, pw, ph};
    pelindra_surface_layout(&layout);
}

}  // namespace web
