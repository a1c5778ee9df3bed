// pelindra: the desktop player; with --headless the driver that plays a script; with --demo the
// headless tour that writes a screenshot of every scene.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <utility>

#include "AssetCheck.h"
#include "DemoTour.h"
#include "DesktopPlayer.h"
#include "Driver.h"
#include "FreshDataFolder.h"
#include "Monkey.h"
#include "Runner.h"
#include "StopSignals.h"
#include "Version.h"
#include "engine/base/Log.h"
#include "engine/platform/host/DataDirectory.h"
#include "frame/UsageReport.h"  // host door: the reports' endpoint

namespace {

// Filled by the argument loop in main and then read by one of the four play functions. What the
// headless runs need sits in options; playInWindow copies the shared part of it into the window
// player's own options. scene, fullscreen and dialog matter only to the window, script and dump
// only to playScript.
struct Arguments {
    bool headless = false;
    bool fullscreen = false;
    // Tells a size from the command line apart from the one options starts with, which the window
    // must not take for the user's wish.
    bool sizeGiven = false;
    bool dialog = true;
    bool verbose = false;
    std::string scene;
    std::string script;
    std::string dump;
    std::string demo;
    std::optional<std::pair<std::uint64_t, std::uint64_t>> monkey;  // seed, events
    driver::Options options;
};

constexpr const char* kUsage =
    "usage: pelindra [--size WxH] [--fullscreen] [--scene NAME] [--assets DIR] [--data DIR]\n"
    "                [--analytics-url URL] [--analytics-tid ID] [--no-dialog] [--verbose]\n"
    "                [--draw-every-frame]\n"
    "       pelindra --headless --script FILE|- [--dump FILE] [--size WxH] [--render [--finish]]\n"
    "                [--draw-every-frame]\n"
    "                [--assets DIR|ZIP] [--data DIR] [--analytics-url URL] [--analytics-tid ID]\n"
    "       pelindra --headless --monkey SEED EVENTS [--size WxH] [--render] [--assets DIR|ZIP]\n"
    "                [--data DIR]\n"
    "       pelindra --demo DIR [--assets DIR] [--data DIR]\n"
    "       pelindra --help | --version\n"
    "\n"
    "  --size WxH           the window's size (default: 3:4, as tall as fits the screen)\n"
    "  --fullscreen         start in fullscreen (F11 or Alt+Enter switches in the window)\n"
    "  --scene NAME         open this scene after start-up (hair_sallon: the hair salon)\n"
    "  --assets DIR         the asset folder the build drew (headless: or its .zip)\n"
    "  --data DIR           where the store and saved pictures live (headless and demo\n"
    "                       runs without it: a fresh folder, removed when they end)\n"
    "  --analytics-url URL  where usage reports go\n"
    "  --analytics-tid ID   the analytics property to report to; without one none is sent\n"
    "  --no-dialog          report missing assets on the terminal only, not in a dialog\n"
    "  --verbose            every log line on the terminal, not only warnings and errors\n"
    "  --headless           play the script without a window (the test driver)\n"
    "  --render             draw the headless frames (shots need it)\n"
    "  --finish             with --render, wait for each frame's drawing before the next\n"
    "  --draw-every-frame   draw frames in which nothing changed too (still frames otherwise\n"
    "                       draw nothing and the window keeps the last picture)\n"
    "  --monkey SEED EVENTS random touches, drags, keys, pauses and lost surfaces for every\n"
    "                       scene in turn; reports the events, any crash and resident memory\n"
    "  --demo DIR           a screenshot of every scene and a contact sheet, written to DIR\n"
    "\n"
    "script commands, one a line, # a comment; points are design points, y up:\n"
    "  frames N | wait S | down X Y | move X Y | up X Y | drag X1 Y1 X2 Y2 [STEPS]\n"
    "  tap X Y [jitter N]   down, 3 frames, up, 3 frames; with jitter the finger wobbles\n"
    "                       up to N points between down and up (seeded, so it repeats)\n"
    "  glide X1 Y1 X2 Y2 [STEPS]  the finger already down moves as drag's does, stays down\n"
    "  rub X1 Y1 X2 Y2 [MOVES]    the finger already down moves to each end in turn\n"
    "  back | background | foreground | surface | host CALLBACK [TEXT] | scene NAME\n"
    "  set NAME VALUE | shot FILE | dump FILE|-\n";

// Gives back the exit status 2, so a caller can report the problem and leave in one statement. It
// writes to stderr, while --help prints the same text to stdout as a successful run.
int usage(const std::string& problem) {
    std::fprintf(stderr, "pelindra: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

// May change w and h even when it returns false, so a caller must give up then, as main does.
bool parseSize(const std::string& text, int& w, int& h) {
    int consumed = 0;
    // %n stores how many characters were read and does not count towards the 2. Comparing it with
    // the length refuses trailing text: "768x1024" reads 8 of 8, "768x1024px" only 8 of 10. The
    // upper bound of 16384 holds for each side on its own.
    return std::sscanf(text.c_str(), "%dx%d%n", &w, &h, &consumed) == 2 &&
           consumed == static_cast<int>(text.size()) && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

// A headless run plays on with missing or damaged assets, as a phone would, so that its log
// shows what the game made of them; it says so first and ends with status 1, as the player
// does. True when the assets are whole.
bool assetsAreWhole(const std::string& assets) {
    const auto problem = desktop::checkAssets(assets);
    if (problem)
        std::fprintf(stderr, "pelindra: %s\n",
                     desktop::describeAssetProblem(assets, *problem).c_str());
    return !problem;
}

int playScript(Arguments& a) {
    if (a.script.empty()) return usage("--headless needs --script");
    std::ifstream file;
    if (a.script != "-") {
        file.open(a.script);
        if (!file) return usage("cannot read the script " + a.script);
    }
    const bool whole = assetsAreWhole(a.options.assets);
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
    return whole ? 0 : 1;
}

// Takes plain decimal digits only. from_chars refuses an empty text, a sign, a leading space and a
// number beyond 64 bits; the comparison with the end refuses leftovers, so "1e4" fails although
// its 1 was read, and out may then hold that 1.
bool parseCount(const std::string& text, std::uint64_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

int playMonkey(const Arguments& a) {
    const bool whole = assetsAreWhole(a.options.assets);
    driver::Driver d(a.options);
    d.boot();
    const auto [seed, events] = *a.monkey;
    const driver::MonkeyReport report = driver::runMonkey(d, seed, events);
    std::printf("%s\n", driver::describe(report, seed).c_str());
    return whole ? 0 : 1;
}

int playDemo(const Arguments& a) {
    const bool whole = assetsAreWhole(a.options.assets);
    std::string why;
    const auto written = driver::runDemoTour(a.options, a.demo, why);
    if (written.empty()) {
        std::fprintf(stderr, "pelindra: the demo drew nothing: %s\n", why.c_str());
        return 1;
    }
    std::printf("pelindra: the demo wrote %zu screenshots and %s\n", written.size() - 1,
                written.back().c_str());
    return whole ? 0 : 1;
}

int playInWindow(const Arguments& a) {
    desktop::Options o;
    if (a.sizeGiven) {
        o.width = a.options.width;
        o.height = a.options.height;
    }
    o.fullscreen = a.fullscreen;
    o.assets = a.options.assets;
    o.data = a.options.data;
    o.analyticsUrl = a.options.analyticsUrl;
    o.analyticsTid = a.options.analyticsTid;
    o.scene = a.scene;
    o.dialog = a.dialog;
    o.drawEveryFrame = a.options.drawEveryFrame;
    desktop::DesktopPlayer player(o);
    return player.run();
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
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--version") {
            std::printf("Pelindra %s\n", kPelindraVersion);
            return 0;
        } else if (arg == "--verbose") {
            a.verbose = true;
        } else if (arg == "--no-dialog") {
            a.dialog = false;
        } else if (arg == "--scene") {
            if (!value(a.scene)) return usage("--scene needs a scene's name, e.g. hair_sallon");
        } else if (arg == "--headless") {
            a.headless = true;
        } else if (arg == "--render") {
            a.options.render = true;
        } else if (arg == "--finish") {
            a.options.finish = true;
        } else if (arg == "--draw-every-frame") {
            a.options.drawEveryFrame = true;
        } else if (arg == "--fullscreen") {
            a.fullscreen = true;
        } else if (arg == "--script") {
            if (!value(a.script)) return usage("--script needs a file");
        } else if (arg == "--dump") {
            if (!value(a.dump)) return usage("--dump needs a file");
        } else if (arg == "--monkey") {
            std::string seed, events;
            std::uint64_t s = 0, n = 0;
            if (!value(seed) || !value(events) || !parseCount(seed, s) || !parseCount(events, n))
                return usage("--monkey takes a seed and a number of events, e.g. --monkey 1 10000");
            a.monkey.emplace(s, n);
        } else if (arg == "--demo") {
            if (!value(a.demo)) return usage("--demo needs a folder for the screenshots");
        } else if (arg == "--size") {
            if (!value(size) || !parseSize(size, a.options.width, a.options.height))
                return usage("--size takes WxH, e.g. 768x1024");
            a.sizeGiven = true;
        } else if (arg == "--assets") {
            if (!value(a.options.assets)) return usage("--assets needs a folder");
        } else if (arg == "--data") {
            if (!value(a.options.data)) return usage("--data needs a folder");
        } else if (arg == "--analytics-url") {
            if (!value(a.options.analyticsUrl)) return usage("--analytics-url needs a URL");
        } else if (arg == "--analytics-tid") {
            std::string id;
            if (!value(id) || id.empty() || !UsageReport::validTrackingId(id))
                return usage("--analytics-tid takes an id of letters, digits, '-', '_' and '.'");
            a.options.analyticsTid = id;
        } else {
            return usage("unknown argument '" + arg + "'");
        }
    }
    if (a.options.finish && !a.options.render) return usage("--finish needs --render");
    const bool windowed = !a.headless && a.demo.empty();
    // The player keeps the store and pictures per user; the headless runs start afresh.
    if (a.options.data.empty() && windowed) a.options.data = engine::userDataDirectory("pelindra");
    std::optional<driver::FreshDataFolder> fresh;
    std::optional<driver::FolderRemovedOnStop> removedOnStop;
    if (a.options.data.empty()) {
        a.options.data = fresh.emplace().path();
        if (a.options.data != ".") removedOnStop.emplace(a.options.data);
    }
    std::error_code error;
    std::filesystem::create_directories(a.options.data, error);
    if (error) return usage("cannot make the data folder " + a.options.data);

    engine::Log::getInstance().setEcho(true);
    engine::Log::getInstance().setVerbose(a.verbose);
    if (a.monkey && !a.headless) return usage("--monkey needs --headless");
    if (a.monkey && !a.script.empty()) return usage("--monkey plays no script");
    if (a.monkey) return playMonkey(a);
    if (a.headless) return playScript(a);
    if (!a.demo.empty()) return playDemo(a);
    return playInWindow(a);
}
