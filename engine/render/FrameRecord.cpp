// FrameRecord: keeping a window frame's calls, telling it from the frame before, handing it on.
#include "engine/render/FrameRecord.h"

#include <cstring>
#include <utility>

#include "engine/assets/Texture2D.h"

namespace engine {

void FrameRecord::Frame::clearAll() {
    kept = false;
    calls.clear();
    quads.clear();
}

void FrameRecord::start(Renderer& target, Size design, Color4F clear) {
    target_ = &target;
    std::swap(now_, before_);
    now_.clearAll();
    now_.kept = true;
    now_.design = design;
    now_.clear = clear;
    offscreen_ = 0;
}

void FrameRecord::forget() {
    now_.clearAll();
    before_.clearAll();
}

bool FrameRecord::same(const Frame& a, const Frame& b) {
    if (!a.kept || !b.kept) return false;
    if (!(a.design == b.design) || !(a.clear == b.clear)) return false;
    if (a.calls.size() != b.calls.size() || a.quads.size() != b.quads.size()) return false;
    for (std::size_t i = 0; i < a.calls.size(); ++i) {
        const Call& x = a.calls[i];
        const Call& y = b.calls[i];
        if (x.textureId != y.textureId || !(x.blend == y.blend) ||
            x.opaqueTexels != y.opaqueTexels || x.count != y.count)
            return false;
    }
    // Bit for bit: a vertex that moved by the least step is a vertex that moved.
    return a.quads.empty() ||
           std::memcmp(a.quads.data(), b.quads.data(), a.quads.size() * sizeof(Quad)) == 0;
}

bool FrameRecord::changed() const {
    return !same(now_, before_);
}

void FrameRecord::replay() {
    if (!target_) return;
    target_->beginFrame(now_.design, now_.clear);
    for (const Call& c : now_.calls) {
        const Quad* quads = now_.quads.data() + c.first;
        if (c.opaqueTexels)
            target_->drawOpaqueQuads(c.texture, c.blend, quads, c.count);
        else
            target_->drawQuads(c.texture, c.blend, quads, c.count);
    }
    target_->endFrame();
}

void FrameRecord::keep(Texture2D* texture, BlendFunc blend, const Quad* quads, std::size_t count,
                       bool opaqueTexels) {
    if (offscreen_ > 0) {
        // Drawn into an off-screen target: not part of the window's frame.
        if (opaqueTexels)
            target_->drawOpaqueQuads(texture, blend, quads, count);
        else
            target_->drawQuads(texture, blend, quads, count);
        return;
    }
    if (count == 0) return;
    now_.calls.push_back(
        {texture, texture ? texture->id() : 0, blend, opaqueTexels, now_.quads.size(), count});
    now_.quads.insert(now_.quads.end(), quads, quads + count);
}

void FrameRecord::beginFrame(Size, Color4F) {
    // The window's frame was begun by whoever keeps it (start()).
}

void FrameRecord::drawQuads(Texture2D* texture, BlendFunc blend, const Quad* quads,
                            std::size_t count) {
    keep(texture, blend, quads, count, false);
}

void FrameRecord::drawOpaqueQuads(Texture2D* texture, BlendFunc blend, const Quad* quads,
                                  std::size_t count) {
    keep(texture, blend, quads, count, true);
}

void FrameRecord::finish() {
    if (target_) target_->finish();
}

void FrameRecord::setFramesWatched(bool watched) {
    if (target_) target_->setFramesWatched(watched);
}

Rect FrameRecord::visibleBounds() const {
    if (offscreen_ > 0 && target_) return target_->visibleBounds();
    return {{0, 0}, now_.design};
}

bool FrameRecord::beginOffscreen(int width, int height, Color4F clear) {
    if (!target_ || !target_->beginOffscreen(width, height, clear)) return false;
    ++offscreen_;
    return true;
}

bool FrameRecord::endOffscreen(std::vector<std::uint8_t>& rgba) {
    if (!target_) return false;
    if (offscreen_ > 0) --offscreen_;
    return target_->endOffscreen(rgba);
}

bool FrameRecord::readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    return target_ && target_->readFrame(rgba, width, height);
}

void FrameRecord::surfaceRecreated(int width, int height) {
    if (target_) target_->surfaceRecreated(width, height);
}

RenderStats FrameRecord::lastFrameStats() const {
    return target_ ? target_->lastFrameStats() : RenderStats{};
}

int FrameRecord::maxTextureSize() const {
    return target_ ? target_->maxTextureSize() : 0;
}

}  // namespace engine
