// softParticleTexture: the soft white dot a particle preset draws until given a picture.
#pragma once

#include "engine/assets/Texture2D.h"

namespace engine {

// The picture a particle preset draws until it is given one of its own: a white dot, opaque in
// the middle and fading smoothly to nothing at its rim, so a particle shows as a soft puff and
// never as a square. Made once and kept in the shared texture cache.
Texture2D* softParticleTexture();

}  // namespace engine
