/* A host of the smallest kind, in plain C: loads the game through its entry points with no GL
 * at all (so nothing is drawn), runs one frame and checks the splash came up. */
#include <pelindra/pelindra.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
        return 2;
    }
    mkdir(argv[1], 0755);
    pelindra_on_load(NULL);
    pelindra_config config;
    pelindra_config_init(&config);
    config.asset_path = PELINDRA_CONSUMER_ASSETS;
    config.data_path = argv[1];
    config.width = 768;
    config.height = 1024;
    config.frame_seconds = 1.0 / 60;
    config.draw = 0;
    if (pelindra_configure(&config) == PELINDRA_REFUSED) return 1;
    pelindra_surface_created(0, 0);
    pelindra_draw_frame();
    char scene[64];
    snprintf(scene, sizeof scene, "%s", pelindra_running_scene_name());
    pelindra_shutdown();
    printf("scene after one frame: %s\n", scene);
    return strcmp(scene, "SplashActivity") == 0 ? 0 : 1;
}
