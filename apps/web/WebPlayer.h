// WebPlayer and its Options: the game in the page's WebGL canvas, one frame per animation frame.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/host/HostInput.h"
#include "engine/platform/web/WebCanvas.h"
#include "engine/platform/web/WebEvents.h"
#include "engine/platform/web/WebMusic.h"

namespace web {

struct Options {
    std::string assets = "/assets";  // where the page's packed assets are mounted
    std::string data = "/data";  // the writable folder (saved pictures); the store is the page's
    std::string analyticsUrl;    // usage-report endpoint; empty: the game's default
    std::string trackingId;      // usage-report property; empty: the game's default
    bool verbose = false;        // every log line to the console, not only warnings and errors
};

// The game in the page: the canvas's WebGL draws, the page's events come in between frames,
// one director frame runs per animation frame on real time, Web Audio plays the music. Starts
// the library through the same entry points the phone's host calls.
class WebPlayer final {
  public:
    explicit WebPlayer(Options options);
    ~WebPlayer();
    WebPlayer(const WebPlayer&) = delete;
    WebPlayer& operator=(const WebPlayer&) = delete;

    // Opens the canvas and, in a task of the page's own after this one, starts the game and the
    // frames (so that neither holds the page up long); false (and a message on the page) when
    // the page has no WebGL.
    bool start();
    // One of the display's animation frames (its time in milliseconds): a game frame when one
    // is due, at most 60 a second.
    void animationFrame(double now);
    // One director frame, unless the page is hidden or WebGL is lost.
    void runFrame();
    // The browser took the WebGL context away (a GPU reset, too many contexts) and gave it back.
    void contextLost();
    void contextRestored();

  private:
    // The game itself and its frames (the task start() leaves for it); a message on the page
    // when WebGL draws nothing.
    void startGame();
    void installServices();
    // The canvas's CSS size and drawing buffer handed to the game.
    void layOut();

    // Where the page's events go: touches, the back key and resume straight to the library's
    // entry points; going to the background, a new size and fullscreen here.
    engine::HostInput input();
    // Paused, with the store and the saved pictures made durable: a hidden page may never
    // come back.
    void background();
    void resized();
    void toggleFullscreen();

    Options options_;
    std::unique_ptr<engine::WebCanvas> canvas_;
    std::unique_ptr<engine::WebEvents> events_;
    engine::WebMusic music_;  // handed to the library; the player lives as long as the page
    int frames_ = 0;
    double nextFrameAt_ = 0;  // when the next game frame is due, in the display's milliseconds
    bool contextLost_ = false;
};

}  // namespace web
