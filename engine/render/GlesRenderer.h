// GlesRenderer: the OpenGL ES 2 renderer, batching quads and compositing layered pictures.
#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/render/GlesLayerPrograms.h"
#include "engine/render/GlesPlaneProgram.h"
#include "engine/render/GlesPrograms.h"
#include "engine/render/GlesStateCache.h"
#include "engine/render/GlesTextures.h"
#include "engine/render/Occlusion.h"
#include "engine/render/Renderer.h"

namespace engine {

// The OpenGL ES 2 renderer. Quads are gathered into one vertex buffer and go out in a single
// draw call for as long as texture and blend stay the same (the texture picks the program:
// textured, or flat colour for none). Single quads laid exactly over one another with
// different textures (the layers of a picture made of full-window images) are composited in
// one pass of up to eight layers. Whatever a later opaque rectangle of the same frame hides is
// dropped or cut around it before anything is drawn; where points are not pixels, upright
// pictures sample by window position (GlesPlaneProgram.h), so that their pieces show exactly what
// the whole would. It draws into the framebuffer that was bound
// when it was made or last told the surface was re-created (0 for a window or pbuffer, an FBO for a
// surfaceless context), at that width × height in pixels. Its programs come from the shader
// cache and are built again whenever the cache changes.
//
// Watches every texture's death to free its GPU copy, so only one renderer should live at a
// time.
class GlesRenderer final : public Renderer, private Texture2D::Observer {
  public:
    // Needs a current GL ES 2 context; null (with a log line) when the programs do not build.
    static std::unique_ptr<GlesRenderer> create(int width, int height);
    ~GlesRenderer() override;

    void beginFrame(Size design, Color4F clear) override;
    void drawQuads(Texture2D* texture, BlendFunc blend, const Quad* quads,
                   std::size_t count) override;
    void drawOpaqueQuads(Texture2D* texture, BlendFunc blend, const Quad* quads,
                         std::size_t count) override;
    void endFrame() override;
    Rect visibleBounds() const override;
    void finish() override;

    bool beginOffscreen(int width, int height, Color4F clear) override;
    bool endOffscreen(std::vector<std::uint8_t>& rgba) override;

    // The window is opaque: every pixel comes back with alpha 255 and the colour the player
    // sees (so straight and premultiplied agree).
    bool readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

    void surfaceRecreated(int width, int height) override;
    // The context is gone and no other is current: every GL name is forgotten, nothing is
    // deleted or built (surfaceRecreated() builds them again in a new context).
    void contextLost();
    // The window changed size: the same context and framebuffer draw on at the new size, from
    // the next frame.
    void resize(int width, int height);
    // Frames are drawn into this rectangle of the window's framebuffer (pixels, origin
    // bottom-left) and the rest is cleared black: a letterbox. resize() makes it the whole
    // framebuffer again.
    void setWindowArea(int x, int y, int width, int height);

    // Draw calls and quads since the frame before (off-screen passes in between included),
    // and the bytes of textures resident when the frame ended.
    RenderStats lastFrameStats() const override { return lastStats_; }
    // The window framebuffer holds the last frame from its end until the surface is made again,
    // resized or given a new picture area.
    bool holdsLastFrame() const override { return held_; }
    std::uint64_t framesEnded() const override { return framesEnded_; }
    void keepFrame() override;
    // Frames that are neither shown nor waited for pile up in a tiling rasteriser, which draws
    // them all when someone at last looks. Such a frame begins with one opaque quad over the
    // window (and the clear after it), so that the rasteriser can drop whatever the frame before
    // left undrawn, as it does under any opaque quad that covers a whole tile.
    void setFramesWatched(bool watched) override { watched_ = watched; }
    // Whether what later opaque rectangles hide is left out (on unless told otherwise). Off,
    // every quad is drawn whole: the picture must be the same, only dearer.
    void setHidingCovered(bool on) { hiding_ = on; }
    int maxTextureSize() const override { return maxTextureSize_; }

    int framebufferWidth() const { return width_; }
    int framebufferHeight() const { return height_; }
    // How many textures have a GPU copy right now.
    std::size_t residentTextures() const { return textures_.residentCount(); }

    // The largest batch: 16-bit indices reach 65536 vertices, four a quad.
    static constexpr std::size_t kMaxBatchQuads = 16384;

  private:
    GlesRenderer(int width, int height) : width_(width), height_(height) {}

    struct Target {
        GLuint framebuffer = 0;
        int width = 0, height = 0;
        Size points;
        int x = 0, y = 0;  // where the drawing starts in the framebuffer
    };

