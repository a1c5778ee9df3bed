// SpriteFrame: creating a frame on a texture, whole or trimmed and rotated.
#include "engine/assets/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                                 Size originalSize) {
    if (!texture) return nullptr;
    return createAutoreleased<SpriteFrame>([&](SpriteFrame& f) {
        f.texture_ = texture;
        f.rect_ = rect;
        f.rotated_ = rotated;
        f.offset_ = offset;
        f.originalSize_ = originalSize;
        return true;
    });
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return create(texture, rect, false, {}, rect.size);
}

}  // namespace engine
