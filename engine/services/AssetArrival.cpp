// AssetArrival: each scene's progress as the host reports it, and waiting for a scene.
#include "engine/services/AssetArrival.h"

#include <algorithm>

namespace engine {

AssetArrival& AssetArrival::getInstance() {
    static AssetArrival instance;
    return instance;
}

float AssetArrival::progress(const std::string& scene) const {
    const auto it = progress_.find(scene);
    return it == progress_.end() ? 1.0f : it->second;
}

void AssetArrival::setProgress(const std::string& scene, float fraction) {
    // NaN counts as nothing yet: a scene never opens on a figure that is not one.
    progress_[scene] = fraction >= 0.0f ? std::min(fraction, 1.0f) : 0.0f;
}

void AssetArrival::waitFor(const std::string& scene) const {
    if (waitListener_ && !arrived(scene)) waitListener_(scene);
}

}  // namespace engine
