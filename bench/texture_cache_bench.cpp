// How long building a scene of 300 sprites takes when their pictures are already cached. The
// cold case, where every picture is read and decoded, is measured beside it for scale.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

namespace {

constexpr int kSprites = 300;

// 300 small pictures written once into a directory of this run's own.
class Pictures {
  public:
    Pictures() {
        // The process id in the name keeps two runs going at once from overwriting or deleting
        // each other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("pelindra-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::vector<std::uint8_t> rgba(32 * 32 * 4);
        for (int i = 0; i < kSprites; ++i) {
            // Byte 40 of picture 3 is (280 + 3) & 0xFF = 27. The sum wraps at 256, so pictures 0
            // and 256 hold the same pixels and differ only in name.
            for (std::size_t p = 0; p < rgba.size(); ++p)
                rgba[p] = static_cast<std::uint8_t>((p * 7 + static_cast<std::size_t>(i)) & 0xFF);
            names_.push_back("sprite_" + std::to_string(i) + "_ipad.png");
            engine::Image::savePNG((dir_ / names_.back()).string(), 32, 32, rgba, true);
        }
        // names() hands out bare file names, so loading them depends on this search path.
        engine::FileUtils::getInstance()->setSearchPaths({dir_.string()});
    }
    ~Pictures() {
        // With an error code, remove_all reports a failed delete here instead of throwing out of
        // the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::vector<std::string>& names() const { return names_; }

  private:
    std::filesystem::path dir_;
    std::vector<std::string> names_;
};

// Built on the first call and shared by both benchmarks; the directory is removed at program exit.
const Pictures& pictures() {
    static Pictures p;
    return p;
}

void BM_Build300SpritesFromCachedTextures(benchmark::State& state) {
    const auto& names = pictures().names();
    auto* cache = engine::TextureCache::getInstance();
    // Filling the cache before the loop keeps the loads untimed, whichever benchmark ran first.
    for (const auto& n : names) cache->addImage(n);
    engine::AutoreleasePool::getInstance().drain();

    for (auto _ : state) {
        engine::Scene* scene = engine::Scene::create();
        for (const auto& n : names) scene->addChild(engine::Sprite::create(n));
        benchmark::DoNotOptimize(scene);
        // Draining inside the loop counts teardown in the time and stops scenes piling up across
        // iterations.
        engine::AutoreleasePool::getInstance().drain();  // the scene and its sprites go
    }
    if (cache->cachedTextureCount() != names.size()) state.SkipWithError("cache lost textures");
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_Build300SpritesFromCachedTextures);

void BM_Load300TexturesCold(benchmark::State& state) {
    const auto& names = pictures().names();
    for (auto _ : state) {
        // Each pass starts with a new cache, so the pointer must be fetched again. Only this cache
        // is emptied: the operating system may still hold the files in memory.
        engine::TextureCache::destroyInstance();
        auto* cache = engine::TextureCache::getInstance();
        for (const auto& n : names) benchmark::DoNotOptimize(cache->addImage(n));
        engine::AutoreleasePool::getInstance().drain();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_Load300TexturesCold)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
