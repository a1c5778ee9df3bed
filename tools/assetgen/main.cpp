// assetgen: draws every picture, sprite sheet, the music and the font the game reads by name.
//
//   assetgen --manifest manifest.txt --font LiberationSans-Regular.ttf --out DIR [--jobs N]
//            [--only NAME]...
//   assetgen --contact-sheet OUT.png DIR [--font FILE] [--columns N]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "ContactSheet.h"
#include "Generator.h"
#include "Manifest.h"
#include "draw/Text.h"

namespace {

// Used unless --font is given, in both modes.
const char* kDefaultFont = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

int usage() {
    std::fprintf(
        stderr,
        "usage: assetgen --manifest FILE --out DIR [--font FILE] [--jobs N] [--only NAME]...\n"
        "       assetgen --contact-sheet OUT.png DIR [--font FILE] [--columns N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string manifestPath, contactOut, contactDir;
    int columns = 10;
    assetgen::GeneratorOptions options;
    options.fontPath = kDefaultFont;
    options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    bool quiet = false;
    for (size_t i = 0; i < args.size(); ++i) {
        auto value = [&](size_t more = 1) -> bool { return i + more < args.size(); };
        if (args[i] == "--manifest" && value()) {
            manifestPath = args[++i];
        } else if (args[i] == "--out" && value()) {
            options.outDir = args[++i];
        } else if (args[i] == "--font" && value()) {
            options.fontPath = args[++i];
        } else if (args[i] == "--jobs" && value()) {
            options.jobs = std::atoi(args[++i].c_str());
        } else if (args[i] == "--only" && value()) {
            options.only.push_back(args[++i]);
        } else if (args[i] == "--quiet") {
            quiet = true;
        } else if (args[i] == "--columns" && value()) {
            columns = std::atoi(args[++i].c_str());
            if (columns < 1) return usage();
        } else if (args[i] == "--contact-sheet" && value(2)) {
            contactOut = args[++i];
            contactDir = args[++i];
        } else {
            return usage();
        }
    }
    try {
        if (!contactOut.empty()) {
            assetgen::draw::loadFonts(options.fontPath);
            int n = assetgen::writeContactSheet(contactDir, contactOut, columns);
            assetgen::draw::releaseFonts();
            std::printf("assetgen: %d pictures on %s\n", n, contactOut.c_str());
            return 0;
        }
        if (manifestPath.empty() || options.outDir.empty()) return usage();
        auto start = std::chrono::steady_clock::now();
        assetgen::Manifest manifest = assetgen::loadManifest(manifestPath);
        assetgen::GeneratorReport report = assetgen::generate(manifest, options);
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!quiet)
            std::printf("assetgen: %zu files in %s (%.1f s, %d threads)\n", report.written.size(),
                        options.outDir.c_str(), seconds, options.jobs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
