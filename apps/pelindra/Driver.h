// Driver and its Options: the phone's host played headless, for the driver and the game tests.
#pragma once

#include <memory>
#include <optional>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Geometry.h"

namespace engine {
class EglContext;
class Renderer;
class HostBridgeRecorder;
class MessageBoxRecorder;
}  // namespace engine

namespace driver {

struct Options {
    int width = 768;
    int height = 1024;
    std::string assets;                       // asset folder; empty: the build's
    std::string data;                         // writable folder: key-value store, saved pictures
    std::string analyticsUrl;                 // usage-report endpoint; empty: the game's default
    std::optional<std::string> analyticsTid;  // usage-report property; none: the build's
    bool render = false;                      // draw with EGL, so that shots work
    bool finish = false;                      // with render: each frame's drawing is done first
    bool drawEveryFrame = false;              // draw still frames too (a benchmark's reference)
};

// Plays the phone's host: starts the library through its entry points, steps frames at exactly
// 1/60 s, hands in touches (at design points), keys and host callbacks, and reads back what the
// game did. The headless driver and the game tests use it alike.
class Driver {
  public:
    explicit Driver(Options options);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Library load, then the first renderer initialisation with the window size.
    void boot();

    void frames(int n);
    void wait(float seconds);
    void down(engine::Vec2 design);
    void move(engine::Vec2 design);
    void up(engine::Vec2 design);
    // Down, 3 frames, up, 3 frames. With a jitter the finger wobbles as a real one does: a move
    // in each of the 3 frames and the lift, each up to `jitter` points from the point, drawn
    // from the driver's own seeded sequence (so a run repeats exactly).
    void tap(engine::Vec2 design, float jitter = 0);
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10);
    // The finger already down goes along the line, `steps` moves a frame apart; it stays down.
    void glide(engine::Vec2 from, engine::Vec2 to, int steps);
    // The finger already down goes to one end and the other in turn, `moves` moves a frame
    // apart, `a` first; it stays down.
    void rub(engine::Vec2 a, engine::Vec2 b, int moves);
    void back();
    void background();
    void foreground();
    // The drawing surface is made again (a later renderer initialisation).
    void surface();

    // A host callback by name; false for an unknown one.
    bool hostCallback(const std::string& method, const std::string& text);
    // Replaces the running scene with NAME::scene(); false when there is no such scene.
    bool openScene(const std::string& name);
    // Sets a game-state global; false (with the reason in `why`) for an unknown name or a value
    // the global cannot take.
    bool setGlobal(const std::string& name, const std::string& value, std::string& why);
    // A PNG of the window; false (with the reason in `why`) without a renderer.
    bool shot(const std::string& path, std::string& why);

    nlohmann::json dump() const;

    const Options& options() const { return options_; }
    engine::HostBridgeRecorder& hostCalls() const { return *bridge_; }
    engine::MessageBoxRecorder& messageBoxes() const { return *messages_; }

  private:
    void touch(int phase, engine::Vec2 design);
    engine::Vec2 wobbled(engine::Vec2 design, float jitter);

    Options options_;
    // The library's renderer, drawing in gl_; null without one.
    engine::Renderer* renderer() const;

    std::unique_ptr<engine::EglContext> gl_;
    engine::HostBridgeRecorder* bridge_ = nullptr;    // owned by the bridge
    engine::MessageBoxRecorder* messages_ = nullptr;  // owned by the message box
    std::mt19937 wobble_{kWobbleSeed};

    static constexpr std::mt19937::result_type kWobbleSeed = 2112;
};

}  // namespace driver
