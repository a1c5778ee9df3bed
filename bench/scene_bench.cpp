// Every scene's real picture at the design size, 768 × 1024, and at a phone's and a tablet's
// window (720 × 960, 1080 × 1440, 1536 × 2048), as a small phone would feel it:
//  - frame time (p50, p99) of the whole game frame with its drawing finished (glFinish), every
//    frame drawn, in rounds interleaved with rounds of the same scene left to its still frames
//    and with rounds of the loading screen's frame replayed, so that the ratios to the loading
//    screen and of still to drawn frames are taken side by side (their spread is that of the
//    rounds' ratios, p10-p90);
//  - the same frame's quads replayed through our renderer and through SDL2's own renderer
//    (SDL_RenderGeometry on its GLES2 renderer under the same Mesa, batching on), with the same
//    textures, filtering and blend factors, in alternating rounds in one process so that a
//    change of load falls on both: each call samples nearest where its quads show texels one
//    to one (the same picture bilinear gives, and what ours does), bilinear elsewhere, and
//    quads over opaque texels only are drawn unblended by both; medians and the spread of the
//    middle four fifths;
//  - pixels drawn against pixels needed (the captured frame re-rasterised against each
//    texel's alpha: every layer from the topmost opaque pixel up), in screens;
//  - peak resident memory of each scene above the loading screen's, against the bytes of its
//    textures on the GPU, and the bytes of the textures alive (as stored);
//  - the build of each scene from cold to its first finished frame;
//  - at the end, screens drawn, drawn/needed, draw calls and ours/SDL2 of each scene at every
//    size beside the design size's. With --size WxH it measures at that window alone.
// With --heap it instead compares each activity's frame with the heap left alone and trimmed.
// With --scaling it instead prints the game frame of every scene at three window sizes and
// the hair salon's with thousands of live particles.
// With --tour N it instead plays the real tour (menu, makeover, make-up, dress-up, back home)
// for N scene changes, drawing and finishing a few frames in each, and prints resident memory
// every hundred changes. With --cold N it only builds each scene from cold N times and prints
// the median of each (quicker, for work on loading).
//
// Run it through tools/bench.sh, which runs it once on one rasteriser thread
// (LP_NUM_THREADS=1) and once on all of them.

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <SDL.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Driver.h"
#include "FreshDataFolder.h"
#include "PixelsNeeded.h"
#include "dressup/Dressup.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/PixelMemory.h"
#include "engine/core/Director.h"
#include "engine/core/SceneRegistry.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Scene.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/PixelExact.h"
#include "engine/render/Renderer.h"
#include "hairsalon/hair_sallon.h"
#include "makeover/MakeOver.h"
#include "makeup/MakeUp.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kW = 768, kH = 1024;
// The windows the scenes are measured at: the design size first.
constexpr int kSizes[][2] = {{kW, kH}, {720, 960}, {1080, 1440}, {1536, 2048}};
constexpr int kSettleFrames = 60;
constexpr int kTimedFrames = 240;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Percentiles {
    double p10 = 0, p50 = 0, p90 = 0, p99 = 0;
};

Percentiles percentiles(std::vector<double> samples) {
    if (samples.empty()) return {};
    std::sort(samples.begin(), samples.end());
    auto at = [&](double q) {
        const auto i = static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1) + 0.5);
        return samples[std::min(i, samples.size() - 1)];
    };
    return {at(0.10), at(0.50), at(0.90), at(0.99)};
}

// The peak resident memory of the process since the last reset, in MB; resetting it is
// Linux's "5" to clear_refs.
double peakResidentMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

void resetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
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

using bench::Call;

struct SceneResult {
    std::string name;
    int width = kW, height = kH;  // of the window
    bool measured = false;
    double coldBuildMs = 0;
    Percentiles game, oursReplay, sdlReplay;
    // Side by side, from interleaved rounds: the loading screen's replay beside the game frames
    // and beside the replays, the scene's own frames left still, and the rounds' ratios.
    Percentiles gameLoad, still, replayLoad;
    Percentiles gameOverLoad, stillOverGame, replayOverLoad;
    double skippedShare = 0;  // of the still rounds' frames
    std::uint64_t pixelsDrawn = 0, pixelsNeeded = 0;
    std::size_t quads = 0, calls = 0;  // handed over
    std::size_t drawCalls = 0;         // GL draw calls of the game's frame
    double peakMB = 0;                 // above the loading screen's
    std::size_t uploadedBytes = 0, decodedBytes = 0;
    std::vector<Call> frame;
    engine::Size design;
    engine::Color4F clear;
};

