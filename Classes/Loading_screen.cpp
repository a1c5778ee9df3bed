#include "Loading_screen.h"

#include "GameState.h"
#include "demoClass.h"
#include "engine/assets/AnimationCache.h"
#include "engine/assets/ShaderCache.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/SceneRegistry.h"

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
    // The flags are checked in this fixed order; only the one acted on is cleared.
    const char* next = nullptr;
    if (one_h == 1) {
        one_h = 0;  // the hair salon is not opened from here
        return;
    }
    if (two_mk == 1) {
        two_mk = 0;
        next = "MakeUp";
    } else if (three_mo == 1) {
        three_mo = 0;
        next = "MakeOver";
    } else if (four_d == 1) {
        four_d = 0;
        next = "Dressup";
    }
    if (!next) return;
    // An activity still to be built leaves the player here.
    if (engine::Scene* scene = engine::SceneRegistry::shared().create(next))
        engine::Director::getInstance()->replaceScene(scene);
}
