// The loading screen: empties caches, opens the flagged activity, shows a bar while files arrive.
#include "shell/Loading_screen.h"

#include "engine/assets/AnimationCache.h"
#include "engine/assets/PicturePrefetch.h"
#include "engine/assets/ShaderCache.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/SceneRegistry.h"
#include "engine/nodes/LayerColor.h"
#include "engine/services/AssetArrival.h"
#include "frame/GameState.h"
#include "frame/HostCalls.h"

bool Loading_screen::init() {
    Setup setup;
    setup.screenName = "Loadingscreen";
    setup.homeScreenPopup = false;
    setup.promotion = Promotion::HideLast;
    setup.touch = false;
    if (!initFrame(setup)) return false;
    emptyCaches();
    setTouchEnabled(true);  // no touch handler of its own

    picture = addSprite("Default.jpg", 384, 512);
    picture->setName("picture");
    scheduleOnce([this](float dt) { changeclass(dt); }, "changeclass", 1.0f);
    if (const Route* next = firstRaised()) {
        const auto pictures = engine::SceneRegistry::getInstance().pictures(next->scene);
        if (!pictures.empty()) prefetch = engine::TextureCache::prefetch(pictures);
    }
    finishFrame();
    return true;
}

Loading_screen::Loading_screen() = default;
// Leaving before the activity is built stops the worker and frees what it decoded.
Loading_screen::~Loading_screen() = default;

const Loading_screen::Route* Loading_screen::firstRaised() {
    // The flags are checked in this fixed order. The hair salon's flag is raised only by the
    // salon's own reset button, which starts it afresh.
    static const Route kRoutes[] = {{state::one_h, "hair_sallon"},
                                    {state::two_mk, "MakeUp"},
                                    {state::three_mo, "MakeOver"},
                                    {state::four_d, "Dressup"}};
    for (const Route& route : kRoutes)
        if (route.flag == 1) return &route;
    return nullptr;
}

void Loading_screen::keyBackClicked() {
    if (const Route* abandoned = firstRaised()) abandoned->flag = 0;
    SceneFrame::keyBackClicked();
}

bool Loading_screen::openPrefetched(const char* scene) {
    engine::TextureCache::getInstance()->setPrefetch(prefetch.get());
    const bool opened = openScene(scene);
    engine::TextureCache::getInstance()->setPrefetch(nullptr);
    prefetch.reset();
    return opened;
}

void Loading_screen::emptyCaches() {
    using engine::TextureCache;
    TextureCache::getInstance()->dumpCachedTextureInfo();
    dropIdleTextures();
    TextureCache::destroyInstance();
    dropIdleTextures();
    engine::ShaderCache::destroyInstance();
    TextureCache::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::AnimationCache::destroyInstance();
    engine::ShaderCache::destroyInstance();
    TextureCache::getInstance()->dumpCachedTextureInfo();
}

void Loading_screen::changeclass(float) {
    // Only the flag acted on is cleared.
    const Route* route = firstRaised();
    if (!route) return;
    int* flag = &route->flag;
    const char* scene = route->scene;
    if (engine::AssetArrival::getInstance().arrived(scene)) {
        // An activity this build does not have leaves the player here, its flag still up.
        if (openPrefetched(scene)) *flag = 0;
        return;
    }
    // Its files are still on their way: the flag stays up until the scene opens, so the
    // back key leaves it raised as it does within the first second.
    engine::AssetArrival::getInstance().waitFor(scene);
    schedule(
        [this, flag, scene](float) {
            if (!openWhenArrived(scene)) return;
            unschedule("arrival");
            *flag = 0;
        },
        "arrival");
    showArrival(engine::AssetArrival::getInstance().progress(scene));
}

bool Loading_screen::openWhenArrived(const char* scene) {
    const float fraction = engine::AssetArrival::getInstance().progress(scene);
    showArrival(fraction);
    return fraction >= 1.0f && openPrefetched(scene);
}

// A bar low on the picture, under its row of dots (13 round, at 130): the track, and over it
// what has come in.
void Loading_screen::showArrival(float fraction) {
    constexpr float kWidth = 480, kHeight = 24, kY = 80;
    if (!progress_track) {
        progress_track = engine::LayerColor::create(
            {74, 45, 85, 220}, kWidth * winSize().width / 768, kHeight * winSize().height / 1024);
        progress_track->setName("progress_track");
        progress_track->setPosition(at(384 - kWidth / 2, kY - kHeight / 2));
        addChild(progress_track, 5);
        progress_bar = engine::LayerColor::create({244, 154, 193, 255});
        progress_bar->setName("progress_bar");
        progress_track->addChild(progress_bar);
    }
    const engine::Size track = progress_track->getContentSize();
    progress_bar->setContentSize({track.width * fraction, track.height});
}
