// A heavy frame: 60 full-window sprites and a 3000-particle system at 768 × 1024, drawn by our
// GLES2 renderer on the headless EGL context, and the same textures and quads drawn by SDL2's
// own renderer through SDL_RenderGeometry, the peer to beat. Both wait for the picture to be
// finished every frame, so the times are honest. The sprites are stacked exactly (the case
// our layer compositing handles) or shifted a few pixels each (which it does not): both are
// run. Shifts are whole pixels, so nearest and bilinear sampling give the same picture; ours
// samples nearest there, and SDL is run both ways. The real scenes are in scene_bench.

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/platform/headless/EglContext.h"
#include "engine/render/GlesRenderer.h"

namespace {

using namespace engine;

// Describes one frame as plain corner data and raw pixels, then converts it to each renderer's own
// vertices and textures, so that both sides start from the same numbers. makeScene fills in the
// art, sprites and particles, and scene() keeps the variants for the whole run. Each benchmark
// takes its variant from its arguments, uploads it, draws one untimed frame, and then adds up the
// time of frames that each end in a wait for completion. Afterwards both report through
// reportFrame and hand their last picture to keepShot.
constexpr int kW = 768, kH = 1024;
constexpr int kSprites = 60;
constexpr int kSpriteTextures = 6;
constexpr int kParticles = 3000;
constexpr int kParticleSize = 32;

// Straight-alpha pixels; our renderer gets them premultiplied, SDL as they are.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> straight;
    std::vector<std::uint8_t> premultiplied() const {
        std::vector<std::uint8_t> out = straight;
        for (std::size_t i = 0; i < out.size(); i += 4) {
            // Only the three colour bytes change; alpha stays as it was. Adding 127 rounds to
            // nearest: colour 200 at alpha 140 gives (28000 + 127) / 255 = 110, where plain
            // division would give 109.
            for (int c = 0; c < 3; ++c)
                out[i + c] = static_cast<std::uint8_t>((out[i + c] * out[i + 3] + 127) / 255);
        }
        return out;
    }
};

// One corner in both renderers' terms: design point (y up) and straight colour.
struct Corner {
    float x, y, u, v;
    std::uint8_t r, g, b, a;
};
struct Sprite {
    // Index into spriteTextures. Particles carry -1, which must not be used as an index: both
    // benchmarks draw them with the particle texture without looking here.
    int texture;
    Corner corners[4];  // bl, br, tl, tr
};

struct BenchScene {
    std::vector<Pixels> spriteTextures;
    Pixels particleTexture;
    std::vector<Sprite> sprites;
    std::vector<Sprite> particles;
};

