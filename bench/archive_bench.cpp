// How fast the game's assets come out of assets.zip: every file read whole through the archive,
// checksum checked, as a start from an app's package reads them; the folder beside it for scale.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetArchive.h"
#include "engine/assets/FileUtils.h"

namespace {

// Every file the build drew, by the name the game reads it with.
const std::vector<std::string>& assetNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> found;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(PELINDRA_BENCH_ASSETS))
            if (entry.is_regular_file())
                found.push_back(
                    std::filesystem::relative(entry.path(), PELINDRA_BENCH_ASSETS).string());
        return found;
    }();
    return names;
}

template <typename Read>
void readEveryAsset(benchmark::State& state, Read read) {
    std::int64_t bytes = 0;
    for (auto _ : state) {
        for (const std::string& name : assetNames()) {
            const auto data = read(name);
            if (!data) {
                state.SkipWithError(("cannot read " + name).c_str());
                return;
            }
            bytes += static_cast<std::int64_t>(data->size());
            benchmark::DoNotOptimize(data->data());
        }
    }
    state.SetBytesProcessed(bytes);
    state.counters["files"] = static_cast<double>(assetNames().size());
}

void BM_ReadEveryAssetFromTheZip(benchmark::State& state) {
    auto archive = engine::AssetArchive::open(PELINDRA_BENCH_ASSETS ".zip");
    if (!archive) {
        state.SkipWithError("no assets.zip");
        return;
    }
    readEveryAsset(state, [&](const std::string& name) { return archive->read(name); });
}
BENCHMARK(BM_ReadEveryAssetFromTheZip)->Unit(benchmark::kMillisecond);

void BM_ReadEveryAssetFromTheFolder(benchmark::State& state) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({PELINDRA_BENCH_ASSETS});
    readEveryAsset(state, [&](const std::string& name) { return files->getFileData(name); });
    files->setSearchPaths({});
}
BENCHMARK(BM_ReadEveryAssetFromTheFolder)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
