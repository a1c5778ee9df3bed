// A host sets its music player and its log sink one way only: through pelindra_config. No host
// in apps/ sets the audio engine's backend or the log's sink itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The calls that would set the music or the log around the configuration, spelt without spaces.
const char* const kAroundTheConfiguration[] = {
    "AudioEngine::getInstance()->setBackend(",
    "AudioEngine::getInstance()->replaceBackend(",
    "Log::getInstance().setSink(",
};

// Each file under `root`/apps that makes one of those calls, with the call, however it is
// broken over lines.
std::vector<std::string> setAroundTheConfiguration(const fs::path& root) {
    std::vector<std::string> found;
    if (!fs::is_directory(root / "apps")) return found;
    for (const auto& entry : fs::recursive_directory_iterator(root / "apps")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text(std::istreambuf_iterator<char>(in), {});
        text.erase(std::remove_if(text.begin(), text.end(),
                                  [](unsigned char c) { return std::isspace(c) != 0; }),
                   text.end());
        for (const char* call : kAroundTheConfiguration)
            if (text.find(call) != std::string::npos)
                found.push_back(fs::relative(entry.path(), root).generic_string() + ": " + call);
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST(HostServices, NoHostSetsItsMusicOrItsLogBesideTheConfiguration) {
    const std::vector<std::string> found = setAroundTheConfiguration(PELINDRA_SOURCE_ROOT);
    for (const std::string& f : found) ADD_FAILURE() << f;
    // The scan read the hosts at all: the desktop player hands its music in.
    std::ifstream desktop(fs::path(PELINDRA_SOURCE_ROOT) / "apps/pelindra/DesktopPlayer.cpp");
    const std::string text(std::istreambuf_iterator<char>(desktop), {});
    EXPECT_NE(text.find("config.audio = "), std::string::npos);
}

TEST(HostServices, ACallBesideTheConfigurationIsFoundHoweverItIsSpelt) {
    const std::vector<std::string> expected = {
        "apps/player/Player.cpp: AudioEngine::getInstance()->replaceBackend(",
        "apps/player/Player.cpp: AudioEngine::getInstance()->setBackend(",
        "apps/player/Player.cpp: Log::getInstance().setSink(",
    };
    EXPECT_EQ(setAroundTheConfiguration(PELINDRA_FIXTURES "/host_services"), expected);
}

}  // namespace
