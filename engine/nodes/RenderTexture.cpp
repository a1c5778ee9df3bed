// RenderTexture: beginning and ending a target, reading it back, and saving it as straight alpha.
#include "engine/nodes/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Keeps a picture as premultiplied RGBA bytes in pixels_ and shows it through a sprite whose
// texture is rebuilt whenever those bytes change. Drawing goes through the renderer's off-screen
// target: a begin call opens it, visitNode draws into it, and end reads the result back into
// pixels_. drawing_ ties these steps together, so visitNode and end do nothing useful without a
// successful begin. Clearing writes the bytes directly, and saving converts a copy to straight
// alpha.
std::uint8_t unit(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

std::vector<std::uint8_t> straightAlpha(const std::vector<std::uint8_t>& premultiplied) {
    std::vector<std::uint8_t> out(premultiplied);
    for (std::size_t i = 0; i + 3 < out.size(); i += 4) {
        const unsigned a = out[i + 3];
        // Alpha 0 has no colour to recover and would divide by zero; at 255 both forms are equal.
        if (a == 0 || a == 255) continue;
        // Adding a / 2 rounds to nearest: 64 at alpha 128 becomes 128. The cap handles a colour
        // greater than its alpha, which would otherwise wrap round in a byte.
        for (std::size_t k = 0; k < 3; ++k)
            out[i + k] = static_cast<std::uint8_t>(std::min(255u, (out[i + k] * 255u + a / 2) / a));
    }
    return out;
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    return createAutoreleased<RenderTexture>(
        [&](RenderTexture& rt) { return rt.initWithWidthAndHeight(width, height); });
}

bool RenderTexture::initWithWidthAndHeight(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("RenderTexture: bad size %d x %d", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    // The cast comes first so that the product is worked out in size_t rather than int. All zeros
    // is a fully transparent picture.
    pixels_.assign(static_cast<std::size_t>(width) * height * 4, 0);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({static_cast<float>(width), static_cast<float>(height)});
    // The sprite must exist before refreshTexture uses it. It is not added as a child, so visit
    // draws it explicitly.
    sprite_ = Sprite::create();
    refreshTexture();
    return true;
}

void RenderTexture::refreshTexture() {
    sprite_->setTexture(Texture2D::createWithRGBA(width_, height_, pixels_, true));
    // Anchored at its bottom-left corner, the sprite covers the target from the origin, as
    // beginWith and visit need.
    sprite_->setAnchorPoint({0, 0});
}

bool RenderTexture::beginWith(Color4F clear, bool restore) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer) {
        log("RenderTexture::begin: no renderer, nothing can be drawn");
        return false;
    }
    if (drawing_) {
        log("RenderTexture::begin: already drawing");
        return false;
    }
    if (!renderer->beginOffscreen(width_, height_, clear)) {
        log("RenderTexture::begin: no off-screen target of %d x %d", width_, height_);
        return false;
    }
    // Set only once the target is open, so after a failed begin visitNode draws nothing and end
    // leaves the picture alone.
    drawing_ = true;
    if (restore) {
        // The target starts empty: put the picture so far back first, as it is.
        const Quad quad = sprite_->makeQuad(AffineTransform::identity());
        renderer->drawQuads(sprite_->getTexture(), {blend::kOne, blend::kZero}, &quad, 1);
    }
    return true;
}

// Restoring the old picture lets several begin and end pairs build on one another.
void RenderTexture::begin() {
    beginWith({0, 0, 0, 0}, true);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    beginWith({r, g, b, a}, false);
}

void RenderTexture::visitNode(Node* node) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!node || !renderer || !drawing_) return;
    // The identity transform places the node by its own position in the target, regardless of any
    // parent it has in the scene.
    node->visit(*renderer, AffineTransform::identity());
}

void RenderTexture::end() {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer) {
        log("RenderTexture::end: no renderer, nothing was drawn");
        return;
    }
    if (!drawing_) {
        log("RenderTexture::end: begin() did not start drawing");
        return;
    }
    // Cleared before the read-back, so a failure there does not block the next begin.
    drawing_ = false;
    std::vector<std::uint8_t> rgba;
    // The size check keeps pixels_ at width × height × 4 bytes, which refreshTexture and clear
    // count on. On failure the previous picture stays.
    if (!renderer->endOffscreen(rgba) || rgba.size() != pixels_.size()) {
        log("RenderTexture::end: the picture could not be read back");
        return;
    }
    pixels_ = std::move(rgba);
    hasPicture_ = true;
    refreshTexture();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    const std::uint8_t alpha = unit(a);
    // Colour is multiplied by alpha before rounding: red 1 at alpha 0.5 is stored as 128, 0, 0,
    // 128. No renderer is needed for this.
    const std::uint8_t px[4] = {unit(r * a), unit(g * a), unit(b * a), alpha};
    for (std::size_t i = 0; i < pixels_.size(); i += 4) std::copy(px, px + 4, &pixels_[i]);
    hasPicture_ = true;
    refreshTexture();
}

bool RenderTexture::saveToFile(const std::string& fileName) {
    const std::string path = FileUtils::getInstance()->getWritablePath() + fileName;
    if (!Director::getInstance()->getRenderer()) {
        log("RenderTexture::saveToFile: no renderer, \"%s\" not saved", fileName.c_str());
        return false;
    }
    // Until end succeeds, pixels_ still holds the picture from before begin, so saving now would
    // write the old one.
    if (drawing_) {
        log("RenderTexture::saveToFile: still drawing, \"%s\" not saved", fileName.c_str());
        return false;
    }
    // PNG stores straight alpha, so the premultiplied bytes are converted first; pixels_ itself is
    // unchanged.
    if (!Image::savePNG(path, width_, height_, straightAlpha(pixels_), true)) {
        logWarning("RenderTexture::saveToFile: could not write \"%s\"", path.c_str());
        return false;
    }
    return true;
}

void RenderTexture::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    Node::visit(renderer, parentToWorld);
    // Drawn after Node::visit, so the picture lies over any children. Nothing shows until end or
    // clear has produced one.
    if (hasPicture_) sprite_->visit(renderer, parentToWorld * nodeToParentTransform());
}

}  // namespace engine