const char* const kScenes[] = {"Loading_screen", "HelloWorld", "Level_selection", "MakeOver",
                               "MakeUp",         "Dressup",    "hair_sallon"};

driver::Options options(const std::string& data, int width = kW, int height = kH) {
    driver::Options o;
    o.width = width;
    o.height = height;
    o.assets = PELINDRA_BENCH_ASSETS;
    o.data = data;
    o.analyticsUrl = "http://127.0.0.1:9";
    o.render = true;
    o.finish = true;
    // Frame times are of frames drawn, moving or not; the still ones are measured on purpose.
    o.drawEveryFrame = true;
    return o;
}

// What each call of the frame covers drawn whole, in screens, and how much of that is needed,
// already hidden by an opaque pixel above it, or clear texels (PELINDRA_BENCH_CALLS=1).
void printCalls(const SceneResult& r) {
    const std::vector<bench::CallPixels> pixels =
        bench::pixelsByCall(r.frame, r.design, r.width, r.height);
    const double screen = static_cast<double>(r.width) * r.height;
    std::printf("%s: %48s %11s %6s %6s %6s %6s\n", r.name.c_str(), "", "", "whole", "needed",
                "hidden", "clear");
    for (std::size_t i = 0; i < r.frame.size(); ++i) {
        const Call& c = r.frame[i];
        const bench::CallPixels& p = pixels[i];
        std::printf("  %-48s %5zu quads %6.3f %6.3f %6.3f %6.3f %s blend %x/%x\n",
                    c.texture ? c.texture->key().c_str() : "(colour)", c.quads.size(),
                    static_cast<double>(p.covered()) / screen,
                    static_cast<double>(p.needed) / screen, static_cast<double>(p.hidden) / screen,
                    static_cast<double>(p.clear) / screen, c.opaque ? "opaque" : "soft  ",
                    c.blend.src, c.blend.dst);
    }
}

// Frames of each replay per round, and rounds.
constexpr int kRoundFrames = 20;
constexpr int kRounds = 12;
// Frames of the whole game loop per round.
constexpr int kGameRoundFrames = 10;

double median(std::vector<double> samples) {
    return percentiles(std::move(samples)).p50;
}

