#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Sprite.h"

namespace engine::testing {

// A w × h texture of one opaque colour, made up in memory.
inline Texture2D* flatTexture(int w, int h, Color4B c = {255, 255, 255, 255}) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    return Texture2D::createWithRGBA(w, h, std::move(rgba));
}

inline Sprite* flatSprite(int w, int h) {
    return Sprite::createWithTexture(flatTexture(w, h));
}

// An item w × h whose selected picture is a second sprite.
inline MenuItemImage* flatItem(int w, int h, MenuItem::Callback callback) {
    Sprite* normal = flatSprite(w, h);
    Sprite* selected = flatSprite(w, h);
    return MenuItemImage::createWithSprites(normal, selected, nullptr, std::move(callback));
}

}  // namespace engine::testing
