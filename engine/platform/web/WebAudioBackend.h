// WebAudioBackend: the music through the page's Web Audio, following the null backend's clock.
#pragma once

#include "engine/services/NullAudioBackend.h"

namespace engine {

// The music through the page's Web Audio. The game's clock of the track is the null backend's,
// counted in game time, so it runs the same whether or not the browser lets sound out yet; the
// sound follows it: it starts at the clock's position once the track is decoded and the player
// has touched the page, and stops when the track stops. Volumes go to one gain.
class WebAudioBackend final : public NullAudioBackend {
  public:
    bool openMusic(const std::string& file) override;
    void playMusic(bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    void advance(double dt) override;

  private:
    bool loop_ = false;
    bool sounding_ = false;
};

}  // namespace engine
