// NullAudioBackend: opening, playing and stopping the track, and its position wrapping or ending.
#include "engine/services/NullAudioBackend.h"

#include <cmath>

namespace engine {

bool NullAudioBackend::openMusic(const std::string& file) {
    stopMusic();
    open_ = !file.empty();
    return open_;
}

void NullAudioBackend::playMusic(bool loop) {
    if (!open_) return;
    playing_ = true;
    loop_ = loop;
    position_ = 0.0;
}

void NullAudioBackend::stopMusic() {
    playing_ = false;
    position_ = 0.0;
}

void NullAudioBackend::advance(double dt) {
    if (!playing_ || dt <= 0.0) return;
    position_ += dt;
    if (duration_ <= 0.0 || position_ < duration_) return;
    if (loop_) {
        position_ = std::fmod(position_, duration_);
    } else {
        stopMusic();
    }
}

}  // namespace engine