void replayOurs(engine::Renderer& renderer, const SceneResult& r, std::vector<double>& samples) {
    for (int i = 0; i < kRoundFrames + 2; ++i) {
        const auto start = Clock::now();
        engine::FrameCapture::draw(renderer, r.frame, r.design, r.clear);
        renderer.finish();
        if (i >= 2) samples.push_back(msSince(start));
    }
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
    bool open(int width, int height) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        // Naming the driver turns batching off unless it is asked for.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail();
        window_ =
            SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (!window_) return fail();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) return fail();
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer_, &info);
        name = info.name;
        context_ = SDL_GL_GetCurrentContext();
        return true;
    }

    // Our context and SDL's take turns on this thread: SDL's comes back when SDL draws (its
    // renderer makes it current once SDL knows it is not), ours when SDL has let go of its own.
    void letGo() { SDL_GL_MakeCurrent(window_, nullptr); }
    ~SdlPeer() {
        for (auto& [texture, sdl] : textures_) SDL_DestroyTexture(sdl);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    // The frame in SDL's terms, with its textures made.
    void prepare(const SceneResult& r) {
        SDL_GL_MakeCurrent(window_, context_);
        frame_ = translate(r);
        indices_.clear();
        std::size_t most = 0;
        for (const auto& d : frame_.draws) most = std::max(most, d.vertices.size() / 4);
        for (std::size_t q = 0; q < most; ++q)
            for (int i : {0, 1, 2, 2, 1, 3}) indices_.push_back(static_cast<int>(q * 4) + i);
    }

    void replay(const SceneResult& r, std::vector<double>& samples) {
        SDL_GL_MakeCurrent(window_, context_);
        const SdlFrame& frame = frame_;
        const std::vector<int>& indices = indices_;
        for (int i = 0; i < kRoundFrames + 2; ++i) {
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
            if (i >= 2) samples.push_back(msSince(start));
        }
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
        const float sx = static_cast<float>(r.width) / r.design.width;
        const float sy = static_cast<float>(r.height) / r.design.height;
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
    SDL_GLContext context_ = nullptr;
    SdlFrame frame_;
    std::vector<int> indices_;
    std::map<const engine::Texture2D*, SDL_Texture*> textures_;
};

const char* lpThreads() {
    const char* t = std::getenv("LP_NUM_THREADS");
    return t ? t : "all";
}

// The context the driver draws with, to come back to after SDL has drawn.
struct OurContext {
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface draw = eglGetCurrentSurface(EGL_DRAW);
    EGLSurface read = eglGetCurrentSurface(EGL_READ);
    EGLContext context = eglGetCurrentContext();
    void makeCurrent() const { eglMakeCurrent(display, draw, read, context); }
};

// Each scene's peak resident memory above the loading screen's, gone through first so that
// nothing of the scene before is alive, with the bytes of its textures on the GPU and alive.
void measureMemory(driver::Driver& game, std::vector<SceneResult>& results) {
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    for (SceneResult& r : results) {
        game.openScene("Loading_screen");
        game.frames(20);
        const double loading = residentMB();
        resetPeakResident();
        if (!game.openScene(r.name)) continue;
        game.frames(kSettleFrames);
        r.peakMB = peakResidentMB() - loading;
        r.uploadedBytes = renderer->lastFrameStats().textureBytes;
        r.decodedBytes = engine::Texture2D::liveBytes();
    }
}

void printScenes(const std::vector<SceneResult>& results, const char* peer, int width, int height) {
    std::printf(
        "scene_bench at %dx%d, rasteriser threads: %s, SDL2 peer: %s (batching on, "
        "%d alternating rounds of %d frames)\n",
        width, height, lpThreads(), peer, kRounds, kRoundFrames);
    std::printf(
        "%-15s %6s %6s | %6s %13s | %6s %13s %5s | %6s %6s %5s | %5s %4s | %6s %6s %5s "
        "%6s\n",
        "scene", "game50", "p99", "ours50", "p10-p90", "SDL50", "p10-p90", "ratio", "drawn",
        "needed", "ratio", "quads", "call", "peak+", "upload", "ratio", "alive");
    for (const SceneResult& r : results) {
        const double ratio = r.sdlReplay.p50 > 0 ? r.oursReplay.p50 / r.sdlReplay.p50 : 0;
        const double screen = static_cast<double>(width) * height;
        const double drawn = static_cast<double>(r.pixelsDrawn) / screen;
        const double needed = static_cast<double>(r.pixelsNeeded) / screen;
        const double up = mb(r.uploadedBytes);
        std::printf(
            "%-15s %6.2f %6.2f | %6.2f %6.2f-%6.2f | %6.2f %6.2f-%6.2f %5.2f | %6.2f %6.2f "
            "%5.2f | %5zu %4zu | %6.1f %6.1f %5.2f %6.1f\n",
            r.name.c_str(), r.game.p50, r.game.p99, r.oursReplay.p50, r.oursReplay.p10,
            r.oursReplay.p90, r.sdlReplay.p50, r.sdlReplay.p10, r.sdlReplay.p90, ratio, drawn,
            needed, needed > 0 ? drawn / needed : 0, r.quads, r.calls, r.peakMB, up,
            up > 0 ? r.peakMB / up : 0, mb(r.decodedBytes));
    }
    std::printf(
        "(peak+: peak resident MB above the loading screen's; upload: MB of its textures "
        "on the GPU; alive: MB of textures alive, as stored)\n");
    // The loading screen draws one opaque picture over the window: its frame is what one
    // write per pixel costs, and that times the screens a scene needs is the scene's floor. Its
    // replay ran in rounds between each scene's own, so each ratio is taken side by side.
    std::printf(
        "side by side, interleaved rounds (ms; ratios: p50 and p10-p90 of the rounds' ratios):\n");
    std::printf("%-15s %6s %6s %16s %6s %6s | %6s %6s %16s | %6s %16s %5s\n", "scene", "game50",
                "load50", "game/load", "floor", "/floor", "ours50", "load50", "ours/load",
                "still50", "still/game", "skip");
    for (const SceneResult& r : results) {
        const double needed = static_cast<double>(r.pixelsNeeded) / (width * height);
        const double floor = r.gameLoad.p50 * needed;
        std::printf(
            "%-15s %6.2f %6.2f %5.2f %4.2f-%5.2f %6.2f %6.2f | %6.2f %6.2f %5.2f %4.2f-%5.2f | "
            "%6.3f %5.3f %4.3f-%5.3f %4.0f%%\n",
            r.name.c_str(), r.game.p50, r.gameLoad.p50, r.gameOverLoad.p50, r.gameOverLoad.p10,
            r.gameOverLoad.p90, floor, floor > 0 ? r.game.p50 / floor : 0, r.oursReplay.p50,
            r.replayLoad.p50, r.replayOverLoad.p50, r.replayOverLoad.p10, r.replayOverLoad.p90,
            r.still.p50, r.stillOverGame.p50, r.stillOverGame.p10, r.stillOverGame.p90,
            r.skippedShare * 100);
    }
    std::printf(
        "(game: the whole driver frame, every frame drawn; load: the loading screen's frame "
        "replayed in the same rounds; still: the scene's frames left to draw only what changed; "
        "skip: the share of those that drew nothing)\n");
    std::printf("cold build to first finished frame (ms):");
    for (const SceneResult& r : results) std::printf(" %s %.1f", r.name.c_str(), r.coldBuildMs);
    std::printf("\n");
}

// The scene's whole game frame (the driver's loop, drawing finished) in rounds: every frame
// drawn, the scene left to its still frames, and the loading screen's frame replayed, each
// round in another order, so that the three see the same load. The loading screen draws
// nothing while it stands still, so its replay, which always draws, is the reference.
void timeGameRounds(driver::Driver& game, SceneResult& r, const SceneResult& loading,
                    engine::Renderer& real) {
    engine::Director* director = engine::Director::getInstance();
    std::vector<double> drawn, still, load, overLoad, stillOverDrawn;
    std::uint64_t skipped = 0, stillFrames = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<double> drawnRound, stillRound, loadRound;
        for (int turn = 0; turn < 3; ++turn) {
            const int which = (round + turn) % 3;
            if (which == 2) {
                for (int i = 0; i < kGameRoundFrames; ++i) {
                    const auto start = Clock::now();
                    engine::FrameCapture::draw(real, loading.frame, loading.design, loading.clear);
                    real.finish();
                    loadRound.push_back(msSince(start));
                }
                continue;
            }
            director->setDrawEveryFrame(which == 0);
            const std::uint64_t skippedBefore = director->getFramesSkipped();
            for (int i = 0; i < kGameRoundFrames; ++i) {
                const auto start = Clock::now();
                game.frames(1);
                (which == 0 ? drawnRound : stillRound).push_back(msSince(start));
            }
            if (which == 1) {
                skipped += director->getFramesSkipped() - skippedBefore;
                stillFrames += kGameRoundFrames;
            }
        }
        overLoad.push_back(median(drawnRound) / median(loadRound));
        stillOverDrawn.push_back(median(stillRound) / median(drawnRound));
        drawn.insert(drawn.end(), drawnRound.begin(), drawnRound.end());
        still.insert(still.end(), stillRound.begin(), stillRound.end());
        load.insert(load.end(), loadRound.begin(), loadRound.end());
    }
    director->setDrawEveryFrame(true);
    r.game = percentiles(drawn);
    r.still = percentiles(still);
    r.gameLoad = percentiles(load);
    r.gameOverLoad = percentiles(overLoad);
    r.stillOverGame = percentiles(stillOverDrawn);
    r.skippedShare = stillFrames ? static_cast<double>(skipped) / stillFrames : 0;
}