    // Quads handed over in a row with the same texture and blend: one draw call.
    struct Run {
        Texture2D* texture = nullptr;
        std::uint64_t textureId = 0;
        BlendFunc blend;
        std::size_t first = 0, count = 0;  // in pending_
        bool exact = true;                 // every quad shows its texels one to one
        bool opaque = true;                // every corner colour has alpha 255
        bool opaqueTexels = false;         // its quads show only opaque texels
        std::size_t handed = 0;            // quads handed over, drawn or not
        std::size_t stack = 1;             // runs drawn as one stack of layers from here (0 in one)
    };
    void addQuads(Texture2D* texture, BlendFunc blend, const Quad* quads, std::size_t count,
                  bool opaqueTexels);

    // Paints the picture's target opaque with one quad, counted in no figure.
    void coverWindow();
    bool buildGlObjects();
    // Builds the programs again when the shader cache has changed since they were built.
    void refreshPrograms();
    void setTarget(const Target& target);
    // Draws everything pending, in order, leaving out what later opaque rectangles hide.
    void flush();
    // Drops or cuts the pending quads that a later opaque rectangle hides.
    void hideCovered();
    // Whether the run's quads at full alpha paint every pixel they cover opaque.
    bool paintsOpaque(Run& run);
    // How many runs from `first` on can be drawn as one stack of layers (1 when none).
    std::size_t stackLength(std::size_t first) const;
    bool stackable(const Run& run) const;
    void drawRun(const Run& run);
    void drawStack(const Run* runs, std::size_t count);
    // `count` quads of `quadBytes` each, in batches the index list reaches.
    void uploadAndDraw(const void* quads, std::size_t quadBytes, std::size_t count);
    // The run's quads in order, those with a clip each within its own scissor, those with a
    // plane by the plane program.
    void drawSegments(const Run& run);
    // Points the attributes at plane vertices or at quad vertices.
    void useLayout(bool planes);
    // Framebuffer pixels the pending quad covers within its clip.
    std::uint64_t clippedPixels(std::size_t index) const;
    void textureCreated(Texture2D& texture) override;
    void textureDestroyed(const Texture2D& texture) override;

    int width_ = 0, height_ = 0;
    struct {
        int x = 0, y = 0, width = 0, height = 0;  // 0 × 0: the whole framebuffer
    } area_;
    int maxTextureSize_ = 0;
    GLuint windowFramebuffer_ = 0;
    GlesPrograms programs_;
    GlesLayerPrograms layerPrograms_;
    GlesStateCache state_;
    GlesTextures textures_{state_};
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;

    // Quads handed over and not drawn yet, and the runs they form; what is left of them once
    // hidden parts are gone is gathered in kept_ (from the last down).
    std::vector<Quad> pending_;
    std::vector<Run> runs_;
    std::vector<Quad> kept_;
    std::vector<Quad> pieces_;
    // For each pending quad, the part of the target it is drawn within (scissored, so that it
    // samples exactly as the whole would), or nothing; gathered like kept_.
    struct Clip {
        bool on = false;
        Occlusion::Box box{};  // in points
    };
    std::vector<Clip> clips_;
    std::vector<Clip> keptClips_;
    // For each pending quad, the texture plane it samples by, when it has one (a textured quad
    // upright where points are not pixels); its pieces keep it. Gathered like kept_.
    struct Plane {
        bool on = false;
        TexturePlane plane;
    };
    std::vector<Plane> planes_;
    std::vector<Plane> keptPlanes_;
    std::vector<PlaneVertex> planeVertices_;
    GlesPlaneProgram planeProgram_;
    bool planeLayout_ = false;  // what the attributes point at now
    bool hiding_ = true;
    std::vector<Occlusion::Box> boxes_;
    bool contextReady_ = false;  // a current context holds the GL names

    // Where quads go now, and the projection each program was last given.
    Target target_;
    Target windowTarget_;
    std::uint64_t projectionSerial_ = 1;
    std::uint64_t texturedProjection_ = 0;
    std::uint64_t colorProjection_ = 0;
    float projection_[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // column major
    std::uint64_t shaderGeneration_ = 0;  // of the shader cache the programs were built from

    // Off-screen pass in progress.
    GLuint offscreenFramebuffer_ = 0;
    GLuint offscreenTexture_ = 0;
    bool inFrame_ = false;
    bool frameDrawn_ = false;

    RenderStats stats_;
    bool watched_ = true;
    RenderStats lastStats_;
    // The window's own part of the last frame drawn (off-screen passes before it left out), and
    // the figures when it began.
    RenderStats windowStats_;
    RenderStats frameStart_;
    bool held_ = false;
    std::uint64_t framesEnded_ = 0;
};

}  // namespace engine
