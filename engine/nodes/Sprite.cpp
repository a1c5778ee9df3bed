// Sprite: building the quad, frames and flips; clipping to visible pieces; drawing it.
#include "engine/nodes/Sprite.h"

#include <algorithm>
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
        if (Texture2D* texture = TextureCache::getInstance()->addImage(file)) {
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
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->spriteFrameByName(name));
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

namespace {

// Narrows [lo, hi], fractions along dir from origin, to where origin + f·dir lies inside the
// box on the axis dir runs along (an upright picture runs along one axis only). False when
// nothing is left.
bool clipSpan(Vec2 origin, Vec2 dir, const PixelBox& box, float& lo, float& hi) {
    float o = 0, d = 0, low = 0, high = 0;
    if (dir.x != 0) {
        o = origin.x;
        d = dir.x;
        low = static_cast<float>(box.x);
        high = static_cast<float>(box.x + box.width);
    } else if (dir.y != 0) {
        o = origin.y;
        d = dir.y;
        low = static_cast<float>(box.y);
        high = static_cast<float>(box.y + box.height);
    } else {
        return false;
    }
    float f0 = (low - o) / d;
    float f1 = (high - o) / d;
    if (f0 > f1) std::swap(f0, f1);
    lo = std::max(lo, f0);
    hi = std::min(hi, f1);
    return lo < hi;
}

}  // namespace

Quad Sprite::makeQuad(const AffineTransform& nodeToWorld) const {
    Quad quad;
    buildQuad(nodeToWorld, nullptr, quad);
    return quad;
}

bool Sprite::makeVisibleQuad(const AffineTransform& nodeToWorld, Quad& quad) const {
    const bool clip = texture_ && texture_->isTrimmed() && blend_.keepsDestinationUnderZero();
    return buildQuad(nodeToWorld, clip ? &texture_->storedBox() : nullptr, quad);
}

std::vector<Quad> Sprite::makeVisibleQuads(const AffineTransform& nodeToWorld,
                                           std::vector<Quad>* solid) const {
    std::vector<Quad> quads;
    Quad quad;
    const bool upright = nodeToWorld.b == 0 && nodeToWorld.c == 0;
    // Bands meet edge to edge; only upright are their shared edges exact, so that no pixel
    // along them is drawn twice or missed.
    if (texture_ && upright && blend_.keepsDestinationUnderZero() && !texture_->pieces().empty()) {
        const auto& pieces = texture_->pieces();
        quads.reserve(pieces.size());
        for (const TexturePiece& piece : pieces) {
            std::vector<Quad>& into = solid && piece.opaque ? *solid : quads;
            if (buildQuad(nodeToWorld, &piece.box, quad)) into.push_back(quad);
        }
    } else if (makeVisibleQuad(nodeToWorld, quad)) {
        quads.push_back(quad);
    }
    return quads;
}

bool Sprite::buildQuad(const AffineTransform& nodeToWorld, const PixelBox* clip, Quad& quad) const {
    // Where the trimmed rect sits in the content rectangle.
    const float w = rect_.size.width;
    const float h = rect_.size.height;
    const float x0 = (contentSize_.width - w) * 0.5f + offset_.x;
    const float y0 = (contentSize_.height - h) * 0.5f + offset_.y;

    // The picture's corners in the texture's picture pixels (y down).
    Vec2 tl, tr, bl, br;
    if (texture_) {
        const float left = rect_.origin.x;
        const float top = rect_.origin.y;
        if (rotated_) {
            // Lies turned a quarter clockwise: the picture's top-left corner is the region's
            // top-right one, its bottom-left the region's top-left.
            const float right = left + h;
            const float bottom = top + w;
            tl = {right, top};
            tr = {right, bottom};
            br = {left, bottom};
            bl = {left, top};
        } else {
            const float right = left + w;
            const float bottom = top + h;
            tl = {left, top};
            tr = {right, top};
            br = {right, bottom};
            bl = {left, bottom};
        }
    }
    if (flipX_) {
        std::swap(tl, tr);
        std::swap(bl, br);
    }
    if (flipY_) {
        std::swap(tl, bl);
        std::swap(tr, br);
    }

    // The part of the content rectangle (s across, t up) over texels the texture holds; the
    // rest would only draw zeros.
    const Vec2 across = br - bl;
    const Vec2 up = tl - bl;
    float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
    if (clip && texture_) {
        if (!clipSpan(bl, across, *clip, s0, s1) || !clipSpan(bl, up, *clip, t0, t1)) return false;
    }

    const bool premultiplied = !texture_ || texture_->hasPremultipliedAlpha();
    const Color4B color = quadColor(color_, opacity_, premultiplied);
    auto corner = [&](float s, float t) {
        const Vec2 p = nodeToWorld.apply(Vec2{x0 + w * s, y0 + h * t});
        Vec2 uv;
        if (texture_) {
            const Vec2 picture = bl + across * s + up * t;
            uv = texture_->uvAt(picture.x, picture.y);
        }
        return QuadVertex{p.x, p.y, color, uv.x, uv.y};
    };
    quad = {corner(s0, t0), corner(s1, t0), corner(s0, t1), corner(s1, t1)};
    return true;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_) return;
    // Faded out entirely, under a blend that keeps what is below: it would draw only zeros.
    const bool premultiplied = texture_->hasPremultipliedAlpha();
    if (blend_.keepsDestinationUnderZero() &&
        quadColor(color_, opacity_, premultiplied) == Color4B{0, 0, 0, 0})
        return;
    // Drawn over what is below at full strength, opaque texels simply replace it.
    const bool over = (blend_.src == blend::kOne || blend_.src == blend::kSrcAlpha) &&
                      blend_.dst == blend::kOneMinusSrcAlpha &&
                      quadColor(color_, opacity_, premultiplied).a == 255;
    std::vector<Quad> solid;
    std::vector<Quad> quads = makeVisibleQuads(nodeToWorld, over ? &solid : nullptr);
    // What falls wholly outside the window is not handed over at all.
    const Rect window = renderer.visibleBounds();
    auto outside = [&](const Quad& q) { return !window.intersectsRect(boundsOf(q)); };
    std::erase_if(quads, outside);
    std::erase_if(solid, outside);
    if (!quads.empty()) renderer.drawQuads(texture_.get(), blend_, quads.data(), quads.size());
    if (!solid.empty())
        renderer.drawOpaqueQuads(texture_.get(), blend_, solid.data(), solid.size());
}

}  // namespace engine
