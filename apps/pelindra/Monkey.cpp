// The monkey's random events per scene visit, its memory readings, and the crash line on a signal.
#include "Monkey.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"       // host door: the window it taps in
#include "engine/core/SceneRegistry.h"  // host door: every scene by name
#include "engine/services/HostBridgeRecorder.h"
#include "engine/services/MessageBox.h"

// Present only in a sanitizer build.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace driver {

namespace {

// How many events a scene gets on each visit before the next scene's turn.
constexpr std::uint64_t kEventsPerVisit = 100;

// Where the run is, for the crash line: written before every event, read only when the process
// dies (a signal, or a sanitizer's report).
char crashLine[256] = "monkey: crashed before the first event\n";
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction previousAction[NSIG];

void sayWhere() {
    (void)!write(STDERR_FILENO, crashLine, std::strlen(crashLine));
}

// Says where, then puts back what was there before (the sanitizers' handler, or the default)
// and hands the signal on to it: a fault happens again when the instruction runs again, a
// signal sent from outside is sent again.
void onCrash(int signal, siginfo_t* info, void*) {
    sayWhere();
    sigaction(signal, &previousAction[signal], nullptr);
    if (info->si_code == SI_USER || info->si_code == SI_TKILL) raise(signal);
}

void watchForCrashes() {
    struct sigaction action {};
    action.sa_sigaction = onCrash;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (int signal : kCrashSignals) sigaction(signal, &action, &previousAction[signal]);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(sayWhere);
}

void noteWhere(std::uint64_t seed, std::uint64_t event, const std::string& scene) {
    std::snprintf(crashLine, sizeof crashLine,
                  "monkey: crashed at event %llu in scene %s (replay: --monkey %llu %llu)\n",
                  static_cast<unsigned long long>(event), scene.c_str(),
                  static_cast<unsigned long long>(seed),
                  static_cast<unsigned long long>(event + 1));
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), 0 where there is none.
long statusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) != 0) continue;
        std::istringstream value(line.substr(field.size() + 1));
        long kb = 0;
        value >> kb;
        return kb;
    }
    return 0;
}

class Monkey {
  public:
    Monkey(Driver& driver, std::uint64_t seed) : driver_(driver), random_(seed) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        width_ = win.width > 0 ? win.width : 768;
        height_ = win.height > 0 ? win.height : 1024;
    }

    // One random event.
    void play() {
        const int pick = between(0, 99);
        if (pick < 40) {
            // A child's finger wobbles a few points between down and up.
            driver_.tap(point(), static_cast<float>(between(0, 4)));
        } else if (pick < 65) {
            driver_.drag(point(), point(), between(1, 12));
        } else if (pick < 73) {
            // A finger down and held, wandering, then lifted somewhere else.
            driver_.down(point());
            for (int i = between(0, 4); i > 0; --i) {
                driver_.move(point());
                driver_.frames(1);
            }
            driver_.up(point());
        } else if (pick < 85) {
            driver_.frames(between(1, 8));
        } else if (pick < 92) {
            driver_.back();
            driver_.frames(1);
        } else if (pick < 96) {
            driver_.background();
            driver_.frames(between(0, 3));
            driver_.foreground();
        } else {
            driver_.surface();
            driver_.frames(1);
        }
    }

  private:
    int between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    // Mostly inside the window, now and then just outside it.
    engine::Vec2 point() {
        std::uniform_real_distribution<float> x(-0.05f * width_, 1.05f * width_);
        std::uniform_real_distribution<float> y(-0.05f * height_, 1.05f * height_);
        return {x(random_), y(random_)};
    }

    Driver& driver_;
    std::mt19937_64 random_;
    float width_ = 768, height_ = 1024;
};

}  // namespace

MonkeyReport runMonkey(Driver& driver, std::uint64_t seed, std::uint64_t events) {
    watchForCrashes();
    const std::vector<std::string> scenes = engine::SceneRegistry::getInstance().names();
    MonkeyReport report;
    report.scenes = scenes.size();
    Monkey monkey(driver, seed);
    driver.frames(2);
    report.residentStartKb = statusKb("VmRSS");
    std::printf("monkey: playing %llu events over %zu scenes, seed %llu\n",
                static_cast<unsigned long long>(events), scenes.size(),
                static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    for (std::size_t turn = 0; report.events < events && !scenes.empty(); ++turn) {
        const std::string& scene = scenes[turn % scenes.size()];
        driver.openScene(scene);
        driver.frames(2);
        ++report.visits;
        for (std::uint64_t i = 0; i < kEventsPerVisit && report.events < events; ++i) {
            noteWhere(seed, report.events, scene);
            monkey.play();
            ++report.events;
        }
        // What the host's stand-ins keep for the dump would grow with the run; the monkey
        // keeps no dump.
        driver.hostCalls().clear();
        driver.messageBoxes().clear();
    }
    std::snprintf(crashLine, sizeof crashLine,
                  "monkey: died after its last event, on the way out\n");
    report.residentEndKb = statusKb("VmRSS");
    report.residentPeakKb = statusKb("VmHWM");
    return report;
}

std::string describe(const MonkeyReport& r, std::uint64_t seed) {
    char line[320];
    auto mb = [](long kb) { return static_cast<double>(kb) / 1024.0; };
    std::snprintf(line, sizeof line,
                  "monkey: seed %llu, %llu events over %zu scenes (%llu visits), no crash; "
                  "resident memory %.1f MB at the start, %.1f MB at the end, %.1f MB at the peak",
                  static_cast<unsigned long long>(seed), static_cast<unsigned long long>(r.events),
                  r.scenes, static_cast<unsigned long long>(r.visits), mb(r.residentStartKb),
                  mb(r.residentEndKb), mb(r.residentPeakKb));
    return line;
}

}  // namespace driver