// Partly transparent art gets 64-pixel cells of alpha 40, 140 or 240, so no texel is fully clear
// or fully opaque. Adding t moves the pattern from one texture to the next: at x = 64, y = 0
// texture 1 has (1 + 0 + 1) % 3 = 2, alpha 240, and texture 2 has 0, alpha 40.
BenchScene makeScene(bool opaqueArt, bool shifted) {
    BenchScene scene;
    for (int t = 0; t < kSpriteTextures; ++t) {
        Pixels p{kW, kH, std::vector<std::uint8_t>(static_cast<std::size_t>(kW) * kH * 4)};
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                std::uint8_t* px = &p.straight[(static_cast<std::size_t>(y) * kW + x) * 4];
                px[0] = static_cast<std::uint8_t>(x * 255 / kW);
                px[1] = static_cast<std::uint8_t>(y * 255 / kH);
                // Blue tells the textures apart and peaks at 40 * 5 = 200, still within a byte.
                px[2] = static_cast<std::uint8_t>(40 * t);
                // Partly transparent art, so every sprite really blends; or opaque art, as
                // a background is.
                px[3] = opaqueArt
                            ? 255
                            : static_cast<std::uint8_t>(((x / 64 + y / 64 + t) % 3) * 100 + 40);
            }
        }
        scene.spriteTextures.push_back(std::move(p));
    }
    Pixels dot{kParticleSize, kParticleSize,
               std::vector<std::uint8_t>(kParticleSize * kParticleSize * 4)};
    for (int y = 0; y < kParticleSize; ++y) {
        for (int x = 0; x < kParticleSize; ++x) {
            // Texel centres are mapped to -1..1 across the dot: x = 0 gives 0.5 / 32 * 2 - 1,
            // about -0.97.
            const float dx = (x + 0.5f) / kParticleSize * 2 - 1,
                        dy = (y + 0.5f) / kParticleSize * 2 - 1;
            // Corner texels lie further than 1 from the centre. The clamp holds their alpha at 0,
            // since a negative value could not be converted to a byte.
            const float fall = std::fmax(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            std::uint8_t* px = &dot.straight[(static_cast<std::size_t>(y) * kParticleSize + x) * 4];
            // White texels leave the tint to each particle's vertex colour.
            px[0] = px[1] = px[2] = 255;
            px[3] = static_cast<std::uint8_t>(255 * fall);
        }
    }
    scene.particleTexture = std::move(dot);

    // Builds a quad centred on (x, y). With y up, the negated angle makes positive degrees turn
    // clockwise: at 90 the right edge's middle ends up below the centre. The lower corners get v =
    // 1 because texture rows run downwards from the top.
    auto rect = [](int texture, float x, float y, float w, float h, float degrees, std::uint8_t r,
                   std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        const float rad = -degrees * 3.14159265f / 180, c = std::cos(rad), s = std::sin(rad);
        auto at = [&](float lx, float ly, float u, float v) {
            return Corner{x + c * lx - s * ly, y + s * lx + c * ly, u, v, r, g, b, a};
        };
        return Sprite{texture,
                      {at(-w / 2, -h / 2, 0, 1), at(w / 2, -h / 2, 1, 1), at(-w / 2, h / 2, 0, 0),
                       at(w / 2, h / 2, 1, 0)}};
    };
    for (int i = 0; i < kSprites; ++i) {
        // Shifts run from -4 to 4 across and -3 to 3 up; sprite 0 gets (-4, -3) and sprite 1 gets
        // (3, 2). The pair repeats only after 9 * 7 = 63 sprites, so no two of the 60 coincide.
        const float dx = shifted ? static_cast<float>((i * 7) % 9 - 4) : 0;
        const float dy = shifted ? static_cast<float>((i * 5) % 7 - 3) : 0;
        scene.sprites.push_back(rect(i % kSpriteTextures, kW / 2.0f + dx, kH / 2.0f + dy, kW, kH, 0,
                                     255, 255, 255, 255));
    }
    // The generator is local and its seed fixed, so all four variants get the same particles and
    // differ only in their sprites.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < kParticles; ++i) {
        const float size = 8 + 56 * unit(random);
        scene.particles.push_back(rect(-1, kW * unit(random), kH * unit(random), size, size,
                                       360 * unit(random),
                                       static_cast<std::uint8_t>(155 + 100 * unit(random)),
                                       static_cast<std::uint8_t>(100 * unit(random)),
                                       static_cast<std::uint8_t>(155 + 100 * unit(random)),
                                       static_cast<std::uint8_t>(80 + 175 * unit(random))));
    }
    return scene;
}

// All four variants are built on the first call, which both benchmarks make before their timed
// loop. Each holds six textures of 768 * 1024 * 4 bytes, 18 MiB, so about 72 MiB stays allocated
// until the process ends, and the returned references stay valid as long.
const BenchScene& scene(bool opaqueArt, bool shifted) {
    static const BenchScene scenes[2][2] = {{makeScene(false, false), makeScene(false, true)},
                                            {makeScene(true, false), makeScene(true, true)}};
    return scenes[opaqueArt ? 1 : 0][shifted ? 1 : 0];
}

Quad toQuad(const Sprite& s) {
    Quad q;
    // Listed in the order of Sprite::corners, so that i means the same corner on both sides; a
    // change to one order must be made in the other.
    QuadVertex* out[4] = {&q.bl, &q.br, &q.tl, &q.tr};
    for (int i = 0; i < 4; ++i) {
        const Corner& c = s.corners[i];
        // Vertex colours carry their alpha premultiplied.
        auto mul = [&](std::uint8_t v) { return static_cast<std::uint8_t>((v * c.a + 127) / 255); };
        *out[i] = {c.x, c.y, {mul(c.r), mul(c.g), mul(c.b), c.a}, c.u, c.v};
    }
    return q;
}

