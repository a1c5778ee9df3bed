// Every scene's real picture at 768 × 1024, as a small phone would feel it:
//  - frame time (p50, p99) of the whole game frame with its drawing finished (glFinish);
//  - the same frame's quads replayed through our renderer and through SDL2's own renderer
//    (SDL_RenderGeometry on its GLES2 renderer under the same Mesa), with the same textures,
//    filtering and blend factors, side by side: each call samples nearest where its quads show
//    texels one to one (the same picture bilinear gives, and what ours does), bilinear
//    elsewhere, and quads over opaque texels only are drawn unblended by both;
//  - resident memory against the decoded bytes of the textures alive;
//  - the build of each scene from cold to its first finished frame.
// With --tour N it instead plays the real tour (menu, makeover, make-up, dress-up, back home)
// for N scene changes, drawing and finishing a few frames in each, and prints resident memory
// every hundred changes. With --cold N it only builds each scene from cold N times and prints
// the median of each (quicker, for work on loading).
//
// Run it through tools/bench.sh, which runs it once on one rasteriser thread
// (LP_NUM_THREADS=1) and once on all of them.

#include <GLES2/gl2.h>
#include <SDL.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Driver.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/PixelExact.h"
#include "engine/render/Renderer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kW = 768, kH = 1024;
constexpr int kSettleFrames = 60;
constexpr int kTimedFrames = 240;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Percentiles {
    double p50 = 0, p99 = 0;
};

Percentiles percentiles(std::vector<double> samples) {
    if (samples.empty()) return {};
    std::sort(samples.begin(), samples.end());
    auto at = [&](double q) {
        const auto i = static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1) + 0.5);
        return samples[std::min(i, samples.size() - 1)];
    };
    return {at(0.50), at(0.99)};
}

double residentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

double mb(std::size_t bytes) {
    return static_cast<double>(bytes) / 1048576.0;
}

// One drawQuads call of a window frame.
struct Call {
    engine::RefPtr<engine::Texture2D> texture;
    engine::BlendFunc blend;
    std::vector<engine::Quad> quads;
    bool opaque = false;  // handed over as quads over opaque texels only
};

// Hands everything on to the real renderer and keeps the window's calls of one frame.
class CapturingRenderer final : public engine::Renderer {
  public:
    explicit CapturingRenderer(engine::Renderer& inner) : inner_(inner) {}

