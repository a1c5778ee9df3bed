// The publisher's splash: its two images, and the touches that must end on play to go on.
#include "shell/SplashActivity.h"

#include "engine/base/Log.h"
#include "engine/core/Touch.h"
#include "frame/HostCalls.h"
#include "shell/MainMenu.h"

// Builds a screen of two images and leaves it for the HelloWorld scene when a touch ends on the
// second. The began, moved and ended handlers all store the touch point through one helper, and
// only the ended handler tests it, so init must have succeeded for play to be set.
bool SplashActivity::init() {
    Setup setup;
    setup.promotion = Promotion::HideFirst;
    if (!initFrame(setup)) return false;
    splash = addSprite("splash_quorvix_portarit.png", 384, 512);
    splash->setName("splash");
    play = addSprite("play_portrait.png", 398, 236);
    play->setName("play");
    return true;
}

void SplashActivity::remember(const std::vector<engine::Touch*>& touches) {
    // An empty list keeps the previous point, which an ending touch would then be tested against.
    if (touches.empty()) return;
    engine::Director* director = engine::Director::getInstance();
    last_touch = convertToNodeSpace(director->convertToGL(touches.front()->getLocationInView()));
}

void SplashActivity::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    remember(touches);
}

void SplashActivity::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    remember(touches);
}

void SplashActivity::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    remember(touches);
    if (play->getBoundingBox().containsPoint(last_touch)) {
        engine::Director::getInstance()->replaceScene(MainMenu::scene());
        engine::log("method called");
    }
    engine::log("ccp(POSX*%2.0f,POSY*%2.0f)", last_touch.x, last_touch.y);
}

void SplashActivity::keyBackClicked() {
    engine::log("Open Web View......");
    HostCalls::getInstance();
    engine::log("Back Key Click");
}
