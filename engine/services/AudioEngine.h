// AudioEngine: background music and volumes over the installed backend, advanced every frame.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/services/AudioBackend.h"

namespace engine {

// Background music and volumes. The director calls advance(dt) every frame. Playing music
// always starts it from the beginning; changing a volume never touches the position.
class AudioEngine {
  public:
    // What the driver's dump shows.
    struct State {
        std::optional<std::string> music;  // the track last started; none after a stop
        bool playing = false;
        bool loop = false;
        float musicVolume = 1.0f;
        float effectsVolume = 1.0f;
        double position = 0.0;
    };

    static AudioEngine* getInstance();
    static void destroyInstance();

    // A null backend when none is given.
    explicit AudioEngine(std::unique_ptr<AudioBackend> backend = nullptr);

    // The host picks the backend; the volumes carry over to the new one.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // The same, handing back the backend it replaces (its music stopped), for whoever means to
    // put it back later.
    std::unique_ptr<AudioBackend> replaceBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    void playBackgroundMusic(const char* file, bool loop = false);
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    // Volumes are clamped to 0 … 1.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    void advance(double dt);
    State state() const;

  private:
    std::unique_ptr<AudioBackend> backend_;
    std::optional<std::string> music_;
    bool loop_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace engine