// Every scene at a window of width × height: its figures printed and added to `all`.
int measureScenes(int width, int height, std::vector<SceneResult>& all) {
    std::vector<SceneResult> results;
    SdlPeer sdl;  // outlives the driver, so that SDL lets go of EGL last
    bool peer = false;
    {
        const driver::FreshDataFolder data;
        driver::Driver game(options(data.path(), width, height));
        game.boot();
        game.frames(5);
        engine::Director* director = engine::Director::getInstance();
        engine::Renderer* real = director->getRenderer();
        if (!real) {
            std::fprintf(stderr, "scene_bench: no EGL renderer here\n");
            return 1;
        }
        const OurContext ours;
        for (const char* name : kScenes) {
            results.emplace_back();
            results.back().name = name;
            results.back().width = width;
            results.back().height = height;
        }
        // Memory first, with nothing of an earlier scene kept alive by the captures below.
        measureMemory(game, results);
        engine::FrameCapture capture(*real);
        for (SceneResult& r : results) {
            // Through a small scene first, so that nothing of this one is cached.
            game.openScene("SplashActivity");
            game.frames(2);
            const auto cold = Clock::now();
            if (!game.openScene(r.name)) continue;
            game.frames(1);
            r.coldBuildMs = msSince(cold);
            game.frames(kSettleFrames);
            const engine::Scene* scene = director->getRunningScene();
            // One frame's quads, kept for the replays (the loading screen's, first of all, is
            // the reference every scene's rounds are interleaved with).
            director->setRenderer(&capture);
            game.frames(1);
            director->setRenderer(real);
            r.pixelsDrawn = real->lastFrameStats().pixelsDrawn;
            r.quads = real->lastFrameStats().quads;
            r.drawCalls = real->lastFrameStats().drawCalls;
            r.frame = capture.calls;
            r.design = capture.design;
            r.clear = capture.clear;
            r.calls = r.frame.size();
            r.pixelsNeeded = bench::pixelsNeeded(r.frame, r.design, width, height);
            if (std::getenv("PELINDRA_BENCH_CALLS")) printCalls(r);
            timeGameRounds(game, r, results.front(), *real);
            if (director->getRunningScene() != scene)
                std::fprintf(stderr, "scene_bench: %s moved on while timed\n", r.name.c_str());
            r.measured = true;
        }
        std::erase_if(results, [](const SceneResult& r) { return !r.measured; });

        // Ours and SDL's in turns, each round starting with the other, so that neither has
        // the machine to itself.
        peer = sdl.open(width, height);
        for (SceneResult& r : results) {
            std::vector<double> oursSamples, sdlSamples, loadSamples, ratios;
            if (peer) sdl.prepare(r);
            for (int round = 0; round < kRounds; ++round) {
                std::vector<double> oursRound, loadRound;
                for (int turn = 0; turn < 3; ++turn) {
                    const int which = (round + turn) % 3;
                    if (which != 2 && peer) sdl.letGo();
                    ours.makeCurrent();
                    if (which == 0) {
                        replayOurs(*real, r, oursRound);
                    } else if (which == 1) {
                        replayOurs(*real, results.front(), loadRound);
                    } else if (peer) {
                        sdl.replay(r, sdlSamples);
                    }
                }
                ratios.push_back(median(oursRound) / median(loadRound));
                oursSamples.insert(oursSamples.end(), oursRound.begin(), oursRound.end());
                loadSamples.insert(loadSamples.end(), loadRound.begin(), loadRound.end());
            }
            if (peer) sdl.letGo();
            ours.makeCurrent();
            r.oursReplay = percentiles(oursSamples);
            r.sdlReplay = percentiles(sdlSamples);
            r.replayLoad = percentiles(loadSamples);
            r.replayOverLoad = percentiles(ratios);
        }
    }
    for (SceneResult& r : results) r.frame.clear();  // the textures go with the driver's context
    engine::AutoreleasePool::getInstance().drain();
    printScenes(results, peer ? sdl.name.c_str() : "none", width, height);
    std::fflush(stdout);
    all.insert(all.end(), results.begin(), results.end());
    return 0;
}

