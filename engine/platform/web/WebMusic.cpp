// WebMusic: the track's name found in the search paths and handed to the page's audio calls.
#include "engine/platform/web/WebMusic.h"

#include "engine/assets/FileUtils.h"

extern "C" {
void pelindra_audio_play(const char* path, int loop);
void pelindra_audio_stop();
void pelindra_audio_volume(double volume);
}

namespace engine {

void WebMusic::play(const std::string& file, bool loop) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) path = file;
    pelindra_audio_play(path.c_str(), loop ? 1 : 0);
}

void WebMusic::stop() {
    pelindra_audio_stop();
}

void WebMusic::setVolume(float volume) {
    pelindra_audio_volume(volume);
}

}  // namespace engine
