// The host's own music player, told of every change the game makes to its music.
#include "HostAudioBackend.h"

namespace pelindra {

bool HostAudioBackend::openMusic(const std::string& file) {
    // Opening another track stops the one that plays (through stopMusic below).
    const bool opened = NullAudioBackend::openMusic(file);
    file_ = opened ? file : std::string();
    return opened;
}

void HostAudioBackend::playMusic(bool loop) {
    NullAudioBackend::playMusic(loop);
    if (isMusicPlaying() && player_.play)
        player_.play(file_.c_str(), loop ? 1 : 0, player_.context);
}

void HostAudioBackend::stopMusic() {
    const bool wasPlaying = isMusicPlaying();
    NullAudioBackend::stopMusic();
    if (wasPlaying && player_.stop) player_.stop(player_.context);
}

void HostAudioBackend::setMusicVolume(float volume) {
    NullAudioBackend::setMusicVolume(volume);
    if (player_.set_volume) player_.set_volume(volume, player_.context);
}

}  // namespace pelindra
