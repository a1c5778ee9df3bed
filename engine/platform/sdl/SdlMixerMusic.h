// SdlMixerMusic: a host's music player on the desktop, over SDL2_mixer.
#pragma once

#include <memory>
#include <string>

struct _Mix_Music;  // NOLINT(bugprone-reserved-identifier): SDL_mixer's own name for Mix_Music

namespace engine {

// Music through SDL2_mixer on the default audio device: what a host hands the library as its
// player (pelindra::audio in pelindra.hpp), which keeps what plays and its clock itself. The file
// is found through the search paths; the track plays on SDL's audio thread. Volume 0 is true
// silence: the track goes on playing unheard, as the game expects.
class SdlMixerMusic final {
  public:
    // Null, with the reason in `why`, when no audio device can be opened.
    static std::unique_ptr<SdlMixerMusic> open(std::string& why);
    ~SdlMixerMusic();
    SdlMixerMusic(const SdlMixerMusic&) = delete;
    SdlMixerMusic& operator=(const SdlMixerMusic&) = delete;

    // The named track from its start, looping or once, in place of any that plays; a track
    // that cannot be found or decoded is said in the log and leaves silence.
    void play(const std::string& file, bool loop);
    void stop();
    // 0 … 1 onto the mixer's 0 … 128.
    void setVolume(float volume);

    // The mixer's own volume scale, 0 … 128, as set from the game's 0 … 1.
    static int mixerVolume(float volume);

  private:
    SdlMixerMusic() = default;

    _Mix_Music* music_ = nullptr;
};

}  // namespace engine
