// The section selection: its set-up under the night sky and the buttons that open each section.
#include "shell/Level_selection.h"

#include "engine/assets/AnimationCache.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "frame/GameState.h"
#include "frame/HostCalls.h"

namespace {
constexpr int kCornerZ = 10;
}  // namespace

bool Level_selection::init() {
    Setup setup;
    setup.screenName = "Levelselection";
    setup.homeScreenPopup = false;
    setup.promotion = Promotion::ShowLast;
    setup.touch = false;
    if (!initFrame(setup)) return false;
    HostCalls::ShowFullScreenAd();
    settings_open = 1;

    background = addSprite("mainscreen_bg.JPG", 384, 512);
    background->setName("background");

    // No more button here: the slot at y 639 stays empty when unfolded.
    buildCornerMenu({69, 839}, kCornerZ, {homeButton(739), soundButton(539)});

    hairspa_menu = addButton(
        "level_makeover.png", [this] { hairspa(nullptr); }, 270, 800, kCornerZ);
    hairspa_menu->setVisible(false);
    hairspa_menu->setEnabled(false);
    hairspa_menu->setName("hairspa_menu");
    makeover_menu = addButton(
        "level_makeover.png", [this] { makeover(nullptr); }, 350, 720, kCornerZ);
    makeover_menu->setName("makeover_menu");
    makeup_menu = addButton(
        "level_makeup.png", [this] { makeup(nullptr); }, 200, 300, kCornerZ);
    makeup_menu->setName("makeup_menu");
    dressup_menu = addButton(
        "level_dressup.png", [this] { dressup(nullptr); }, 550, 300, kCornerZ);
    dressup_menu->setName("dressup_menu");

    sky = NightSky::build(*this);
    finishFrame();
    return true;
}

void Level_selection::makeover(engine::Ref*) {
    openThroughLoading(state::three_mo);
}

void Level_selection::makeup(engine::Ref*) {
    openThroughLoading(state::two_mk);
}

void Level_selection::dressup(engine::Ref*) {
    openThroughLoading(state::four_d);
    // The new scene takes over at the next frame, so these purges run while this one still
    // holds its textures.
    dropIdleTextures();
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    engine::SpriteFrameCache::destroyInstance();
    engine::AnimationCache::destroyInstance();
    engine::Director::getInstance()->purgeCachedData();
}

void Level_selection::hairspa(engine::Ref*) {
    openThroughLoading(state::one_h);
}

void Level_selection::keyBackClicked() {
    openMainMenu();
    engine::log("Tested OK");
}
