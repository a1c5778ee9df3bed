// softParticleTexture: painting the soft round dot once and keeping it in the texture cache.
#include "engine/nodes/ParticleSystemTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/assets/TextureCache.h"

namespace engine {

namespace {
constexpr const char* kKey = "engine:soft-particle";
constexpr int kSide = 64;
}  // namespace

Texture2D* softParticleTexture() {
    TextureCache* cache = TextureCache::getInstance();
    if (Texture2D* made = cache->textureForKey(kKey)) return made;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSide) * kSide * 4);
    const float middle = (kSide - 1) / 2.0f;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Distance from the middle, 1 at the rim; a smooth bell that reaches 0 there.
            const float r =
                std::hypot(static_cast<float>(x) - middle, static_cast<float>(y) - middle) /
                (kSide / 2.0f);
            const float t = std::clamp(1.0f - r, 0.0f, 1.0f);
            const float alpha = t * t * (3 - 2 * t);
            const auto a = static_cast<std::uint8_t>(std::lround(alpha * 255));
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kSide + x) * 4];
            p[0] = p[1] = p[2] = p[3] = a;  // white, premultiplied
        }
    }
    Texture2D* dot = Texture2D::createWithRGBA(kSide, kSide, std::move(rgba), true);
    cache->addTexture(kKey, dot);
    return dot;
}

}  // namespace engine
