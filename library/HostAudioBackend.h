// The music through a player the host hands in with its configuration (pelindra_audio).
#pragma once

#include <memory>

#include "engine/services/AudioBackend.h"
#include "pelindra/pelindra.h"

namespace pelindra {

// A backend that keeps the music's state and hands each change to the host's callbacks; a
// callback the host left empty is skipped.
std::unique_ptr<engine::AudioBackend> makeHostAudioBackend(const pelindra_audio& player);

}  // namespace pelindra