// Each scene's screens drawn, drawn/needed, draw calls and ours/SDL2 at every size measured,
// and at each size but the design's its screens drawn and draw calls against the design size's.
void printSizes(const std::vector<SceneResult>& all) {
    std::printf(
        "every size, rasteriser threads: %s (drawn: screens a frame; /needed; calls; "
        "ours/SDL2; x: drawn and calls against %dx%d; calls: GL draw calls)\n",
        lpThreads(), kW, kH);
    std::printf("%-15s %-9s %6s %7s %5s %9s %6s %6s\n", "scene", "window", "drawn", "/needed",
                "calls", "ours/SDL2", "drawn x", "calls x");
    for (const SceneResult& r : all) {
        const auto design = std::find_if(all.begin(), all.end(), [&](const SceneResult& d) {
            return d.name == r.name && d.width == kW && d.height == kH;
        });
        const double drawn = static_cast<double>(r.pixelsDrawn) / (r.width * r.height);
        const double need = static_cast<double>(r.pixelsNeeded) / (r.width * r.height);
        const std::string window = std::to_string(r.width) + "x" + std::to_string(r.height);
        std::printf("%-15s %-9s %6.2f %7.2f %5zu %9.2f", r.name.c_str(), window.c_str(), drawn,
                    need > 0 ? drawn / need : 0, r.drawCalls,
                    r.sdlReplay.p50 > 0 ? r.oursReplay.p50 / r.sdlReplay.p50 : 0);
        if (design != all.end() && &*design != &r && design->pixelsDrawn > 0 &&
            design->drawCalls > 0) {
            const double designDrawn =
                static_cast<double>(design->pixelsDrawn) / (design->width * design->height);
            std::printf(" %6.2f %6.2f", drawn / designDrawn,
                        static_cast<double>(r.drawCalls) / static_cast<double>(design->drawCalls));
        }
        std::printf("\n");
    }
}

