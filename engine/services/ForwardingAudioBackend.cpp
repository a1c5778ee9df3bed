// ForwardingAudioBackend: opening, playing, stopping and the volume, told to the player.
#include "engine/services/ForwardingAudioBackend.h"

namespace engine {

bool ForwardingAudioBackend::openMusic(const std::string& file) {
    // Opening another track stops the one that plays (through stopMusic below).
    const bool opened = NullAudioBackend::openMusic(file);
    file_ = opened ? file : std::string();
    return opened;
}

void ForwardingAudioBackend::playMusic(bool loop) {
    NullAudioBackend::playMusic(loop);
    if (isMusicPlaying() && player_.play) player_.play(file_, loop);
}

void ForwardingAudioBackend::stopMusic() {
    const bool wasPlaying = isMusicPlaying();
    NullAudioBackend::stopMusic();
    if (wasPlaying && player_.stop) player_.stop();
}

void ForwardingAudioBackend::setMusicVolume(float volume) {
    NullAudioBackend::setMusicVolume(volume);
    if (player_.setVolume) player_.setVolume(volume);
}

}  // namespace engine
