#include "engine/nodes/Sprite.h"

#include <utility>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/nodes/QuadColor.h"
#include "engine/render/Renderer.h"

namespace engine {

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* sprite = create();
    if (sprite) {
        if (Texture2D* texture = TextureCache::sharedTextureCache()->addImage(file)) {
            sprite->setTexture(texture);
            sprite->imageName_ = file;
        }
    }
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = create();
    if (sprite) sprite->setTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    if (sprite) sprite->setDisplayFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(
        SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name));
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    if (!blendSet_) {
        blend_ = !texture || texture->hasPremultipliedAlpha() ? BlendFunc::alphaPremultiplied()
                                                              : BlendFunc::alphaNonPremultiplied();
    }
    imageName_ = texture ? texture->key() : std::string{};
    const Size size = texture ? texture->contentSize() : Size{};
    setTextureRect(Rect{{0, 0}, size});
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize) {
    rect_ = rect;
    rotated_ = rotated;
    offset_ = {};
    setContentSize(untrimmedSize);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) {
        setTexture(nullptr);
        return;
    }
    RefPtr<SpriteFrame> keep = frame;
    setTexture(frame->texture());
    setTextureRect(frame->rect(), frame->isRotated(), frame->originalSize());
    offset_ = frame->offset();
    imageName_ = frame->name();
}

SpriteFrame* Sprite::getDisplayFrame() const {
    if (!texture_) return nullptr;
    SpriteFrame* frame =
        SpriteFrame::create(texture_.get(), rect_, rotated_, offset_, contentSize_);
    if (frame) frame->setName(imageName_);
    return frame;
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && texture_ && frame->texture() == texture_.get() && frame->rect() == rect_ &&
           frame->isRotated() == rotated_ && frame->offset() == offset_;
}

void Sprite::setBlendFunc(BlendFunc blend) {
    blend_ = blend;
    blendSet_ = true;
}

Quad Sprite::makeQuad(const AffineTransform& nodeToWorld) const {
    // Where the trimmed rect sits in the content rectangle.
    const float w = rect_.size.width;
    const float h = rect_.size.height;
    const float x0 = (contentSize_.width - w) * 0.5f + offset_.x;
    const float y0 = (contentSize_.height - h) * 0.5f + offset_.y;
    const float x1 = x0 + w;
    const float y1 = y0 + h;

    // Texture coordinates of the picture's corners (v = 0 at the top).
    struct UV {
        float u, v;
    };
    UV tl, tr, bl, br;
    if (texture_) {
        const float tw = static_cast<float>(texture_->pixelsWide());
        const float th = static_cast<float>(texture_->pixelsHigh());
        const float left = rect_.origin.x / tw;
        const float top = rect_.origin.y / th;
        if (rotated_) {
            // Lies turned a quarter clockwise: the picture's top-left corner is the region's
            // top-right one, its bottom-left the region's top-left.
            const float right = (rect_.origin.x + h) / tw;
            const float bottom = (rect_.origin.y + w) / th;
            tl = {right, top};
            tr = {right, bottom};
            br = {left, bottom};
            bl = {left, top};
        } else {
            const float right = (rect_.origin.x + w) / tw;
            const float bottom = (rect_.origin.y + h) / th;
            tl = {left, top};
            tr = {right, top};
            br = {right, bottom};
            bl = {left, bottom};
        }
    } else {
        tl = tr = bl = br = {0, 0};
    }
    if (flipX_) {
        std::swap(tl, tr);
        std::swap(bl, br);
    }
    if (flipY_) {
        std::swap(tl, bl);
        std::swap(tr, br);
    }

    const bool premultiplied = !texture_ || texture_->hasPremultipliedAlpha();
    const Color4B color = quadColor(color_, opacity_, premultiplied);
    auto corner = [&](float x, float y, UV uv) {
        const Vec2 p = nodeToWorld.apply(Vec2{x, y});
        return QuadVertex{p.x, p.y, color, uv.u, uv.v};
    };
    return {corner(x0, y0, bl), corner(x1, y0, br), corner(x0, y1, tl), corner(x1, y1, tr)};
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_) return;
    const Quad quad = makeQuad(nodeToWorld);
    renderer.drawQuads(texture_.get(), blend_, &quad, 1);
}

}  // namespace engine
