// WebAudioBackend: the page's audio calls, and starting the sound at the clock once it may.
#include "engine/platform/web/WebAudioBackend.h"

#include <cmath>

#include "engine/assets/FileUtils.h"

extern "C" {
int pelindra_audio_open(const char* path);
double pelindra_audio_duration();
int pelindra_audio_sounding();
int pelindra_audio_start(double offset, int loop);
void pelindra_audio_stop();
void pelindra_audio_volume(double volume);
}

namespace engine {

bool WebAudioBackend::openMusic(const std::string& file) {
    sounding_ = false;
    // A name not found may still be on its way in a package: the page decides by the name.
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) path = file;
    if (!pelindra_audio_open(path.c_str())) {
        NullAudioBackend::stopMusic();
        return false;
    }
    setMusicDuration(0);  // known once the page has decoded it
    return NullAudioBackend::openMusic(file);
}

void WebAudioBackend::playMusic(bool loop) {
    NullAudioBackend::playMusic(loop);
    loop_ = loop;
    sounding_ = false;
    pelindra_audio_stop();
}

void WebAudioBackend::stopMusic() {
    NullAudioBackend::stopMusic();
    sounding_ = false;
    pelindra_audio_stop();
}

void WebAudioBackend::setMusicVolume(float volume) {
    NullAudioBackend::setMusicVolume(volume);
    pelindra_audio_volume(volume);
}

void WebAudioBackend::advance(double dt) {
    const double duration = pelindra_audio_duration();
    if (duration > 0) setMusicDuration(duration);
    NullAudioBackend::advance(dt);
    if (!isMusicPlaying()) {
        if (sounding_) pelindra_audio_stop();
        sounding_ = false;
        return;
    }
    // A single track that ran out on its own is heard no more; otherwise, once sound is let
    // out, it joins the clock where the clock is.
    if (sounding_ && !pelindra_audio_sounding()) sounding_ = false;
    if (!sounding_ && duration > 0) sounding_ = pelindra_audio_start(musicPosition(), loop_) != 0;
}

}  // namespace engine
