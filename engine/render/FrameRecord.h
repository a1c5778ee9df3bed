// FrameRecord: a window frame's quads kept as they are handed over, compared with the frame before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// What the scene hands over for one window frame, kept rather than drawn: the design size, the
// clear colour and every call's texture, blend, kind and quads. Once the scene has been visited,
// the frame can be told apart from the one kept before it (same textures by id, which are never
// reused and whose pixels never change, same vertices bit for bit) and handed on to a renderer
// as it came. Off-screen passes begun while the frame is being kept go straight to the renderer
// behind it; so does everything that is not a window quad.
class FrameRecord final : public Renderer {
  public:
    // Starts keeping a frame drawn through `target`; the frame kept before is kept beside it.
    void start(Renderer& target, Size design, Color4F clear);
    // Whether the frame kept since start() differs from the one before it (a first frame does).
    bool changed() const;
    // Hands the frame over to the renderer it was started with: beginFrame, the calls, endFrame.
    void replay();
    // Forgets both frames, so that the next one counts as changed.
    void forget();

    void beginFrame(Size design, Color4F clear) override;
    void drawQuads(Texture2D* texture, BlendFunc blend, const Quad* quads,
                   std::size_t count) override;
    void drawOpaqueQuads(Texture2D* texture, BlendFunc blend, const Quad* quads,
                         std::size_t count) override;
    void endFrame() override {}
    void finish() override;
    void setFramesWatched(bool watched) override;
    Rect visibleBounds() const override;
    bool beginOffscreen(int width, int height, Color4F clear) override;
    bool endOffscreen(std::vector<std::uint8_t>& rgba) override;
    bool readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    void surfaceRecreated(int width, int height) override;
    RenderStats lastFrameStats() const override;
    int maxTextureSize() const override;

  private:
    struct Call {
        Texture2D* texture = nullptr;  // valid while the frame is being kept and replayed
        std::uint64_t textureId = 0;
        BlendFunc blend;
        bool opaqueTexels = false;
        std::size_t first = 0, count = 0;  // in Frame::quads
    };
    struct Frame {
        bool kept = false;
        Size design;
        Color4F clear;
        std::vector<Call> calls;
        std::vector<Quad> quads;
        void clearAll();
    };
    void keep(Texture2D* texture, BlendFunc blend, const Quad* quads, std::size_t count,
              bool opaqueTexels);
    static bool same(const Frame& a, const Frame& b);

    Renderer* target_ = nullptr;
    Frame now_;
    Frame before_;
    int offscreen_ = 0;  // off-screen passes open in the renderer behind
};

}  // namespace engine
