// NullAudioBackend: plays nothing but keeps a real backend's state, counted in game time.
#pragma once

#include "engine/services/AudioBackend.h"

namespace engine {

// Plays nothing, but keeps the state a real backend would: whether the track plays and how far
// in it is, counted in game time. Silence (volume 0) still counts. The track has no end unless
// a duration is given; then a looping track wraps and a single one stops at its end.
class NullAudioBackend : public AudioBackend {
  public:
    bool openMusic(const std::string& file) override;
    void playMusic(bool loop) override;
    void stopMusic() override;
    bool isMusicPlaying() const override { return playing_; }
    double musicPosition() const override { return position_; }
    void setMusicVolume(float volume) override { musicVolume_ = volume; }
    void setEffectsVolume(float volume) override { effectsVolume_ = volume; }
    void advance(double dt) override;

    // Length of every track opened from now on, in seconds; 0 for endless.
    void setMusicDuration(double seconds) { duration_ = seconds; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }

  private:
    bool open_ = false;
    bool playing_ = false;
    bool loop_ = false;
    double position_ = 0.0;
    double duration_ = 0.0;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace engine