// PELINDRA_BENCH_SHOTS=DIR keeps each side's last frame as a PNG there, to see that both
// really drew the same picture.
void keepShot(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba) {
    const char* dir = std::getenv("PELINDRA_BENCH_SHOTS");
    if (dir) Image::savePNG(std::string(dir) + "/" + name + ".png", width, height, rgba, false);
}

void reportFrame(benchmark::State& state, double seconds, std::size_t drawCalls,
                 std::size_t quads) {
    // A mean, not a median: 1.2 s added up over 100 iterations reports 12 ms.
    state.counters["ms_per_frame"] =
        benchmark::Counter(seconds * 1000.0 / static_cast<double>(state.iterations()));
    state.counters["draw_calls"] = static_cast<double>(drawCalls);
    state.counters["quads"] = static_cast<double>(quads);
}

void BM_GlesRenderer(benchmark::State& state) {
    // Declared before the renderer and so destroyed after it, which leaves the renderer a live
    // context to the end.
    auto context = EglContext::create(kW, kH);
    if (!context) {
        state.SkipWithError("no EGL context");
        return;
    }
    auto renderer = GlesRenderer::create(kW, kH);
    if (!renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    // Arguments: 1 for opaque sprite art, which the renderer draws without blending; 1 for
    // shifted sprites.
    const BenchScene& s = scene(state.range(0) != 0, state.range(1) != 0);
    std::vector<RefPtr<Texture2D>> textures;
    for (const Pixels& p : s.spriteTextures)
        textures.emplace_back(Texture2D::createWithRGBA(p.width, p.height, p.premultiplied()));
    RefPtr<Texture2D> dot = Texture2D::createWithRGBA(
        s.particleTexture.width, s.particleTexture.height, s.particleTexture.premultiplied());
    std::vector<Quad> sprites, particles;
    for (const Sprite& sp : s.sprites) sprites.push_back(toQuad(sp));
    for (const Sprite& p : s.particles) particles.push_back(toQuad(p));
    // Source colours are already multiplied by alpha, so factors of one add the same light as
    // SDL_BLENDMODE_ADD, which multiplies straight colour by alpha itself.
    const BlendFunc additive{blend::kOne, blend::kOne};

    auto frame = [&] {
        renderer->beginFrame(Size(kW, kH), {0, 0, 0, 1});
        // Neighbouring sprites use different textures, and each goes in as a call of its own, as
        // on the SDL side; the particles share one texture and go in together.
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            renderer->drawQuads(textures[static_cast<std::size_t>(s.sprites[i].texture)],
                                BlendFunc::alphaPremultiplied(), &sprites[i], 1);
        }
        renderer->drawQuads(dot, additive, particles.data(), particles.size());
        renderer->endFrame();
        glFinish();
    };
    frame();  // uploads the textures
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const RenderStats stats = renderer->lastFrameStats();
    reportFrame(state, seconds, stats.drawCalls, stats.quads);
    std::vector<std::uint8_t> shot;
    int w = 0, h = 0;
    if (renderer->readFrame(shot, w, h))
        keepShot("ours_" + std::to_string(state.range(0)) + "_" + std::to_string(state.range(1)), w,
                 h, std::move(shot));
    // Textures and whatever the pool still holds are let go here, while the renderer and its
    // context exist.
    textures.clear();
    dot.reset();
    AutoreleasePool::getInstance().drain();
}

