#include "DesktopPlayer.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "AssetCheck.h"
#include "NativeEntry.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/SceneRegistry.h"
#include "engine/platform/sdl/DesktopHostBridge.h"
#include "engine/platform/sdl/NoticeMessageBox.h"
#include "engine/platform/sdl/SdlEventTranslator.h"
#include "engine/platform/sdl/SdlMixerAudioBackend.h"
#include "engine/render/GlesRenderer.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/MessageBox.h"
#include "engine/services/UserDefault.h"
#include "frame/GoogleAnalytics.h"

namespace desktop {

namespace {
using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::microseconds(1000000 / 60);
// How long an event wait lasts while the app sits in the background.
constexpr int kBackgroundWaitMs = 100;

engine::GLView* view() {
    return engine::Director::getInstance()->getOpenGLView();
}
}  // namespace

DesktopPlayer::DesktopPlayer(Options options) : options_(std::move(options)) {}

DesktopPlayer::~DesktopPlayer() {
    close();
}

bool DesktopPlayer::open() {
    engine::SdlWindow::Options w;
    w.width = options_.width;
    w.height = options_.height;
    w.fullscreen = options_.fullscreen;
    std::string why;
    window_ = engine::SdlWindow::create(w, why);
    if (!window_) {
        std::fprintf(stderr, "pelindra: %s\n", why.c_str());
        return false;
    }
    int pw = 0, ph = 0;
    window_->drawableSize(pw, ph);
    renderer_ = engine::GlesRenderer::create(pw, ph);
    if (!renderer_) engine::log("desktop: the window has no renderer; nothing will be drawn");
    return true;
}

void DesktopPlayer::installServices() {
    auto* files = engine::FileUtils::sharedFileUtils();
    files->setSearchPaths({options_.assets});
    files->setWritablePath(options_.data);
    engine::UserDefault::setStorePath(options_.data);

    engine::JavaBridge::setBackend(std::make_unique<engine::DesktopHostBridge>());
    engine::SdlWindow* window = window_.get();
    engine::MessageBox::setBackend(std::make_unique<engine::NoticeMessageBox>(
        [window](const std::string& notice) { window->setTitle("Pelindra — " + notice); }));
    if (!options_.analyticsUrl.empty()) GoogleAnalytics::setEndpoint(options_.analyticsUrl);
    if (options_.analyticsTid) GoogleAnalytics::setTrackingId(*options_.analyticsTid);

    std::string why;
    auto audio = engine::SdlMixerAudioBackend::create(why);
    if (!audio) engine::log("desktop: %s; the music stays silent", why.c_str());
    engine::AudioEngine::getInstance()->setBackend(std::move(audio));
}

bool DesktopPlayer::assetsReady() const {
    const auto problem = checkAssetFolder(options_.assets);
    if (!problem) return true;
    const std::string text = describeAssetProblem(options_.assets, *problem);
    engine::logError("pelindra: %s", text.c_str());
    // Where there is no display the dialog cannot open; the terminal has the message anyway.
    if (options_.dialog && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Pelindra cannot start",
                                                    text.c_str(), nullptr) != 0)
        engine::log("desktop: no dialog (%s)", SDL_GetError());
    return false;
}

int DesktopPlayer::run() {
    // A black window is no answer: missing pictures are said before any window opens.
    if (!assetsReady()) return kAssetsMissing;
    if (!open()) return kNoDisplay;
    installServices();

    engine::Director* director = engine::Director::getInstance();
    director->setFixedDeltaTime(0);  // real time
    director->setRenderer(renderer_.get());

    int ww = 0, wh = 0;
    window_->size(ww, wh);
    engine::SdlEventTranslator events(*this);
    events.setWindowSize(ww, wh);
    pelindra::onLibraryLoad(nullptr);
    pelindra::onSurfaceCreated(ww, wh);
    started_ = true;
    engine::log("desktop: playing in a %dx%d window; data in %s", ww, wh, options_.data.c_str());
    if (!options_.scene.empty() && !openScene(options_.scene)) {
        close();
        return 2;
    }

    auto deadline = Clock::now();
    while (!quit_) {
        SDL_Event event;
        if (events.inBackground()) {
            // Nothing is drawn in the background: sleep in the event queue until it changes.
            if (SDL_WaitEventTimeout(&event, kBackgroundWaitMs)) events.handle(event);
            deadline = Clock::now();
            continue;
        }
        while (!quit_ && SDL_PollEvent(&event)) events.handle(event);
        if (quit_) break;
        director->mainLoop();
        window_->swap();
        // Vsync may or may not hold the swap; the frame rate is capped at 60 either way.
        deadline += kFrame;
        const auto now = Clock::now();
        if (deadline > now)
            std::this_thread::sleep_until(deadline);
        else if (now - deadline > kFrame)
            deadline = now;  // fell behind: no burst of frames to catch up
    }
    close();
    return 0;
}

bool DesktopPlayer::openScene(const std::string& name) {
    engine::SceneRegistry& scenes = engine::SceneRegistry::shared();
    engine::Scene* scene = scenes.create(name);
    if (!scene) {
        std::string known;
        for (const std::string& n : scenes.names()) known += (known.empty() ? "" : ", ") + n;
        engine::logError("pelindra: there is no scene \"%s\"; the scenes are %s", name.c_str(),
                         known.c_str());
        return false;
    }
    engine::Director::getInstance()->replaceScene(scene);
    return true;
}

void DesktopPlayer::close() {
    if (started_) {
        // The running scene ends, the network worker stops, the store is flushed and closed.
        pelindra::shutdown();
        started_ = false;
    }
    engine::Director::getInstance()->setRenderer(nullptr);
    renderer_.reset();
    engine::AudioEngine::getInstance()->setBackend(nullptr);
    engine::MessageBox::setBackend(nullptr);
    engine::JavaBridge::setBackend(nullptr);
    window_.reset();
    SDL_Quit();
}

void DesktopPlayer::touchBegan(int id, float x, float y) {
    if (engine::GLView* v = view()) v->handleTouchesBegin(1, &id, &x, &y);
}
void DesktopPlayer::touchMoved(int id, float x, float y) {
    if (engine::GLView* v = view()) v->handleTouchesMove(1, &id, &x, &y);
}
void DesktopPlayer::touchEnded(int id, float x, float y) {
    if (engine::GLView* v = view()) v->handleTouchesEnd(1, &id, &x, &y);
}
void DesktopPlayer::touchCancelled(int id, float x, float y) {
    if (engine::GLView* v = view()) v->handleTouchesCancel(1, &id, &x, &y);
}

void DesktopPlayer::backKey() {
    engine::Director::getInstance()->getKeypadDispatcher().dispatchBackClicked();
}

void DesktopPlayer::background() {
    pelindra::onPause();
}

void DesktopPlayer::foreground() {
    pelindra::onResume();
}

void DesktopPlayer::resized(int width, int height) {
    // The design keeps stretching over the whole window: touches by the new frame size, the
    // drawing by the new surface size.
    if (engine::GLView* v = view())
        v->setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    int pw = 0, ph = 0;
    window_->drawableSize(pw, ph);
    if (renderer_) renderer_->resize(pw, ph);
}

}  // namespace desktop
