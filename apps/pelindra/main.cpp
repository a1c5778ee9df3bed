// pelindra: the desktop player, or with --headless the driver that plays a script.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "Driver.h"
#include "Runner.h"
#include "engine/base/Log.h"

namespace {

struct Arguments {
    bool headless = false;
    std::string script;
    std::string dump;
    driver::Options options;
};

int usage(const std::string& problem) {
    std::fprintf(stderr,
                 "pelindra: %s\n"
                 "usage: pelindra --headless --script FILE|- [--dump FILE] [--size WxH]\n"
                 "                [--assets DIR] [--data DIR] [--analytics-url URL] [--render]\n",
                 problem.c_str());
    return 2;
}

bool parseSize(const std::string& text, int& w, int& h) {
    int consumed = 0;
    return std::sscanf(text.c_str(), "%dx%d%n", &w, &h, &consumed) == 2 &&
           consumed == static_cast<int>(text.size()) && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

std::string freshDataDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelindra-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return ".";
    return pattern;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments a;
    a.options.assets = PELINDRA_DEFAULT_ASSETS;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string size;
        if (arg == "--headless") {
            a.headless = true;
        } else if (arg == "--render") {
            a.options.render = true;
        } else if (arg == "--script") {
            if (!value(a.script)) return usage("--script needs a file");
        } else if (arg == "--dump") {
            if (!value(a.dump)) return usage("--dump needs a file");
        } else if (arg == "--size") {
            if (!value(size) || !parseSize(size, a.options.width, a.options.height))
                return usage("--size takes WxH, e.g. 768x1024");
        } else if (arg == "--assets") {
            if (!value(a.options.assets)) return usage("--assets needs a folder");
        } else if (arg == "--data") {
            if (!value(a.options.data)) return usage("--data needs a folder");
        } else if (arg == "--analytics-url") {
            if (!value(a.options.analyticsUrl)) return usage("--analytics-url needs a URL");
        } else {
            return usage("unknown argument '" + arg + "'");
        }
    }
    if (!a.headless) return usage("the desktop player is not built yet; use --headless");
    if (a.script.empty()) return usage("--headless needs --script");
    if (a.options.data.empty()) a.options.data = freshDataDirectory();
    std::filesystem::create_directories(a.options.data);

    std::ifstream file;
    if (a.script != "-") {
        file.open(a.script);
        if (!file) return usage("cannot read the script " + a.script);
    }

    engine::Log::shared().setEcho(true);
    driver::Driver d(a.options);
    driver::Runner runner(d, std::cout);
    d.boot();
    const auto error = a.script == "-" ? runner.runStreaming(std::cin) : runner.runAll(file);
    if (error) {
        std::fprintf(stderr, "pelindra: %s: %s\n", a.script.c_str(),
                     driver::describe(*error).c_str());
        return 2;
    }
    if (!a.dump.empty()) {
        driver::Command dump;
        dump.op = driver::Command::Op::Dump;
        dump.text = a.dump;
        if (auto e = runner.run(dump)) {
            std::fprintf(stderr, "pelindra: %s\n", e->message.c_str());
            return 1;
        }
    }
    return 0;
}