// The game frame of every scene at three window sizes, and the hair salon's with live
// particles added: what frame time does with pixels and with particles.
int scaling() {
    const int sizes[][2] = {{384, 512}, {768, 1024}, {1152, 1536}};
    std::printf("game frame p50 (ms) against window size, rasteriser threads: %s\n", lpThreads());
    std::printf("%-16s", "scene");
    for (const auto& size : sizes) std::printf(" %5dx%-5d", size[0], size[1]);
    std::printf("\n");
    std::map<std::string, std::vector<double>> rows;
    for (const auto& size : sizes) {
        const driver::FreshDataFolder data;
        driver::Driver game(options(data.path(), size[0], size[1]));
        game.boot();
        game.frames(5);
        for (const char* name : kScenes) {
            if (!game.openScene(name)) continue;
            game.frames(kSettleFrames);
            std::vector<double> samples;
            for (int i = 0; i < kTimedFrames / 2; ++i) {
                const auto start = Clock::now();
                game.frames(1);
                samples.push_back(msSince(start));
            }
            rows[name].push_back(percentiles(samples).p50);
        }
    }
    for (const char* name : kScenes) {
        std::printf("%-16s", name);
        for (double ms : rows[name]) std::printf(" %11.2f", ms);
        std::printf("\n");
    }
    std::printf("hair salon frame p50 (ms) against live particles at %dx%d:\n", kW, kH);
    const driver::FreshDataFolder data;
    driver::Driver game(options(data.path()));
    game.boot();
    game.frames(5);
    for (const unsigned count : {0u, 1000u, 3000u, 6000u}) {
        // The salon runs from the next frame on: the dots go into it, not the one it replaces.
        game.openScene("hair_sallon");
        game.frames(1);
        engine::ParticleSystem* dots = nullptr;
        if (count > 0) {
            // Soft dots all over the salon, each living two seconds.
            dots = engine::ParticleSystem::createWithTotalParticles(count);
            dots->setDuration(engine::ParticleSystem::kDurationInfinity);
            dots->setEmissionRate(static_cast<float>(count));
            dots->setLife(2);
            dots->setPosition(kW / 2.0f, kH / 2.0f);
            dots->setPosVar({kW / 2.0f, kH / 2.0f});
            dots->setStartSize(24);
            dots->setEndSize(24);
            dots->setStartColor({1, 1, 1, 0.6f});
            dots->setEndColor({1, 1, 1, 0.6f});
            dots->setSeed(7);
            engine::Director::getInstance()->getRunningScene()->addChild(dots, 100);
        }
        game.frames(kSettleFrames * 2);
        std::vector<double> samples;
        for (int i = 0; i < kTimedFrames / 2; ++i) {
            const auto start = Clock::now();
            game.frames(1);
            samples.push_back(msSince(start));
        }
        std::printf("  %5u particles %8.2f  (%u alive)\n", count, percentiles(samples).p50,
                    dots ? dots->getParticleCount() : 0u);
    }
    return 0;
}

