// quadColor: a tinted node's vertex colour, scaled by opacity when alpha is premultiplied.
#pragma once

#include "engine/base/Color.h"

namespace engine {

// The vertex colour of a tinted node: with premultiplied alpha the tint is scaled by the
// opacity (r·a/255 …), as the blend expects; otherwise it is passed straight.
inline Color4B quadColor(Color3B tint, std::uint8_t opacity, bool premultiplied) {
    if (!premultiplied) return {tint.r, tint.g, tint.b, opacity};
    auto scale = [opacity](std::uint8_t c) {
        return static_cast<std::uint8_t>((static_cast<unsigned>(c) * opacity + 127) / 255);
    };
    return {scale(tint.r), scale(tint.g), scale(tint.b), opacity};
}

}  // namespace engine