// Made only after SDL_Init has succeeded, and cleans up on the early returns too: members not yet
// created are null and skipped. The renderer goes before its window, and SDL_Quit comes last.
struct SdlSession {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~SdlSession() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// The flip is about the window height: design y = 1000 becomes row 1024 - 1000 = 24.
SDL_Vertex toSdl(const Corner& c) {
    // Window pixels, y down; SDL modulates with straight colour.
    return SDL_Vertex{{c.x, kH - c.y}, {c.r, c.g, c.b, c.a}, {c.u, c.v}};
}

void BM_SdlRenderGeometry(benchmark::State& state) {
    // The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // First argument 1: bilinear filtering, the picture ours draws; 0: SDL's default, nearest.
    // Second: 1 for opaque sprite art, given SDL_BLENDMODE_NONE as a careful SDL user would.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, state.range(0) ? "linear" : "nearest");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SdlSession sdl;
    sdl.window = SDL_CreateWindow("bench", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    if (!sdl.window) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED);
    // Falls back to SDL's software renderer, so results are comparable only between runs whose
    // label names the same one.
    if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl.renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(sdl.renderer, &info);
    state.SetLabel(std::string("SDL renderer: ") + info.name);

    // Third: 1 for shifted sprites.
    const bool opaqueArt = state.range(1) != 0;
    const BenchScene& s = scene(opaqueArt, state.range(2) != 0);
    // SDL takes the scale-quality hint when a texture is created, so the hint has to be set before
    // the first upload.
    auto upload = [&](const Pixels& p, SDL_BlendMode mode) {
        SDL_Texture* t = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ABGR8888,
                                           SDL_TEXTUREACCESS_STATIC, p.width, p.height);
        SDL_UpdateTexture(t, nullptr, p.straight.data(), p.width * 4);
        SDL_SetTextureBlendMode(t, mode);
        return t;
    };
    std::vector<SDL_Texture*> textures;
    for (const Pixels& p : s.spriteTextures)
        textures.push_back(upload(p, opaqueArt ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND));
    SDL_Texture* dot = upload(s.particleTexture, SDL_BLENDMODE_ADD);

    std::vector<SDL_Vertex> spriteVertices, particleVertices;
    std::vector<int> quadIndices;
    for (const Sprite& sp : s.sprites)
        for (const Corner& c : sp.corners) spriteVertices.push_back(toSdl(c));
    for (const Sprite& p : s.particles)
        for (const Corner& c : p.corners) particleVertices.push_back(toSdl(c));
    // Each quad is two triangles over its four corners: quad 1 gets 4, 5, 6 and 6, 5, 7. The list
    // is long enough for the particles, and sprites borrow its first six entries.
    for (int q = 0; q < kParticles; ++q) {
        for (int i : {0, 1, 2, 2, 1, 3}) quadIndices.push_back(q * 4 + i);
    }
    std::size_t drawCalls = 0;
    auto frame = [&] {
        drawCalls = 0;
        SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
        SDL_RenderClear(sdl.renderer);
        for (std::size_t i = 0; i < s.sprites.size(); ++i) {
            // The pointer already starts at this sprite's vertices, so indices 0 to 3 fit every
            // sprite.
            SDL_RenderGeometry(sdl.renderer,
                               textures[static_cast<std::size_t>(s.sprites[i].texture)],
                               &spriteVertices[i * 4], 4, quadIndices.data(), 6);
            ++drawCalls;
        }
        SDL_RenderGeometry(sdl.renderer, dot, particleVertices.data(),
                           static_cast<int>(particleVertices.size()), quadIndices.data(),
                           static_cast<int>(quadIndices.size()));
        ++drawCalls;
        // Reading a pixel back waits until the frame is finished, as glFinish does for ours.
        std::uint32_t pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        // SDL may queue draw commands; the read also makes it submit them, so their cost falls
        // inside the timed frame.
        SDL_RenderReadPixels(sdl.renderer, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
    };
    frame();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Counts calls made to SDL, 60 sprites and one for the particles, whatever SDL then batches
    // them into.
    reportFrame(state, seconds, drawCalls, s.sprites.size() + s.particles.size());
    // No frame is presented, so the last one is still in the render target to be read.
    std::vector<std::uint8_t> shot(static_cast<std::size_t>(kW) * kH * 4);
    if (SDL_RenderReadPixels(sdl.renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, shot.data(),
                             kW * 4) == 0)
        keepShot("sdl_" + std::to_string(state.range(0)) + "_" + std::to_string(state.range(1)) +
                     "_" + std::to_string(state.range(2)),
                 kW, kH, std::move(shot));
    // Textures belong to the renderer and must go before the session's destructor destroys it.
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyTexture(dot);
}

// Wall time decides how many iterations run, since CPU time of this thread would miss drawing done
// elsewhere.
BENCHMARK(BM_GlesRenderer)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Eight runs, with the filter first; opaque and shifted therefore sit one place later than in
// BM_GlesRenderer, which matters when matching results or picture names.
BENCHMARK(BM_SdlRenderGeometry)
    ->ArgsProduct({{1, 0}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