    void beginFrame(engine::Size design, engine::Color4F clear) override {
        calls.clear();
        this->design = design;
        this->clear = clear;
        inner_.beginFrame(design, clear);
    }
    void drawQuads(engine::Texture2D* texture, engine::BlendFunc blend, const engine::Quad* quads,
                   std::size_t count) override {
        keep(texture, blend, quads, count, false);
        inner_.drawQuads(texture, blend, quads, count);
    }
    void drawOpaqueQuads(engine::Texture2D* texture, engine::BlendFunc blend,
                         const engine::Quad* quads, std::size_t count) override {
        keep(texture, blend, quads, count, true);
        inner_.drawOpaqueQuads(texture, blend, quads, count);
    }
    void endFrame() override { inner_.endFrame(); }
    void finish() override { inner_.finish(); }
    engine::Rect visibleBounds() const override { return inner_.visibleBounds(); }
    bool beginOffscreen(int width, int height, engine::Color4F c) override {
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
    engine::RenderStats lastFrameStats() const override { return inner_.lastFrameStats(); }
    int maxTextureSize() const override { return inner_.maxTextureSize(); }

    std::vector<Call> calls;
    engine::Size design;
    engine::Color4F clear;

  private:
    void keep(engine::Texture2D* texture, engine::BlendFunc blend, const engine::Quad* quads,
              std::size_t count, bool opaque) {
        if (!offscreen_) calls.push_back({texture, blend, {quads, quads + count}, opaque});
    }

    engine::Renderer& inner_;
    bool offscreen_ = false;
};

struct SceneResult {
    std::string name;
    bool measured = false;
    double coldBuildMs = 0;
    Percentiles game, oursReplay, sdlReplay;
    std::uint64_t pixelsDrawn = 0;
    std::size_t quads = 0, calls = 0;
    double residentMB = 0;
    std::size_t decodedBytes = 0;
    CapturingRenderer* capture = nullptr;
    std::vector<Call> frame;
    engine::Size design;
    engine::Color4F clear;
};

const char* const kScenes[] = {"HelloWorld", "Level_selection", "MakeOver",
                               "MakeUp",     "Dressup",         "hair_sallon"};

driver::Options options(const std::string& data) {
    driver::Options o;
    o.assets = PELINDRA_BENCH_ASSETS;
    o.data = data;
    o.analyticsUrl = "http://127.0.0.1:9";
    o.render = true;
    o.finish = true;
    return o;
}

std::string scratchData() {
    std::string pattern = "/tmp/pelindra-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) return "/tmp";
    return pattern;
}

// What each call of the frame covers, in screens (PELINDRA_BENCH_CALLS=1).
void printCalls(const SceneResult& r) {
    std::printf("%s:\n", r.name.c_str());
    for (const Call& c : r.frame) {
        double area = 0;
        for (const engine::Quad& q : c.quads) {
            const engine::Rect b = engine::boundsOf(q);
            const double w =
                std::min<double>(b.maxX(), r.design.width) - std::max<double>(b.minX(), 0);
            const double h =
                std::min<double>(b.maxY(), r.design.height) - std::max<double>(b.minY(), 0);
            if (w > 0 && h > 0) area += w * h;
        }
        std::printf("  %-48s %5zu quads %6.3f screens blend %x/%x\n",
                    c.texture ? c.texture->key().c_str() : "(colour)", c.quads.size(),
                    area / (static_cast<double>(r.design.width) * r.design.height), c.blend.src,
                    c.blend.dst);
    }
}

Percentiles replayOurs(engine::Renderer& renderer, const SceneResult& r) {
    std::vector<double> samples;
    for (int i = 0; i < kTimedFrames + 10; ++i) {
        const auto start = Clock::now();
        renderer.beginFrame(r.design, r.clear);
        for (const Call& c : r.frame) {
            if (c.opaque)
                renderer.drawOpaqueQuads(c.texture.get(), c.blend, c.quads.data(), c.quads.size());
            else
                renderer.drawQuads(c.texture.get(), c.blend, c.quads.data(), c.quads.size());
        }
        renderer.endFrame();
        renderer.finish();
        if (i >= 10) samples.push_back(msSince(start));
    }
    return percentiles(samples);
}

// --- SDL2's renderer on the same frames

SDL_BlendFactor sdlFactor(unsigned gl) {
    switch (gl) {
        case engine::blend::kZero:
            return SDL_BLENDFACTOR_ZERO;
        case engine::blend::kOne:
            return SDL_BLENDFACTOR_ONE;
        case engine::blend::kSrcAlpha:
            return SDL_BLENDFACTOR_SRC_ALPHA;
        case engine::blend::kOneMinusSrcAlpha:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case engine::blend::kDstAlpha:
            return SDL_BLENDFACTOR_DST_ALPHA;
        case engine::blend::kOneMinusDstAlpha:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
        case engine::blend::kOneMinusSrcColor:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        default:
            return SDL_BLENDFACTOR_ONE;
    }
}

SDL_BlendMode sdlBlend(engine::BlendFunc b) {
    // GL's glBlendFunc applies the same factors to colour and alpha.
    return SDL_ComposeCustomBlendMode(sdlFactor(b.src), sdlFactor(b.dst), SDL_BLENDOPERATION_ADD,
                                      sdlFactor(b.src), sdlFactor(b.dst), SDL_BLENDOPERATION_ADD);
}

struct SdlFrame {
    struct Draw {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        SDL_ScaleMode scale;
        std::vector<SDL_Vertex> vertices;
    };
    std::vector<Draw> draws;
};

class SdlPeer {
  public:
    bool open() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail();
        window_ = SDL_CreateWindow("bench", 0, 0, kW, kH, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (!window_) return fail();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) return fail();
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer_, &info);
        name = info.name;
        return true;
    }
    ~SdlPeer() {
        for (auto& [texture, sdl] : textures_) SDL_DestroyTexture(sdl);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    Percentiles replay(const SceneResult& r) {
        SdlFrame frame = translate(r);
        std::vector<int> indices;
        std::size_t most = 0;
        for (const auto& d : frame.draws) most = std::max(most, d.vertices.size() / 4);
        for (std::size_t q = 0; q < most; ++q)
            for (int i : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<int>(q * 4) + i);
        std::vector<double> samples;
        for (int i = 0; i < kTimedFrames + 10; ++i) {
            const auto start = Clock::now();
            SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(r.clear.r * 255),
                                   static_cast<Uint8>(r.clear.g * 255),
                                   static_cast<Uint8>(r.clear.b * 255), 255);
            SDL_RenderClear(renderer_);
            for (const auto& d : frame.draws) {
                if (d.texture) {
                    SDL_SetTextureBlendMode(d.texture, d.blend);
                    SDL_SetTextureScaleMode(d.texture, d.scale);
                } else
                    SDL_SetRenderDrawBlendMode(renderer_, d.blend);
                SDL_RenderGeometry(renderer_, d.texture, d.vertices.data(),
                                   static_cast<int>(d.vertices.size()), indices.data(),
                                   static_cast<int>(d.vertices.size() / 4 * 6));
            }
            // Reading a pixel back waits until the frame is finished, as glFinish does.
            std::uint32_t pixel = 0;
            SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
            if (i >= 10) samples.push_back(msSince(start));
        }
        return percentiles(samples);
    }

    std::string name;

  private:
    bool fail() {
        std::fprintf(stderr, "scene_bench: no SDL2 peer: %s\n", SDL_GetError());
        return false;
    }

    SDL_Texture* texture(engine::Texture2D* t) {
        auto found = textures_.find(t);
        if (found != textures_.end()) return found->second;
        // The same texels ours uploads: the stored box, premultiplied.
        if (!t->hasPixels()) t->reloadPixels();
        const engine::PixelBox& box = t->storedBox();
        SDL_Texture* sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888,
                                             SDL_TEXTUREACCESS_STATIC, box.width, box.height);
        if (sdl && t->hasPixels()) SDL_UpdateTexture(sdl, nullptr, t->rgba().data(), box.width * 4);
        if (sdl) SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
        t->releasePixels();
        textures_[t] = sdl;
        return sdl;
    }

    SdlFrame translate(const SceneResult& r) {
        SdlFrame frame;
        const float sx = static_cast<float>(kW) / r.design.width;
        const float sy = static_cast<float>(kH) / r.design.height;
        for (const Call& c : r.frame) {
            bool exact = c.texture != nullptr;
            for (const engine::Quad& q : c.quads)
                exact = exact && engine::isPixelExact(q, c.texture->storedBox().width,
                                                      c.texture->storedBox().height, sx, sy);
            // Quads over opaque texels only: a careful SDL user draws them unblended too.
            SdlFrame::Draw d{c.texture ? texture(c.texture.get()) : nullptr,
                             c.opaque ? SDL_BLENDMODE_NONE : sdlBlend(c.blend),
                             exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear,
                             {}};
            for (const engine::Quad& q : c.quads) {
                for (const engine::QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
                    d.vertices.push_back(
                        SDL_Vertex{{v->x * sx, (r.design.height - v->y) * sy},
                                   {v->color.r, v->color.g, v->color.b, v->color.a},
                                   {v->u, v->v}});
                }
            }
            frame.draws.push_back(std::move(d));
        }
        return frame;
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::map<const engine::Texture2D*, SDL_Texture*> textures_;
};

