// The demo tour's stops: the taps that reach each scene, the waits, the screenshots and the sheet.
#include "DemoTour.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "DemoCloseUps.h"
#include "Runner.h"
#include "Script.h"
#include "engine/base/Log.h"

extern char** environ;

namespace driver {

namespace {

namespace fs = std::filesystem;

// One stop of the tour: what the player does, then how long the game runs before the picture.
struct Stop {
    enum class Do { Nothing, Tap, Hub } action = Do::Nothing;
    engine::Vec2 at{};
    float seconds = 1.0f;
};

// The section buttons of the section selection, and how each activity is reached.
constexpr engine::Vec2 kSplashPlay{398, 236};
constexpr engine::Vec2 kMenuPlay{630, 74};
constexpr engine::Vec2 kMakeover{350, 720};
constexpr engine::Vec2 kMakeUp{200, 300};
constexpr engine::Vec2 kDressUp{550, 300};
// The loading screen waits a second before it builds the activity.
constexpr float kPastLoading = 2.0f;

const std::vector<Stop>& tour() {
    using D = Stop::Do;
    static const std::vector<Stop> stops = {
        {D::Nothing, {}, 0.5f},           {D::Tap, kSplashPlay, 1.0f},
        {D::Tap, kMenuPlay, 1.0f},        {D::Tap, kMakeover, 0.2f},
        {D::Nothing, {}, kPastLoading},   {D::Hub, {}, 0.5f},
        {D::Tap, kMakeUp, kPastLoading},  {D::Hub, {}, 0.5f},
        {D::Tap, kDressUp, kPastLoading},
    };
    return stops;
}

// Plays the close-ups' script; each of its shots is numbered on from the walk's pictures.
bool playCloseUps(Driver& driver, const fs::path& folder, int& number,
                  std::vector<std::string>& written, std::string& why) {
    std::istringstream text(kDemoCloseUps);
    auto parsed = parseScript(text);
    if (const auto* error = std::get_if<ScriptError>(&parsed)) {
        why = "close-ups: " + describe(*error);
        return false;
    }
    std::ostringstream unused;
    Runner runner(driver, unused);
    for (const Command& command : std::get<std::vector<Command>>(parsed)) {
        if (command.op != Command::Op::Shot) {
            if (const auto error = runner.run(command)) {
                why = "close-ups: " + describe(*error);
                return false;
            }
            continue;
        }
        char name[96];
        std::snprintf(name, sizeof name, "%02d-%s", number++, command.text.c_str());
        const std::string path = (folder / name).string();
        if (!driver.shot(path, why)) return false;
        written.push_back(path);
    }
    return true;
}

// The asset generator, which draws the sheet: PELINDRA_ASSETGEN when set, else the one this
// build made, else one on the PATH.
std::string assetGenerator() {
    if (const char* chosen = std::getenv("PELINDRA_ASSETGEN"); chosen && *chosen) return chosen;
#ifdef PELINDRA_BUILT_ASSETGEN
    if (fs::exists(PELINDRA_BUILT_ASSETGEN)) return PELINDRA_BUILT_ASSETGEN;
#endif
    return "assetgen";
}

// The contact sheet of the folder's pictures, four a row, captioned in the game's own label
// font, drawn by the asset generator run as a program of its own: the player does not carry
// the generator in it. False, with why, when no sheet was made.
bool writeContactSheet(const std::string& assets, const std::string& folder,
                       const std::string& sheet, std::string& why) {
    const std::string generator = assetGenerator();
    const std::string font = (fs::path(assets) / "Arial.ttf").string();
    std::vector<std::string> args = {generator, "--contact-sheet", sheet, folder, "--font",
                                     font,      "--columns",       "4"};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // Its line of what it drew is not the player's to print.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned =
        posix_spawnp(&child, generator.c_str(), &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        why = "no contact sheet: the asset generator " + generator + " could not be started";
        return false;
    }
    int status = 0;
    pid_t waited = 0;
    while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    if (waited < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fs::exists(sheet)) {
        why = "no contact sheet could be made by " + generator;
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> runDemoTour(Options options, const std::string& folder, std::string& why) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        why = "cannot make " + folder + ": " + error.message();
        return {};
    }
    const fs::path sheet = fs::path(folder) / "contact-sheet.png";
    fs::remove(sheet, error);  // an old sheet is not one of this tour's pictures

    options.render = true;
    Driver driver(options);
    driver.boot();
    std::vector<std::string> written;
    int number = 1;
    for (const Stop& stop : tour()) {
        if (stop.action == Stop::Do::Tap) driver.tap(stop.at);
        // Back at the hub between activities, however the last one was left.
        if (stop.action == Stop::Do::Hub) driver.openScene("Level_selection");
        driver.wait(stop.seconds);
        // The section selection is shown once; going back to it is only the way on.
        if (stop.action == Stop::Do::Hub) continue;
        char name[64];
        const nlohmann::json running = driver.dump()["scene"];
        const std::string scene = running.is_string() ? running.get<std::string>() : "none";
        std::snprintf(name, sizeof name, "%02d-%s.png", number++, scene.c_str());
        const std::string path = (fs::path(folder) / name).string();
        if (!driver.shot(path, why)) return {};
        written.push_back(path);
    }
    if (!playCloseUps(driver, folder, number, written, why)) return {};
    if (!writeContactSheet(options.assets, folder, sheet.string(), why)) return {};
    written.push_back(sheet.string());
    engine::log("demo: %zu screenshots and a contact sheet in %s", written.size() - 1,
                folder.c_str());
    return written;
}

}  // namespace driver
