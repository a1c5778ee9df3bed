// The rooms' doors, read from the sources' #include lines: the engine never includes the game or
// a host, no activity includes another, frame/ includes no activity, the game picks no platform,
// and a host reaches the library through its entry points and the backends it picks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::set<std::string> kActivities = {"shell", "makeover", "makeup", "dressup", "hairsalon"};

// The room a file of the repository lives in: "engine", "engine/platform", "host", "frame", an
// activity's folder name, "game" (the application and the catalogue at the top), or "" (tests,
// tools and the rest, which no rule is about).
std::string roomOf(const fs::path& relative) {
    auto part = relative.begin();
    if (part == relative.end()) return "";
    const std::string top = part->string();
    if (top == "library" || top == "jni" || top == "apps" || top == "java") return "host";
    const std::string second = ++part == relative.end() ? "" : part->string();
    if (top == "engine") return second == "platform" ? "engine/platform" : "engine";
    if (top != "game") return "";
    if (second == "frame" || kActivities.count(second)) return second;
    return "game";
}

// Why a room may not include another, or nothing when it may.
std::optional<std::string> forbidden(const std::string& from, const std::string& to) {
    if (from == to || to.empty()) return std::nullopt;
    const bool toGame = to == "game" || to == "frame" || kActivities.count(to);
    if ((from == "engine" || from == "engine/platform") && (toGame || to == "host"))
        return "the engine knows nothing of the game or its hosts";
    if (kActivities.count(from) && kActivities.count(to)) return "an activity includes another";
    if (kActivities.count(from) && to == "game") return "an activity reaches the catalogue";
    if (from == "frame" && (kActivities.count(to) || to == "game"))
        return "frame/ opens scenes by name, never includes one";
    if ((from == "game" || from == "frame" || kActivities.count(from)) && to == "engine/platform")
        return "the game leaves the platform to the host";
    return std::nullopt;
}

// The door a host may pass without a word: the C header (include/), the backends it picks
// (engine/platform/), the services whose backends it sets (engine/services/) and the log. The
// entry points (library/) are the library's own side of the seam: they start the game through
// its top and frame/, never an activity. Any other door a host needs is written down on the
// include line itself, "// host door: why", so that each exception stands where it is made.
constexpr const char* kHostDoor = "// host door:";
std::optional<std::string> hostForbidden(const fs::path& from, const fs::path& to,
                                         const std::string& line) {
    auto part = from.begin();
    const std::string fromTop = part->string();
    if (fromTop != "apps" && fromTop != "jni" && fromTop != "java" && fromTop != "library")
        return std::nullopt;
    const std::string top = to.begin()->string();
    const std::string room = roomOf(to);
    const std::size_t door = line.find(kHostDoor);
    const bool written =
        door != std::string::npos &&
        line.find_first_not_of(' ', door + std::string(kHostDoor).size()) != std::string::npos;
    if (fromTop == "library") {
        if (kActivities.count(room)) return "the entry points start the game through its top";
        return std::nullopt;
    }
    if (top == fromTop || (room == "host" && top != "library")) return std::nullopt;
    std::optional<std::string> why;
    const std::string path = to.generic_string();
    if (top == "game")
        why = "a host reaches the game through the entry points";
    else if (top == "library")
        why = "a host calls the entry points through include/pelindra";
    else if (top == "tools")
        why = "a host links no tool";
    else if (top == "engine" && room != "engine/platform" && path.rfind("engine/services/", 0) &&
             path.rfind("engine/base/", 0))
        why = "a host reaches no engine internals";
    if (why && written) return std::nullopt;
    return why;
}

// The file an #include names, tried as the build finds it: beside the includer, then from the
// repository's top and from game/. Nothing when it is none of ours (a system or built header).
std::optional<fs::path> resolve(const fs::path& root, const fs::path& includer,
                                const std::string& name) {
    for (const fs::path& base :
         {includer.parent_path(), root, root / "game", root / "tools/assetgen"}) {
        const fs::path candidate = (base / name).lexically_normal();
        if (fs::is_regular_file(candidate)) return fs::relative(candidate, root);
    }
    return std::nullopt;
}

// Every include under `root`'s engine/, game/ and hosts that goes through a door it may not.
std::vector<std::string> violations(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    std::vector<std::string> found;
    for (const char* folder : {"engine", "game", "apps", "jni", "java/native", "library"}) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const fs::path file = fs::relative(entry.path(), root);
            const std::string from = roomOf(file);
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const auto target = resolve(root, entry.path(), m[1].str());
                if (!target) continue;
                auto why = forbidden(from, roomOf(*target));
                if (!why) why = hostForbidden(file, *target, line);
                if (why)
                    found.push_back(file.string() + ":" + std::to_string(number) + " includes " +
                                    target->string() + ": " + *why);
            }
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST(IncludeRooms, EveryIncludeOfTheGameTheEngineAndTheHostsKeepsToItsDoors) {
    const std::vector<std::string> found = violations(PELINDRA_SOURCE_ROOT);
    for (const std::string& v : found) ADD_FAILURE() << v;
    // The scan read the tree at all: the make-up studio's own header is an include it resolved.
    EXPECT_TRUE(resolve(PELINDRA_SOURCE_ROOT, fs::path(PELINDRA_SOURCE_ROOT) / "game/makeup/x.cpp",
                        "makeup/MakeUp.h"));
}

TEST(IncludeRooms, AWrongDoorIsFoundHoweverItIsSpelt) {
    const std::vector<std::string> found = violations(PELINDRA_FIXTURES "/rooms");
    const std::vector<std::string> expected = {
        "apps/player/Player.cpp:3 includes game/frame/State.h: a host reaches the game through "
        "the entry points",
        "apps/player/Player.cpp:4 includes engine/core/Widget.h: a host reaches no engine "
        "internals",
        "apps/player/Player.cpp:6 includes engine/core/Widget.h: a host reaches no engine "
        "internals",
        "apps/player/Player.cpp:8 includes tools/assetgen/Sheet.h: a host links no tool",
        "engine/core/Widget.cpp:2 includes game/frame/State.h: the engine knows nothing of the "
        "game or its hosts",
        "engine/core/Widget.cpp:3 includes jni/Entry.h: the engine knows nothing of the game or "
        "its hosts",
        "game/frame/Panel.h:3 includes game/makeup/Studio.h: frame/ opens scenes by name, never "
        "includes one",
        "game/makeup/Studio.cpp:3 includes game/dressup/Room.h: an activity includes another",
        "game/makeup/Studio.cpp:4 includes game/dressup/Room.h: an activity includes another",
        "game/makeup/Studio.cpp:5 includes engine/platform/sdl/Window.h: the game leaves the "
        "platform to the host",
        "library/Entry.cpp:2 includes game/makeup/Studio.h: the entry points start the game "
        "through its top",
    };
    EXPECT_EQ(found, expected);
}

}  // namespace