const char* lpThreads() {
    const char* t = std::getenv("LP_NUM_THREADS");
    return t ? t : "all";
}

int measureScenes() {
    std::vector<SceneResult> results;
    double baseMB = 0;
    {
        driver::Driver game(options(scratchData()));
        game.boot();
        game.frames(5);
        engine::Director* director = engine::Director::getInstance();
        engine::Renderer* real = director->getRenderer();
        if (!real) {
            std::fprintf(stderr, "scene_bench: no EGL renderer here\n");
            return 1;
        }
        // What the process holds with a renderer and no picture of its own beyond the splash's.
        baseMB = residentMB() - mb(engine::Texture2D::liveBytes());
        // Memory first, with nothing of an earlier scene kept alive by the captures below.
        std::map<std::string, std::pair<double, std::size_t>> memory;
        for (const char* name : kScenes) {
            if (!game.openScene(name)) continue;
            game.frames(kSettleFrames);
            memory[name] = {residentMB(), engine::Texture2D::liveBytes()};
        }
        CapturingRenderer capture(*real);
        for (const char* name : kScenes) {
            SceneResult r;
            r.name = name;
            // Through a small scene first, so that nothing of this one is cached.
            game.openScene("SplashActivity");
            game.frames(2);
            const auto cold = Clock::now();
            if (!game.openScene(name)) continue;
            game.frames(1);
            r.coldBuildMs = msSince(cold);
            game.frames(kSettleFrames);
            const engine::Scene* scene = director->getRunningScene();
            std::vector<double> samples;
            for (int i = 0; i < kTimedFrames; ++i) {
                const auto start = Clock::now();
                game.frames(1);
                samples.push_back(msSince(start));
            }
            if (director->getRunningScene() != scene)
                std::fprintf(stderr, "scene_bench: %s moved on while timed\n", name);
            r.game = percentiles(samples);
            r.pixelsDrawn = real->lastFrameStats().pixelsDrawn;
            r.quads = real->lastFrameStats().quads;
            r.residentMB = memory[name].first;
            r.decodedBytes = memory[name].second;
            // One frame's quads, kept for the replays.
            director->setRenderer(&capture);
            game.frames(1);
            director->setRenderer(real);
            r.frame = capture.calls;
            r.design = capture.design;
            r.clear = capture.clear;
            r.calls = r.frame.size();
            if (std::getenv("PELINDRA_BENCH_CALLS")) printCalls(r);
            r.oursReplay = replayOurs(*real, r);
            r.measured = true;
            results.push_back(std::move(r));
        }
    }
    engine::AutoreleasePool::getInstance().drain();

    SdlPeer sdl;
    const bool peer = sdl.open();
    if (peer)
        for (SceneResult& r : results) r.sdlReplay = sdl.replay(r);

    std::printf("scene_bench at %dx%d, rasteriser threads: %s, SDL2 peer: %s\n", kW, kH,
                lpThreads(), peer ? sdl.name.c_str() : "none");
    std::printf("base resident memory %.1f MB\n", baseMB);
    std::printf("%-16s %8s %8s | %8s %8s | %8s %8s %6s | %7s %6s %5s | %8s %8s %6s\n", "scene",
                "game p50", "p99", "ours p50", "p99", "SDL p50", "p99", "ratio", "screens", "quads",
                "calls", "RSS-base", "decoded", "ratio");
    for (const SceneResult& r : results) {
        const double ratio = r.sdlReplay.p50 > 0 ? r.oursReplay.p50 / r.sdlReplay.p50 : 0;
        const double dec = mb(r.decodedBytes);
        std::printf(
            "%-16s %8.2f %8.2f | %8.2f %8.2f | %8.2f %8.2f %6.2f | %7.2f %6zu %5zu | %8.1f %8.1f "
            "%6.2f\n",
            r.name.c_str(), r.game.p50, r.game.p99, r.oursReplay.p50, r.oursReplay.p99,
            r.sdlReplay.p50, r.sdlReplay.p99, ratio,
            static_cast<double>(r.pixelsDrawn) / (static_cast<double>(kW) * kH), r.quads, r.calls,
            r.residentMB - baseMB, dec, dec > 0 ? (r.residentMB - baseMB) / dec : 0);
    }
    std::printf("cold build to first finished frame (ms):");
    for (const SceneResult& r : results) std::printf(" %s %.1f", r.name.c_str(), r.coldBuildMs);
    std::printf("\n");
    return 0;
}

