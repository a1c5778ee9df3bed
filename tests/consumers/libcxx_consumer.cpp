// An app built with clang and libc++ (as the NDK builds), against the library's C header, while
// the library itself was built with another standard library: only plain types cross, so it
// links and plays. The app's own strings are libc++'s.
#include <pelindra/pelindra.h>

#include <cstdio>
#include <filesystem>
#include <string>

#if !defined(_LIBCPP_VERSION)
#error "this consumer is built against libc++"
#endif

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ASSETS DATA_DIR\n", argv[0]);
        return 2;
    }
    const std::string assets = argv[1];
    const std::string data = argv[2];
    std::filesystem::create_directories(data);
    pelindra_on_load(nullptr);
    pelindra_config config;
    pelindra_config_init(&config);
    config.asset_path = assets.c_str();
    config.data_path = data.c_str();
    config.width = 768;
    config.height = 1024;
    config.frame_seconds = 1.0 / 60;
    config.draw = 0;
    if (pelindra_configure(&config) == PELINDRA_REFUSED) return 1;
    pelindra_surface_created(0, 0);
    pelindra_draw_frame();
    const std::string scene = pelindra_running_scene_name();
    pelindra_shutdown();
    std::printf("scene after one frame: %s\n", scene.c_str());
    return scene == "SplashActivity" ? 0 : 1;
}
