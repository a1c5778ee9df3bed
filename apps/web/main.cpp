// The browser's entry: the page hands its settings over as arguments (see index.html) and the
// player runs on in the page's animation frames after main returns.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "WebPlayer.h"
#include "engine/core/Director.h"       // host door: ?scene= opens one by name
#include "engine/core/SceneRegistry.h"  // host door: ?scene= opens one by name
#include "engine/nodes/Scene.h"         // host door: ?scene= opens one by name
#include "engine/services/AssetArrival.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/UserDefault.h"
#include "pelindra/pelindra.h"

int main(int argc, char** argv) {
    web::Options options;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--verbose") == 0) options.verbose = true;
        if (hasValue && std::strcmp(argv[i], "--analytics-url") == 0)
            options.analyticsUrl = argv[++i];
        if (hasValue && std::strcmp(argv[i], "--analytics-tid") == 0)
            options.trackingId = argv[++i];
    }
    static web::WebPlayer player(options);
    return player.start() ? 0 : 1;
}

// What the page may call (index.html wraps them): the host's callbacks, as a phone's host calls
// them when its promotions and advertisements report in, a look at one stored value, and, for
// measuring, any scene opened by its class name as the driver's "scene" command does, and the
// game's clock of the music.
extern "C" {

EMSCRIPTEN_KEEPALIVE void pelindra_web_host(const char* method, const char* text) {
    const std::string name = method ? method : "";
    if (name == "ScaleMyView") pelindra_scale_my_view(text);
    if (name == "isAdColonyAdAvailable") pelindra_video_ad_available();
    if (name == "AdColonyVideoShown") pelindra_video_ad_shown();
}

// The stored value as text, malloc'd for the page to free; null when the key is not stored.
EMSCRIPTEN_KEEPALIVE char* pelindra_web_store(const char* key) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (const auto& entry : store->entries())
        if (key && entry.first == key) {
            const std::string text = store->getStringForKey(key);
            char* out = static_cast<char*>(std::malloc(text.size() + 1));
            if (out) std::memcpy(out, text.c_str(), text.size() + 1);
            return out;
        }
    return nullptr;
}

// 1 when the scene exists; it runs from the next frame on.
EMSCRIPTEN_KEEPALIVE int pelindra_web_open_scene(const char* name) {
    engine::Scene* scene = engine::SceneRegistry::getInstance().create(name ? name : "");
    if (!scene) return 0;
    engine::Director::getInstance()->replaceScene(scene);
    return 1;
}

// The system back button, through the page's history: the game's back key.
EMSCRIPTEN_KEEPALIVE void pelindra_web_back() {
    pelindra_post_back_key();
}

// How far an activity's files have come in, 0 to 1, for its loading screen.
EMSCRIPTEN_KEEPALIVE void pelindra_web_arrival(const char* scene, double fraction) {
    engine::AssetArrival::getInstance().setProgress(scene ? scene : "",
                                                    static_cast<float>(fraction));
}

// Seconds into the music by the game's own clock; -1 when no music plays.
EMSCRIPTEN_KEEPALIVE double pelindra_web_music_clock() {
    const engine::AudioEngine::State state = engine::AudioEngine::getInstance()->state();
    return state.playing ? state.position : -1.0;
}
}
