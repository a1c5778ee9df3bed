// The music through the host's media player: static Java methods the app implements.
#pragma once

#include <string>

#include "engine/services/NullAudioBackend.h"

namespace engine {

// Keeps the null backend's state (what plays, how far in, counted in game time) and hands each
// change to the host: play(file, loop) with the file's name in the app's assets, stop() and
// setVolume(volume) of kMusicClass (JniHostMethods.h). A host without them plays nothing and
// the game carries on; one line in the log says so, once.
class JniAudioBackend final : public NullAudioBackend {
  public:
    bool openMusic(const std::string& file) override;
    void playMusic(bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;

  private:
    std::string file_;
    bool told_ = false;  // the host was told of a missing method already
};

}  // namespace engine
