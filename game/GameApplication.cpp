// The application's launch (sound on, design size, the splash first) and its background handling.
#include "GameApplication.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/UserDefault.h"
#include "frame/GameState.h"
#include "shell/SplashActivity.h"

namespace {
// Launch prepares the view and the stored settings before the first scene runs, and the two
// background hooks pause and resume around it. Sound_int links them: launch sets it to 1, and the
// return to the foreground restores the volumes only while it is still 1.
constexpr float kMusicVolume = 0.3f;
constexpr float kEffectsVolume = 1.0f;
}  // namespace

bool GameApplication::applicationDidFinishLaunching() {
    state::Sound_int = 1;

    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    director->setOpenGLView(view);
    if (view) view->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ExactFit);

    const engine::Size win = director->getWinSize();
    engine::log("winsize :  x = %3.0f  y = %3.0f", win.width, win.height);

    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setFloatForKey("Scale_Ratio", 1.0f);
    store->flush();
    store->setBoolForKey("Ad_Gravity_Bottom", false);
    store->flush();

    director->runWithScene(SplashActivity::scene());
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    // The music keeps playing, silently.
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(0);
    audio->setEffectsVolume(0);
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    if (state::Sound_int == 1) {
        engine::AudioEngine* audio = engine::AudioEngine::getInstance();
        audio->setBackgroundMusicVolume(kMusicVolume);
        audio->setEffectsVolume(kEffectsVolume);
    }
}