int coldBuilds(int repeats) {
    const driver::FreshDataFolder data;
    driver::Driver game(options(data.path()));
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

// The activities the loading screen opens, by the flag that sends the player there (the hair
// salon's is its reset button's). Each is registered with its pictures (decoded during the second)
// or without (decoded at the build, as before the prefetch), in turns.
struct Activity {
    const char* scene;
    const char* flag;
    engine::Scene* (*factory)();
    std::vector<std::string> (*pictures)();
};
const Activity kActivities[] = {
    {"MakeOver", "three_mo", &MakeOver::scene, &MakeOver::pictures},
    {"MakeUp", "two_mk", &MakeUp::scene, &MakeUp::pictures},
    {"Dressup", "four_d", &Dressup::scene, &Dressup::pictures},
    {"hair_sallon", "one_h", &hair_sallon::scene, &hair_sallon::pictures}};

// The loading screen's frames at a phone's pace, 1/60 s apart, up to the one its second ends
// in; the milliseconds of that frame, which builds the scene and draws it first.
double buildAfterLoading(driver::Driver& game, const Activity& a) {
    engine::Director* director = engine::Director::getInstance();
    std::string why;
    if (!game.setGlobal(a.flag, "1", why)) std::fprintf(stderr, "scene_bench: %s\n", why.c_str());
    game.openScene("Loading_screen");
    auto next = Clock::now();
    for (int i = 0; i < 59; ++i) {
        next += std::chrono::microseconds(16667);
        game.frames(1);
        std::this_thread::sleep_until(next);
    }
    const engine::Scene* loading = director->getRunningScene();
    const auto start = Clock::now();
    for (int i = 0; i < 10 && director->getRunningScene() == loading; ++i) game.frames(1);
    return msSince(start);
}

// Each activity built from cold after the loading screen's second, without and with its
// pictures prefetched, the median of `repeats` each; and its peak resident memory from the
// loading screen on against the bytes it uploads.
int loadingBuilds(int repeats) {
    const driver::FreshDataFolder data;
    driver::Driver game(options(data.path()));
    game.boot();
    game.frames(5);
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    std::printf(
        "cold build after the loading screen's second, median of %d (ms), rasteriser "
        "threads: %s\n",
        repeats, lpThreads());
    std::printf("  %-12s %8s %8s | %7s %7s %7s %5s\n", "scene", "before", "after", "upload",
                "peak+", "before", "ratio");
    auto& registry = engine::SceneRegistry::getInstance();
    for (const Activity& a : kActivities) {
        std::vector<double> samples[2];
        double peak[2] = {0, 0};
        std::size_t uploaded = 0;
        for (int i = 0; i < 2 * repeats; ++i) {
            const int prefetched = i % 2;
            registry.add(a.scene, a.factory,
                         prefetched ? engine::SceneRegistry::Pictures(a.pictures) : nullptr);
            // The loading screen with nothing to load is the floor memory is counted from.
            game.openScene("Level_selection");
            game.frames(2);
            game.openScene("Loading_screen");
            game.frames(20);
            const double floor = residentMB();
            resetPeakResident();
            samples[prefetched].push_back(buildAfterLoading(game, a));
            game.frames(kSettleFrames);
            peak[prefetched] = std::max(peak[prefetched], peakResidentMB() - floor);
            uploaded = renderer ? renderer->lastFrameStats().textureBytes : 0;
        }
        for (auto& s : samples) std::sort(s.begin(), s.end());
        std::printf("  %-12s %8.1f %8.1f | %7.1f %7.1f %7.1f %5.2f\n", a.scene,
                    samples[0][samples[0].size() / 2], samples[1][samples[1].size() / 2],
                    mb(uploaded), peak[1], peak[0], uploaded ? peak[1] / mb(uploaded) : 0);
    }
    std::printf(
        "(before: pictures decoded at the build; after: decoded during the second; upload: MB "
        "of the scene's textures on the GPU; peak+: peak resident MB from the loading screen on "
        "above its own, after and before; ratio: after's peak+ over upload)\n");
    return 0;
}

// Minor page faults so far, of the calling thread or of the whole process.
long minorFaults(int who) {
    struct rusage usage {};
    getrusage(who, &usage);
    return usage.ru_minflt;
}

// One round of an activity's frames in a process of its own: their times and page faults.
struct HeapRound {
    double ms[kRoundFrames] = {};
    long faults = 0;  // of the main thread
    long all = 0;     // of every thread
};

// A process that plays the activities with the heap left alone or trimmed as glibc does by
// itself, chosen before anything of the game is made: told an activity's index on `in`, it
// plays one round of its frames and writes the HeapRound to `out`; anything else ends it.
[[noreturn]] void heapPlayer(bool alone, int in, int out) {
    engine::leaveHeapAlone(alone);
    {
        const driver::FreshDataFolder data;
        driver::Driver game(options(data.path()));
        game.boot();
        game.frames(5);
        int current = -1;
        unsigned char which = 0;
        while (read(in, &which, 1) == 1 && which < std::size(kActivities)) {
            if (which != current) {
                game.openScene(kActivities[which].scene);
                game.frames(kSettleFrames);
                current = which;
            }
            HeapRound r;
            const long faults = minorFaults(RUSAGE_THREAD), all = minorFaults(RUSAGE_SELF);
            for (double& ms : r.ms) {
                const auto start = Clock::now();
                game.frames(1);
                ms = msSince(start);
            }
            r.faults = minorFaults(RUSAGE_THREAD) - faults;
            r.all = minorFaults(RUSAGE_SELF) - all;
            if (write(out, &r, sizeof r) != static_cast<ssize_t>(sizeof r)) break;
        }
    }
    std::_Exit(0);
}

// Each activity's whole frame with the heap left alone between frames and with it trimmed, in
// two processes that take turns, round by round: page faults a frame and frame times, and the
// rounds' ratio of the two times.
int heapRounds() {
    struct Player {
        int to = -1, from = -1;
        pid_t pid = -1;
    } players[2];
    for (int alone = 0; alone < 2; ++alone) {
        int down[2], up[2];
        if (pipe(down) != 0 || pipe(up) != 0) return 1;
        const pid_t pid = fork();
        if (pid < 0) return 1;
        if (pid == 0) {
            if (alone) {  // the first player's ends are the parent's alone
                close(players[0].to);
                close(players[0].from);
            }
            close(down[1]);
            close(up[0]);
            // A fresh process, so that the heap is set before the first block is taken.
            const std::string in = std::to_string(down[0]), out = std::to_string(up[1]);
            execl("/proc/self/exe", "scene_bench", "--heap-player", alone ? "1" : "0", in.c_str(),
                  out.c_str(), static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        close(down[0]);
        close(up[1]);
        players[alone] = {down[1], up[0], pid};
    }
    std::printf(
        "heap left alone against trimmed, two processes in turns, %d rounds of %d frames at "
        "%dx%d, rasteriser threads: %s\n",
        kRounds, kRoundFrames, kW, kH, lpThreads());
    std::printf("%-12s %8s %8s | %8s %8s | %8s %8s | %6s %12s\n", "scene", "faults", "trimmed",
                "all", "trimmed", "ms50", "trimmed", "ratio", "p10-p90");
    bool ok = true;
    for (unsigned char which = 0; ok && which < std::size(kActivities); ++which) {
        std::vector<double> times[2], ratios;
        long faults[2] = {0, 0}, all[2] = {0, 0};
        for (int round = 0; ok && round < kRounds; ++round) {
            std::vector<double> roundTimes[2];
            for (int turn = 0; ok && turn < 2; ++turn) {
                const int alone = (round + turn) % 2;
                HeapRound r;
                ok = write(players[alone].to, &which, 1) == 1 &&
                     read(players[alone].from, &r, sizeof r) == static_cast<ssize_t>(sizeof r);
                roundTimes[alone].assign(std::begin(r.ms), std::end(r.ms));
                faults[alone] += r.faults;
                all[alone] += r.all;
            }
            if (!ok) break;
            ratios.push_back(median(roundTimes[1]) / median(roundTimes[0]));
            for (int k = 0; k < 2; ++k)
                times[k].insert(times[k].end(), roundTimes[k].begin(), roundTimes[k].end());
        }
        if (!ok) break;
        const double frames = static_cast<double>(kRounds) * kRoundFrames;
        const Percentiles ratio = percentiles(ratios);
        std::printf("%-12s %8.1f %8.1f | %8.1f %8.1f | %8.2f %8.2f | %6.3f %5.3f-%5.3f\n",
                    kActivities[which].scene, static_cast<double>(faults[1]) / frames,
                    static_cast<double>(faults[0]) / frames, static_cast<double>(all[1]) / frames,
                    static_cast<double>(all[0]) / frames, median(times[1]), median(times[0]),
                    ratio.p50, ratio.p10, ratio.p90);
        std::fflush(stdout);
    }
    for (Player& p : players) {
        const unsigned char stop = 0xff;
        if (write(p.to, &stop, 1) != 1)
            std::fprintf(stderr, "scene_bench: a heap player is gone\n");
        close(p.to);
        close(p.from);
        waitpid(p.pid, nullptr, 0);
    }
    if (!ok) std::fprintf(stderr, "scene_bench: a heap player stopped answering\n");
    std::printf(
        "(faults: minor page faults of the main thread a frame, all: of every thread; ratio: "
        "left alone over trimmed, per round; trimming strikes only where the rasteriser's "
        "blocks lie at the heap's top, which depends on what the process took before them: "
        "the driver's own heap shows it, this bench's may not)\n");
    return ok ? 0 : 1;
}

int tour(int changes) {
    const driver::FreshDataFolder data;
    driver::Driver game(options(data.path()));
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
    if (argc == 5 && std::strcmp(argv[1], "--heap-player") == 0)
        heapPlayer(std::strcmp(argv[2], "1") == 0, std::atoi(argv[3]), std::atoi(argv[4]));
    if (argc == 3 && std::string(argv[1]) == "--tour") return tour(std::atoi(argv[2]));
    if (argc == 3 && std::string(argv[1]) == "--cold") return coldBuilds(std::atoi(argv[2]));
    if (argc == 3 && std::string(argv[1]) == "--loading") return loadingBuilds(std::atoi(argv[2]));
    if (argc == 2 && std::string(argv[1]) == "--scaling") return scaling();
    if (argc == 2 && std::string(argv[1]) == "--heap") return heapRounds();
    std::vector<SceneResult> all;
    int width = 0, height = 0;
    if (argc == 3 && std::string(argv[1]) == "--size" &&
        std::sscanf(argv[2], "%dx%d", &width, &height) == 2 && width > 0 && height > 0)
        return measureScenes(width, height, all);
    if (argc != 1) {
        std::fprintf(stderr,
                     "usage: scene_bench [--size WxH | --tour CHANGES | --cold REPEATS | "
                     "--loading REPEATS | --scaling | --heap]\n");
        return 2;
    }
    for (const auto& size : kSizes)
        if (measureScenes(size[0], size[1], all) != 0) return 1;
    printSizes(all);
    return 0;
}