int coldBuilds(int repeats) {
    driver::Driver game(options(scratchData()));
    game.boot();
    game.frames(5);
    std::printf("cold build to first finished frame, median of %d (ms), rasteriser threads: %s\n",
                repeats, lpThreads());
    for (const char* name : kScenes) {
        std::vector<double> samples;
        for (int i = 0; i < repeats; ++i) {
            game.openScene("SplashActivity");
            game.frames(2);
            const auto cold = Clock::now();
            if (!game.openScene(name)) break;
            game.frames(1);
            samples.push_back(msSince(cold));
        }
        if (samples.empty()) continue;
        std::sort(samples.begin(), samples.end());
        std::printf("  %-16s %6.1f  (min %.1f, max %.1f)\n", name, samples[samples.size() / 2],
                    samples.front(), samples.back());
    }
    return 0;
}

int tour(int changes) {
    driver::Driver game(options(scratchData()));
    game.boot();
    game.frames(5);
    const char* const route[] = {"HelloWorld", "MakeOver", "MakeUp", "Dressup"};
    std::printf(
        "tour of %d scene changes (menu, makeover, make-up, dress-up, home), "
        "rasteriser threads: %s\n",
        changes, lpThreads());
    std::printf("%8s %10s %12s %10s %10s %10s\n", "changes", "RSS MB", "decoded MB", "heap used",
                "heap free", "mapped");
    double at100 = 0, last = 0;
    for (int i = 1; i <= changes; ++i) {
        game.openScene(route[i % 4]);
        game.frames(3);
        if (i % 100 == 0) {
            last = residentMB();
            if (i == 100) at100 = last;
            const struct mallinfo2 heap = mallinfo2();
            std::printf("%8d %10.1f %12.1f %10.1f %10.1f %10.1f\n", i, last,
                        mb(engine::Texture2D::liveBytes()), mb(heap.uordblks), mb(heap.fordblks),
                        mb(heap.hblkhd));
            std::fflush(stdout);
        }
    }
    if (at100 > 0)
        std::printf("after the last change %.1f MB, %+.1f %% of after the 100th\n", last,
                    (last / at100 - 1) * 100);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--tour") return tour(std::atoi(argv[2]));
    if (argc == 3 && std::string(argv[1]) == "--cold") return coldBuilds(std::atoi(argv[2]));
    if (argc != 1) {
        std::fprintf(stderr, "usage: scene_bench [--tour CHANGES | --cold REPEATS]\n");
        return 2;
    }
    return measureScenes();
}
