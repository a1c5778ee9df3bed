// SdlMixerAudioBackend: the audio engine's backend on the desktop, over SDL2_mixer.
#pragma once

#include <memory>
#include <string>

#include "engine/services/AudioBackend.h"

struct _Mix_Music;  // NOLINT(bugprone-reserved-identifier): SDL_mixer's own name for Mix_Music

namespace engine {

// Music through SDL2_mixer on the default audio device. The file is found through the search
// paths; the track plays on SDL's audio thread, so the game clock is not needed. Volume 0 is
// true silence: the track goes on playing unheard, as the game expects.
class SdlMixerAudioBackend : public AudioBackend {
  public:
    // Null, with the reason in `why`, when no audio device can be opened.
    static std::unique_ptr<SdlMixerAudioBackend> create(std::string& why);
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    bool openMusic(const std::string& file) override;
    void playMusic(bool loop) override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    double musicPosition() const override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;
    void advance(double) override {}

    // The mixer's own volume scale, 0 … 128, as set from the game's 0 … 1.
    static int mixerVolume(float volume);

  private:
    SdlMixerAudioBackend() = default;
    void closeMusic();

    _Mix_Music* music_ = nullptr;
    bool started_ = false;
};

}  // namespace engine
