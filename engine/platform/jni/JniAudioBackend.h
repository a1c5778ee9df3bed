// The music through the host's media player: static Java methods the app implements.
#pragma once

#include <memory>

#include "engine/services/AudioBackend.h"

namespace engine {

// A backend that keeps the music's state and hands each change to the host: play(file, loop)
// with the file's name in the app's assets, stop() and setVolume(volume) of kMusicClass
// (JniHostMethods.h). A host without them plays nothing and the game carries on; one line in
// the log says so, once.
std::unique_ptr<AudioBackend> makeJniAudioBackend();

}  // namespace engine
