#include "shell/Loading_screen.h"

#include "engine/assets/AnimationCache.h"
#include "engine/assets/ShaderCache.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "frame/GameState.h"
#include "frame/demoClass.h"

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
    finishFrame();
    return true;
}

void Loading_screen::emptyCaches() {
    using engine::TextureCache;
    TextureCache::sharedTextureCache()->dumpCachedTextureInfo();
    dropIdleTextures();
    TextureCache::purgeSharedTextureCache();
    dropIdleTextures();
    engine::ShaderCache::purgeSharedShaderCache();
    TextureCache::purgeSharedTextureCache();
    engine::SpriteFrameCache::purgeSharedSpriteFrameCache();
    engine::AnimationCache::purgeSharedAnimationCache();
    engine::ShaderCache::purgeSharedShaderCache();
    TextureCache::sharedTextureCache()->dumpCachedTextureInfo();
}

void Loading_screen::changeclass(float) {
    // The flags are checked in this fixed order; only the one acted on is cleared. The hair
    // salon's flag is raised only by the salon's own reset button, which starts it afresh.
    struct Route {
        int& flag;
        const char* scene;
    };
    const Route routes[] = {
        {one_h, "hair_sallon"}, {two_mk, "MakeUp"}, {three_mo, "MakeOver"}, {four_d, "Dressup"}};
    for (const Route& route : routes) {
        if (route.flag != 1) continue;
        // An activity this build does not have leaves the player here, its flag still up.
        if (openScene(route.scene)) route.flag = 0;
        return;
    }
}
