// The host's own music player, told of every change the game makes to its music.
#include "HostAudioBackend.h"

#include "engine/services/ForwardingAudioBackend.h"

namespace pelindra {

std::unique_ptr<engine::AudioBackend> makeHostAudioBackend(const pelindra_audio& player) {
    engine::MusicPlayer forward;
    if (player.play)
        forward.play = [player](const std::string& file, bool loop) {
            player.play(file.c_str(), loop ? 1 : 0, player.context);
        };
    if (player.stop) forward.stop = [player] { player.stop(player.context); };
    if (player.set_volume)
        forward.setVolume = [player](float volume) { player.set_volume(volume, player.context); };
    return std::make_unique<engine::ForwardingAudioBackend>(std::move(forward));
}

}  // namespace pelindra
