// Colours as bytes and floats (Color3B, Color4B, Color4F) and the GL blend factors nodes carry.
#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

// GL blend factors, by their GL values, so that nodes can carry them without GL headers.
namespace blend {
inline constexpr unsigned kZero = 0;
inline constexpr unsigned kOne = 1;
inline constexpr unsigned kSrcAlpha = 0x0302;
inline constexpr unsigned kOneMinusSrcAlpha = 0x0303;
inline constexpr unsigned kDstAlpha = 0x0304;
inline constexpr unsigned kOneMinusDstAlpha = 0x0305;
inline constexpr unsigned kOneMinusSrcColor = 0x0301;
}  // namespace blend

struct BlendFunc {
    unsigned src = blend::kOne;
    unsigned dst = blend::kOneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;
    // Textures are stored with premultiplied alpha, so this is the default for sprites.
    static constexpr BlendFunc alphaPremultiplied() {
        return {blend::kOne, blend::kOneMinusSrcAlpha};
    }
    static constexpr BlendFunc alphaNonPremultiplied() {
        return {blend::kSrcAlpha, blend::kOneMinusSrcAlpha};
    }
    // Drawing all-zero texels leaves the framebuffer as it was (whatever the source factor
    // makes of zero, the destination is kept whole), so they need not be drawn at all.
    constexpr bool keepsDestinationUnderZero() const {
        return dst == blend::kOne || dst == blend::kOneMinusSrcAlpha ||
               dst == blend::kOneMinusSrcColor;
    }
};

}  // namespace engine
