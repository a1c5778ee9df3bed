// The desktop player: its window and services, the real-time loop, touches, keys and resizing.
#include "DesktopPlayer.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "AssetCheck.h"
#include "engine/assets/Image.h"  // host door: the window icon
#include "engine/base/Log.h"
#include "engine/core/Director.h"       // host door: whether a renderer runs
#include "engine/core/SceneRegistry.h"  // host door: --scene opens one by name
#include "engine/platform/host/DesktopHostBridge.h"
#include "engine/platform/host/NoticeMessageBox.h"
#include "engine/services/HostBridge.h"
#include "engine/services/MessageBox.h"
#include "frame/UsageReport.h"  // host door: the reports' endpoint
#include "pelindra/pelindra.hpp"

namespace desktop {

namespace {
using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::microseconds(1000000 / 60);
// How long an event wait lasts while the app sits in the background.
constexpr int kBackgroundWaitMs = 100;

constexpr int kDesignWidth = 768;
constexpr int kDesignHeight = 1024;
// The app's icon, the largest the assets hold.
constexpr const char* kIconFile = "Icon@2x.png";

}  // namespace

DesktopPlayer::DesktopPlayer(Options options) : options_(std::move(options)) {}

engine::HostInput DesktopPlayer::input() {
    return {.touch = pelindra_post_touch,
            .backKey = pelindra_post_back_key,
            .background = pelindra_pause,
            .foreground = pelindra_resume,
            .resized = [this](int, int) { resized(); },
            .toggleFullscreen = [this] { toggleFullscreen(); },
            .quit = [this] { quit_ = true; }};
}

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
        engine::logWarning("pelindra: %s", why.c_str());
        return false;
    }
    return true;
}

void DesktopPlayer::installServices() {
    engine::HostBridge::setBackend(std::make_unique<engine::DesktopHostBridge>());
    engine::SdlWindow* window = window_.get();
    engine::MessageBox::setBackend(std::make_unique<engine::NoticeMessageBox>(
        [window](const std::string& notice) { window->setTitle("Pelindra — " + notice); }));
    if (!options_.analyticsUrl.empty()) UsageReport::setEndpoint(options_.analyticsUrl);
    if (options_.analyticsTid) UsageReport::setTrackingId(*options_.analyticsTid);

    // The music is handed to the library with the configuration (run); without a device the
    // library's own silence keeps the same clock.
    std::string why;
    music_ = engine::SdlMixerMusic::open(why);
    if (!music_) engine::logWarning("desktop: %s; the music stays silent", why.c_str());
}

void DesktopPlayer::showIcon() {
    engine::Image icon;
    if (icon.initWithImageFile(kIconFile))
        window_->setIcon(icon.width(), icon.height(), icon.rgba().data());
    else
        engine::logWarning("desktop: no window icon (%s cannot be read)", kIconFile);
}

bool DesktopPlayer::assetsReady() const {
    const auto problem = checkAssets(options_.assets);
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

    int ww = 0, wh = 0;
    window_->size(ww, wh);
    events_.setWindowSize(ww, wh);
    letterbox_ = engine::Letterbox::fit(ww, wh, kDesignWidth, kDesignHeight);
    // The library draws in the window's GL context, on real time, and plays through the mixer.
    pelindra_config config =
        pelindra::config(options_.assets, options_.data, letterbox_.width, letterbox_.height);
    const pelindra_audio music = music_ ? pelindra::audio(*music_) : pelindra_audio{};
    if (music_) config.audio = &music;
    pelindra::start(config);
    if (!engine::Director::getInstance()->getRenderer())
        engine::logWarning("desktop: the window has no renderer; nothing will be drawn");
    pelindra_set_draw_every_frame(options_.drawEveryFrame ? 1 : 0);
    layOut(ww, wh);
    showIcon();
    started_ = true;
    engine::log("desktop: playing in a %dx%d window; data in %s", ww, wh, options_.data.c_str());
    if (!options_.scene.empty() && !openScene(options_.scene)) {
        close();
        return 2;
    }

    auto deadline = Clock::now();
    while (!quit_) {
        SDL_Event event;
        if (events_.inBackground()) {
            // Nothing is drawn in the background: sleep in the event queue until it changes.
            if (SDL_WaitEventTimeout(&event, kBackgroundWaitMs)) events_.handle(event);
            deadline = Clock::now();
            continue;
        }
        while (!quit_ && SDL_PollEvent(&event)) events_.handle(event);
        if (quit_) break;
        // A still frame draws nothing and the window keeps showing the last one.
        if (pelindra_draw_frame()) window_->swap();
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
    engine::SceneRegistry& scenes = engine::SceneRegistry::getInstance();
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
        pelindra_shutdown();
        started_ = false;
    }
    // The library has let the player go.
    music_.reset();
    engine::MessageBox::setBackend(nullptr);
    engine::HostBridge::setBackend(nullptr);
    window_.reset();
    SDL_Quit();
}

void DesktopPlayer::layOut(int width, int height) {
    letterbox_ = engine::Letterbox::fit(width, height, kDesignWidth, kDesignHeight);
    events_.setPicture(letterbox_);
    // The design stretches over the letterbox alone, which keeps its shape: exact fit inside,
    // in pixels (more of them on a high-density screen) on the drawing surface.
    int pw = 0, ph = 0;
    window_->drawableSize(pw, ph);
    const engine::Letterbox pixels = engine::Letterbox::fit(pw, ph, kDesignWidth, kDesignHeight);
    const pelindra_layout layout = {letterbox_.width, letterbox_.height, pw,           ph, pixels.x,
                                    pixels.y,         pixels.width,      pixels.height};
    pelindra_surface_layout(&layout);
}

void DesktopPlayer::resized() {
    // The window's own size, not the event's: SDL sends a stale one when fullscreen ends
    // without a window manager to ask.
    int width = 0, height = 0;
    window_->size(width, height);
    layOut(width, height);
    engine::log("desktop: the window is %dx%d, the picture %dx%d at (%d, %d)", width, height,
                letterbox_.width, letterbox_.height, letterbox_.x, letterbox_.y);
}

void DesktopPlayer::toggleFullscreen() {
    const bool fullscreen = !window_->isFullscreen();
    if (!window_->setFullscreen(fullscreen)) {
        engine::logWarning("desktop: cannot switch fullscreen (%s)", SDL_GetError());
        return;
    }
    engine::log("desktop: %s", fullscreen ? "fullscreen" : "in a window");
    resized();
}

}  // namespace desktop
