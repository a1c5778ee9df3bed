// DesktopPlayer and its Options: the game in an SDL2 window, started like the phone's host does.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/host/HostInput.h"
#include "engine/platform/host/Letterbox.h"
#include "engine/platform/sdl/SdlEventTranslator.h"
#include "engine/platform/sdl/SdlMixerMusic.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace desktop {

struct Options {
    int width = 0;  // 0 × 0: fit the screen
    int height = 0;
    bool fullscreen = false;
    std::string assets;        // the asset folder
    std::string data;          // the writable folder: key-value store, saved pictures
    std::string analyticsUrl;  // usage-report endpoint; empty: the game's default
    std::optional<std::string> analyticsTid;  // usage-report property; none: the build's
    std::string scene;   // a scene to open after start-up instead of playing from the splash
    bool dialog = true;  // missing assets are shown in a dialog as well as on stderr
    bool drawEveryFrame = false;  // draw and swap still frames too
};

// The game in a window: SDL2 brings the events, the director runs on real time, SDL2_mixer
// plays the music. Starts the library through the same entry points the phone's host calls.
class DesktopPlayer final {
  public:
    // run()'s status when the asset folder is missing or damaged (said on stderr and in a
    // dialog), and when no window could be opened at all (no display).
    static constexpr int kAssetsMissing = 1;
    static constexpr int kNoDisplay = 3;

    explicit DesktopPlayer(Options options);
    ~DesktopPlayer();
    DesktopPlayer(const DesktopPlayer&) = delete;
    DesktopPlayer& operator=(const DesktopPlayer&) = delete;

    // Plays until the window is closed; 0 then, 2 for an unknown --scene.
    int run();

  private:
    bool assetsReady() const;
    bool open();
    void installServices();
    // The app's icon on the window, once the assets can be read.
    void showIcon();
    // Replaces the running scene with the named one; false, with the known names logged, when
    // there is none of that name.
    bool openScene(const std::string& name);
    void close();

    // Where the window's events go: touches, the back key, pause and resume straight to the
    // library's entry points; a new size, fullscreen and the end here.
    engine::HostInput input();
    // The window has a new size: the picture is laid out in it again.
    void resized();
    void toggleFullscreen();

    // The picture's place in a window of this size; the game sees only that box.
    void layOut(int width, int height);

    Options options_;
    std::unique_ptr<engine::SdlWindow> window_;
    // The music's player, handed to the library; none without an audio device.
    std::unique_ptr<engine::SdlMixerMusic> music_;
    engine::Letterbox letterbox_;
    engine::SdlEventTranslator events_{input()};
    bool started_ = false;
    bool quit_ = false;
};

}  // namespace desktop
