// ForwardingAudioBackend: the music's state kept here, each change handed to a player outside.
#pragma once

#include <functional>
#include <string>

#include "engine/services/NullAudioBackend.h"

namespace engine {

// What a player outside the engine (a host's media player, Java's) is told; any may be empty.
struct MusicPlayer {
    std::function<void(const std::string& file, bool loop)> play;
    std::function<void()> stop;
    std::function<void(float volume)> setVolume;
};

// Keeps the null backend's state (what plays, how far in, counted in game time) and tells the
// player when a track starts, when one that played stops, and every change of volume.
class ForwardingAudioBackend final : public NullAudioBackend {
  public:
    explicit ForwardingAudioBackend(MusicPlayer player) : player_(std::move(player)) {}

    bool openMusic(const std::string& file) override;
    void playMusic(bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;

  private:
    MusicPlayer player_;
    std::string file_;
};

}  // namespace engine
