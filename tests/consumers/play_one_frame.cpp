// A host of the smallest kind: loads the game through its plain C++ entry points, with no GL
// context (so nothing is drawn), runs one frame and checks the splash came up.
#include <cstdio>
#include <filesystem>
#include <string>

#include "NativeEntry.h"

#ifdef PELINDRA_CONSUMER_STANDARD
static_assert(__cplusplus == PELINDRA_CONSUMER_STANDARD, "the game forced its language level");
#if __has_include("engine/core/Director.h") || __has_include("GameApplication.h")
#error "the game's inner headers are on the app's include path"
#endif
#endif

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    pelindra::onLibraryLoad(nullptr);
    pelindra::setAssetPath(PELINDRA_CONSUMER_ASSETS);
    pelindra::setDataPath(argv[1]);
    pelindra::setFixedDeltaTime(1.0 / 60);
    pelindra::onSurfaceCreated(768, 1024);
    pelindra::onDrawFrame();
    const std::string scene = pelindra::runningSceneName();
    pelindra::shutdown();
    std::printf("scene after one frame: %s\n", scene.c_str());
    return scene == "SplashActivity" ? 0 : 1;
}
