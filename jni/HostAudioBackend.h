// The music through a player the host hands in with its configuration (pelindra_audio).
#pragma once

#include <string>

#include "engine/services/NullAudioBackend.h"
#include "pelindra/pelindra.h"

namespace pelindra {

// Keeps the null backend's state (what plays, how far in, counted in game time) and hands each
// change to the host's callbacks; a callback the host left empty is skipped.
class HostAudioBackend final : public engine::NullAudioBackend {
  public:
    explicit HostAudioBackend(const pelindra_audio& player) : player_(player) {}

    bool openMusic(const std::string& file) override;
    void playMusic(bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;

  private:
    pelindra_audio player_;
    std::string file_;
};

}  // namespace pelindra
