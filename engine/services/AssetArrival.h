// AssetArrival: how much of each scene's files a host delivering them in parts has handed over.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

// How much of a scene's files have arrived, for a host that delivers the game's files in parts
// (the page fetches each activity's pictures in the background after the first screen). A
// scene no host has spoken of is all there, as it is natively from the start.
class AssetArrival {
  public:
    static AssetArrival& getInstance();

    // 0 (nothing yet) to 1 (everything the scene reads is there).
    float progress(const std::string& scene) const;
    bool arrived(const std::string& scene) const { return progress(scene) >= 1.0f; }

    // The host: what has come in so far for the scene, clamped to 0 … 1.
    void setProgress(const std::string& scene, float fraction);
    // Everything there again (tests, a host that starts over).
    void clear() { progress_.clear(); }

    // A scene the player now waits for (its loading screen is up): the host hears of it, so
    // that it can bring that scene's files in before the others.
    void waitFor(const std::string& scene) const;
    void setWaitListener(std::function<void(const std::string&)> listener) {
        waitListener_ = std::move(listener);
    }

  private:
    std::map<std::string, float> progress_;
    std::function<void(const std::string&)> waitListener_;
};

}  // namespace engine
