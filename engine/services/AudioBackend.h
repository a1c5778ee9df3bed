// AudioBackend: where the sound actually goes: one music track at a time and its volumes.
#pragma once

#include <string>

namespace engine {

// Where the sound actually goes: the null backend in the driver and the JVM host, SDL2_mixer
// in the desktop player. One music track at a time; volumes run from 0 to 1.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Opens a music file by the name the game gave, replacing (and stopping) any open track;
    // false when it cannot be opened.
    virtual bool openMusic(const std::string& file) = 0;
    // Starts the open track from its beginning.
    virtual void playMusic(bool loop) = 0;
    // Stops the track and rewinds it.
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    // Seconds into the track.
    virtual double musicPosition() const = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    // The game clock moved on by dt seconds; a backend with a clock of its own may ignore it.
    virtual void advance(double dt) = 0;
};

}  // namespace engine
