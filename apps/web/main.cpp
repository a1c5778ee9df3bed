// The browser's entry: the page hands its settings over as arguments (see index.html) and the
// player runs on in the page's animation frames after main returns.
#include <cstring>
#include <string>

#include "WebPlayer.h"

int main(int argc, char** argv) {
    web::Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--analytics-url") == 0) options.analyticsUrl = argv[i + 1];
        if (std::strcmp(argv[i], "--analytics-tid") == 0) options.trackingId = argv[i + 1];
    }
    static web::WebPlayer player(options);
    return player.start() ? 0 : 1;
}
