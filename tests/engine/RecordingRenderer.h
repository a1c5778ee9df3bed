/*
 * Implements Renderer in memory: drawing is stored as data, and queries are answered from fields a
 * test can set or read. beginOffscreen and endOffscreen switch a flag that drawQuads copies into
 * each call, which is how windowCalls later tells the two kinds apart. beginFrame empties the
 * list, so it holds what was drawn since the latest frame began.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/render/Renderer.h"

namespace engine::testing {

// Keeps every drawQuads call of the window and of off-screen targets, so that tests can look
// at draw order, blend and vertex colours without GL. An off-screen target reads back as its
// clear colour (premultiplied), or fails when told to.
class RecordingRenderer : public Renderer {
  public:
    struct Call {
        // A plain pointer that does not keep the texture alive, unlike the quads, which are
        // copied.
        const Texture2D* texture;
        BlendFunc blend;
        std::vector<Quad> quads;
        bool offscreen;
    };

    void beginFrame(Size design, Color4F) override {
        // This count and finishes run on across frames; only the calls are cleared.
        ++frames;
        lastDesign = design;
        calls.clear();
    }
    void drawQuads(Texture2D* texture, BlendFunc blend, const Quad* quads,
                   std::size_t count) override {
        calls.push_back({texture, blend, {quads, quads + count}, offscreenActive});
    }
    void endFrame() override {}
    void finish() override { ++finishes; }
    Rect visibleBounds() const override {
        if (offscreenActive)
            return {0, 0, static_cast<float>(offscreenWidth), static_cast<float>(offscreenHeight)};
        return {{0, 0}, lastDesign};
    }

    bool beginOffscreen(int width, int height, Color4F clear) override {
        // Refuses before touching any state, so later draws still count as window calls and
        // endOffscreen returns false.
        if (failOffscreen) return false;
        offscreenActive = true;
        offscreenWidth = width;
        offscreenHeight = height;
        offscreenClear = clear;
        return true;
    }
    bool endOffscreen(std::vector<std::uint8_t>& rgba) override {
        if (!offscreenActive) return false;
        offscreenActive = false;
        // Rounds to the nearest byte for values from 0 to 1: red 1 at alpha 0.5 gives 127.5 + 0.5,
        // so 128 for both red and alpha.
        auto unit = [](float v) { return static_cast<std::uint8_t>(v * 255.0f + 0.5f); };
        const Color4F c = offscreenClear;
        const std::uint8_t px[4] = {unit(c.r * c.a), unit(c.g * c.a), unit(c.b * c.a), unit(c.a)};
        rgba.resize(static_cast<std::size_t>(offscreenWidth) * offscreenHeight * 4);
        for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = px[i % 4];
        return true;
    }
    bool readFrame(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    void surfaceRecreated(int, int) override {}
    RenderStats lastFrameStats() const override { return {}; }
    int maxTextureSize() const override { return maxSide; }

    // Window calls only.
    std::vector<const Call*> windowCalls() const {
        // The pointers lead into calls, so they go stale once another quad is drawn or a frame
        // begins.
        std::vector<const Call*> out;
        for (const Call& c : calls)
            if (!c.offscreen) out.push_back(&c);
        return out;
    }

    std::vector<Call> calls;
    int frames = 0;
    int finishes = 0;
    Size lastDesign;
    bool failOffscreen = false;
    int maxSide = 0;  // what maxTextureSize() reports
    bool offscreenActive = false;
    int offscreenWidth = 0;
    int offscreenHeight = 0;
    Color4F offscreenClear;
};

}  // namespace engine::testing
