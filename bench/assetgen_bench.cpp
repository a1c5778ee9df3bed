// How long the asset generator takes: the goal is well under a minute for the whole manifest on
// two cores, so that every build can draw the assets afresh.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "Generator.h"
#include "Manifest.h"
#include "Music.h"

namespace {

// Times the asset generator in three cuts: the whole manifest once on two threads, six named
// pictures on one thread, and the tune's synthesis together with its MP3 encoding. The first two
// load the manifest before the timed loop, generate into a temporary folder and remove that folder
// once the loop is over.
const char* kFont = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

assetgen::GeneratorOptions options(int jobs) {
    assetgen::GeneratorOptions o;
    // The process id in the folder's name keeps two runs at the same time from writing into, or
    // removing, each other's output.
    o.outDir =
        (std::filesystem::temp_directory_path() / ("assetgen_bench_" + std::to_string(getpid())))
            .string();
    o.fontPath = kFont;
    o.jobs = jobs;
    return o;
}

void WholeManifestOnTwoThreads(benchmark::State& state) {
    assetgen::Manifest m = assetgen::loadManifest(PELINDRA_ASSET_MANIFEST);
    auto o = options(2);
    for (auto _ : state) benchmark::DoNotOptimize(assetgen::generate(m, o).written.size());
    state.counters["files"] = static_cast<double>(m.assets.size());
    std::filesystem::remove_all(o.outDir);
}
// Iterations(1) stops the library from repeating the whole manifest to fill its minimum time, so
// the figure is a single sample.
BENCHMARK(WholeManifestOnTwoThreads)->Unit(benchmark::kSecond)->Iterations(1);

void FullWindowPictures(benchmark::State& state) {
    assetgen::Manifest m = assetgen::loadManifest(PELINDRA_ASSET_MANIFEST);
    auto o = options(1);
    o.only = {"mainscreen_bg.JPG",
              "Makeup_character.png",
              "makeover_CHARACTER.png",
              "dressup_bg1.png",
              "Bridle_princess_clothes1_ipad.png",
              "haisalon_bg1.png"};
    for (auto _ : state) benchmark::DoNotOptimize(assetgen::generate(m, o).written.size());
    std::filesystem::remove_all(o.outDir);
}
BENCHMARK(FullWindowPictures)->Unit(benchmark::kMillisecond);

void TheTuneAndItsEncoding(benchmark::State& state) {
    for (auto _ : state) {
        auto samples = assetgen::synthesiseTune(44100);
        benchmark::DoNotOptimize(assetgen::encodeMp3(samples, 44100).size());
    }
}
BENCHMARK(TheTuneAndItsEncoding)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
