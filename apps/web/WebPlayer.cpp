#include "WebPlayer.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "NativeEntry.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/sdl/DesktopHostBridge.h"
#include "engine/platform/sdl/NoticeMessageBox.h"
#include "engine/platform/web/WebAudioBackend.h"
#include "engine/render/GlesRenderer.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/MessageBox.h"
#include "engine/services/UserDefault.h"
#include "frame/GoogleAnalytics.h"

extern "C" {
void pelindra_page_frame(int frame, double milliseconds, const char* scene);
void pelindra_data_sync();
}

namespace web {

namespace {

engine::GLView* view() {
    return engine::Director::getInstance()->getOpenGLView();
}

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
    engine::Director::getInstance()->setRenderer(nullptr);
}

bool WebPlayer::start() {
    engine::Log::shared().setEcho(true);  // into the page's console
    engine::Log::shared().setVerbose(options_.verbose);
    std::string why;
    canvas_ = engine::WebCanvas::create(why);
    if (!canvas_) {
        engine::log("web: %s", why.c_str());
        engine::WebCanvas::showOnPage("error", "Pelindra cannot play here: " + why + ".");
        return false;
    }
    int pw = 0, ph = 0;
    canvas_->drawableSize(pw, ph);
    renderer_ = engine::GlesRenderer::create(pw, ph);
    if (!renderer_) {
        engine::log("web: WebGL gave no renderer");
        engine::WebCanvas::showOnPage("error", "Pelindra cannot play here: WebGL would not draw.");
        return false;
    }
    installServices();

    engine::Director* director = engine::Director::getInstance();
    director->setFixedDeltaTime(0);  // real time
    director->setRenderer(renderer_.get());

    int ww = 0, wh = 0;
    canvas_->size(ww, wh);
    engine::DesktopHost& host = *this;
    events_ = std::make_unique<engine::WebEvents>(host);
    pelindra::onLibraryLoad(nullptr);
    pelindra::onSurfaceCreated(ww, wh);
    engine::log("web: playing in a %dx%d canvas (%dx%d pixels)", ww, wh, pw, ph);
    emscripten_set_beforeunload_callback(this, onUnload);
    emscripten_set_webglcontextlost_callback("#canvas", this, EM_TRUE, onContextLost);
    emscripten_set_webglcontextrestored_callback("#canvas", this, EM_TRUE, onContextRestored);
    emscripten_request_animation_frame_loop(onAnimationFrame, this);
    return true;
}

void WebPlayer::installServices() {
    pelindra::setAssetPath(options_.assets);
    pelindra::setDataPath(options_.data);

    engine::JavaBridge::setBackend(std::make_unique<engine::DesktopHostBridge>());
    engine::MessageBox::setBackend(std::make_unique<engine::NoticeMessageBox>(
        [](const std::string& notice) { engine::WebCanvas::showOnPage("notice", notice); }));
    if (!options_.analyticsUrl.empty()) GoogleAnalytics::setEndpoint(options_.analyticsUrl);
    if (!options_.trackingId.empty()) GoogleAnalytics::setTrackingId(options_.trackingId);
    engine::AudioEngine::getInstance()->setBackend(std::make_unique<engine::WebAudioBackend>());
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
    engine::Director* director = engine::Director::getInstance();
    const double before = emscripten_get_now();
    director->mainLoop();
    const double work = emscripten_get_now() - before;
    // The page's measuring hook: the frame's work and the running scene's layer.
    const engine::Scene* scene = director->getRunningScene();
    const char* name =
        scene && !scene->getChildren().empty() ? scene->getChildren().front()->typeName() : "";
    pelindra_page_frame(++frames_, work, name);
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
    pelindra::onSurfaceCreated(pw, ph);
    contextLost_ = false;
    engine::logWarning("web: WebGL is back");
}

void WebPlayer::touchBegan(int id, float x, float y) {
    if (engine::GLView* v = view()) v->handleTouchesBegin(1, &id, &x, &y);
}
void WebPlayer::touchMoved(int id, float x, float y) {
    if (engine::GLView* v = view()) v->handleTouchesMove(1, &id, &x, &y);
}
void WebPlayer::touchEnded(int id, float x, float y) {
    if (engine::GLView* v = view()) v->handleTouchesEnd(1, &id, &x, &y);
}
void WebPlayer::touchCancelled(int id, float x, float y) {
    if (engine::GLView* v = view()) v->handleTouchesCancel(1, &id, &x, &y);
}

void WebPlayer::backKey() {
    engine::Director::getInstance()->getKeypadDispatcher().dispatchBackClicked();
}

void WebPlayer::background() {
    pelindra::onPause();
    // A hidden page may never come back.
    engine::UserDefault::getInstance()->flush();
    pelindra_data_sync();
}

void WebPlayer::foreground() {
    pelindra::onResume();
}

void WebPlayer::toggleFullscreen() {
    EmscriptenFullscreenChangeEvent state;
    if (emscripten_get_fullscreen_status(&state) == EMSCRIPTEN_RESULT_SUCCESS && state.isFullscreen)
        emscripten_exit_fullscreen();
    else
        emscripten_request_fullscreen("#canvas", EM_TRUE);  // the page's letterbox goes along
}

void WebPlayer::resized(int, int) {
    // The design keeps stretching over the whole canvas: touches by its CSS size, the drawing
    // by its drawing buffer.
    canvas_->fitDrawingBuffer();
    int ww = 0, wh = 0, pw = 0, ph = 0;
    canvas_->size(ww, wh);
    canvas_->drawableSize(pw, ph);
    if (engine::GLView* v = view())
        v->setFrameSize({static_cast<float>(ww), static_cast<float>(wh)});
    if (renderer_) renderer_->resize(pw, ph);
}

}  // namespace web
