// The main menu: the blinking princess, the night sky, the play button and the back key.
#include "shell/MainMenu.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Log.h"
#include "engine/services/AudioEngine.h"
#include "frame/GameState.h"
#include "frame/HostCalls.h"
#include "shell/Level_selection.h"

namespace {
constexpr float kBlinkFrameSeconds = 0.9f;
}  // namespace

bool MainMenu::init() {
    Setup setup;
    setup.screenName = "HelloWorld";
    setup.homeScreenPopup = true;
    setup.promotion = Promotion::ShowLast;
    setup.touch = false;  // the menus take their own touches
    if (!initFrame(setup)) return false;

    background = addSprite("mainscreen_bg.JPG", 384, 512);
    background->setName("background");

    // The princess blinks: two units on the open eyes, one on the closed.
    princess = addSprite("mainscreen_girl1.png", 384, 470, 2);
    princess->setName("princess");
    engine::Animation* blink = engine::Animation::create();
    blink->addSpriteFrameWithFileName("mainscreen_girl1.png");
    blink->addSpriteFrameWithFileName("mainscreen_girl1.png");
    blink->addSpriteFrameWithFileName("mainscreen_girl2.png");
    blink->setDelayPerUnit(kBlinkFrameSeconds);
    princess->runAction(engine::RepeatForever::create(engine::Animate::create(blink)));

    play_menu = addButton(
        "melvane_mainscreen_play.png", [this] { play(nullptr); }, 630, 74, 0, &play_item);
    play_menu->setName("play_menu");

    const char* soundPicture = "melvane_mainscreen_soundoff.png";
    if (state::Sound_int != 0) {
        engine::AudioEngine* audio = engine::AudioEngine::getInstance();
        audio->stopBackgroundMusic();
        audio->playBackgroundMusic("BG.mp3", true);
        audio->setBackgroundMusicVolume(0.3f);
        audio->setEffectsVolume(1.0f);
        soundPicture = "melvane_mainscreen_soundon.png";
    }
    sound_menu = addButton(
        soundPicture, [this] { sound(nullptr); }, 350, 70, 0, &sound_item);
    sound_menu->setName("sound_menu");

    sky = NightSky::build(*this);
    finishFrame();
    return true;
}

void MainMenu::play(engine::Ref*) {
    openSectionSelection();
}

void MainMenu::keyBackClicked() {
    engine::log("Open Web View......");
    HostCalls::getInstance();
    engine::log("Back Key Click");
}
