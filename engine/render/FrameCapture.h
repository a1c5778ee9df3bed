// FrameCapture: a renderer in front of another that keeps one frame's window calls to draw again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/render/Renderer.h"

namespace engine {

// Hands everything on to the renderer behind it and keeps the calls of the window's frame (not
// those of off-screen passes), with the textures alive, so that the same frame can be drawn
// again, still, as often as wanted: for measuring and for comparing ways of drawing it.
class FrameCapture final : public Renderer {
  public:
    struct Call {
        RefPtr<Texture2D> texture;
        BlendFunc blend;
        std::vector<Quad> quads;
        bool opaque = false;  // handed over as quads over opaque texels only
    };

    explicit FrameCapture(Renderer& inner) : inner_(inner) {}

    // The captured frame through `renderer`, from its beginning to its end.
    static void draw(Renderer& renderer, const std::vector<Call>& calls, Size design,
                     Color4F clear) {
        renderer.beginFrame(design, clear);
        for (const Call& c : calls) {
            if (c.opaque)
                renderer.drawOpaqueQuads(c.texture.get(), c.blend, c.quads.data(), c.quads.size());
            else
                renderer.drawQuads(c.texture.get(), c.blend, c.quads.data(), c.quads.size());
        }
        renderer.endFrame();
    }

    void beginFrame(Size d, Color4F c) override {
        calls.clear();
        design = d;
        clear = c;
        inner_.beginFrame(d, c);
    }
    void drawQuads(Texture2D* texture, BlendFunc blend, const Quad* quads,
                   std::size_t count) override {
        keep(texture, blend, quads, count, false);
        inner_.drawQuads(texture, blend, quads, count);
    }
    void drawOpaqueQuads(Texture2D* texture, BlendFunc blend, const Quad* quads,
                         std::size_t count) override {
        keep(texture, blend, quads, count, true);
        inner_.drawOpaqueQuads(texture, blend, quads, count);
    }
    void endFrame() override { inner_.endFrame(); }
    void finish() override { inner_.finish(); }
    Rect visibleBounds() const override { return inner_.visibleBounds(); }
    bool beginOffscreen(int width, int height, Color4F c) override {
        offscreen_ = inner_.beginOffscreen(width, height, c);
        return offscreen_;
    }
    bool endOffscreen(std::vector<std::uint8_t>& rgba) override {
        offscreen_ = false;
        return inner_.endOffscreen(rgba);
    }
    bool readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) override {
        return inner_.readFrame(rgba, width, height);
    }
    void surfaceRecreated(int width, int height) override {
        inner_.surfaceRecreated(width, height);
    }
    RenderStats lastFrameStats() const override { return inner_.lastFrameStats(); }
    int maxTextureSize() const override { return inner_.maxTextureSize(); }
    void setFramesWatched(bool watched) override { inner_.setFramesWatched(watched); }

    std::vector<Call> calls;
    Size design;
    Color4F clear;

  private:
    void keep(Texture2D* texture, BlendFunc blend, const Quad* quads, std::size_t count,
              bool opaque) {
        if (!offscreen_) calls.push_back({texture, blend, {quads, quads + count}, opaque});
    }

    Renderer& inner_;
    bool offscreen_ = false;
};

}  // namespace engine
