// What every screen shares: set-up and finish, sprites and buttons, the corner menu, home and back.
#include "frame/SceneFrame.h"

#include "engine/actions/IntervalActions.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/services/AudioEngine.h"
#include "frame/GameState.h"
#include "frame/HostCalls.h"
#include "frame/UsageReport.h"

namespace {
// Gives a screen its frame. initFrame has to run before the scene adds its own nodes, because it
// works out the factors that at, addSprite and addButton multiply by; finishFrame comes after
// them. buildCornerMenu stacks one menu per button on a single point, and setting slides them out
// and back. The home, more, back-key and loading routes all end in openScene, which builds a scene
// by name and replaces the running one. The sound state is the global Sound_int, so it outlives
// the screen that changed it.
constexpr float kSlideSeconds = 0.3f;
constexpr float kMusicVolume = 0.3f;
constexpr float kEffectsVolume = 1.0f;
}  // namespace

engine::Scene* SceneFrame::wrapInScene(engine::Layer* layer) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

void SceneFrame::dropIdleTextures() {
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

bool SceneFrame::initFrame(const Setup& setup) {
    if (!engine::Layer::init()) return false;
    promotion_ = setup.promotion;
    if (setup.promotion == Promotion::HideFirst) HostCalls::KelvPromotion_HideMoreButton();
    if (setup.screenName) {
        UsageReport* report = UsageReport::create();
        addChild(report);
        report->call_google_analytics(setup.screenName);
    }
    if (setup.homeScreenPopup) HostCalls::KelvPromotion_ShowHomeScreenPopup(*setup.homeScreenPopup);
    setKeypadEnabled(true);
    setTouchEnabled(setup.touch);
    win_ = engine::Director::getInstance()->getWinSize();
    sx_ = win_.width / 768;
    sy_ = win_.height * (1.0f / 1024);
    return true;
}

void SceneFrame::finishFrame() {
    if (promotion_ == Promotion::ShowLast) HostCalls::KelvPromotion_ShowMoreButton();
    if (promotion_ == Promotion::HideLast) HostCalls::KelvPromotion_HideMoreButton();
}

engine::Sprite* SceneFrame::addSprite(const char* file, float x, float y, int z) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setPosition(at(x, y));
    sprite->setScale(sx_, sy_);
    addChild(sprite, z);
    return sprite;
}

engine::Menu* SceneFrame::addButton(const char* file, std::function<void()> callback, float x,
                                    float y, int z, engine::MenuItemImage** itemOut) {
    engine::MenuItemImage* item = engine::MenuItemImage::create(
        file, file, [callback = std::move(callback)](engine::Ref*) { callback(); });
    item->setScale(sx_, sy_);
    // The point goes to the menu and not to the item, so moving the menu moves the whole button.
    // The corner menu's sliding relies on this.
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(at(x, y));
    addChild(menu, z);
    if (itemOut) *itemOut = item;
    return menu;
}

const char* SceneFrame::soundImage() {
    return state::Sound_int != 0 ? "soundon.png" : "soundoff.png";
}

void SceneFrame::buildCornerMenu(engine::Vec2 settingsPoint, int z,
                                 std::vector<CornerButton> buttons, int settingsZ) {
    settingsPoint_ = settingsPoint;
    corner_.clear();
    for (CornerButton& button : buttons) {
        engine::MenuItemImage* item = nullptr;
        engine::Menu* menu = addButton(button.image, std::move(button.callback), settingsPoint.x,
                                       settingsPoint.y, button.z < 0 ? z : button.z, &item);
        // A hidden button still joins corner_ and slides with the rest; both its menu and its item
        // are switched off.
        if (button.hidden) {
            menu->setVisible(false);
            menu->setEnabled(false);
            item->setVisible(false);
            item->setEnabled(false);
        }
        if (button.isSound) sound_item = item;
        corner_.push_back({menu, button.unfolded});
    }
    settings_menu = addButton(
        "defaultbtn.png", [this] { setting(nullptr); }, settingsPoint.x, settingsPoint.y,
        settingsZ < 0 ? z : settingsZ);
    // 1 means folded at the settings point, 2 unfolded; setting switches between them.
    settings_open = 1;
}

std::vector<engine::Menu*> SceneFrame::cornerMenus() const {
    std::vector<engine::Menu*> menus;
    for (const Folding& f : corner_) menus.push_back(f.menu);
    if (settings_menu) menus.push_back(settings_menu);
    return menus;
}

SceneFrame::CornerButton SceneFrame::homeButton(float y) {
    return {"home.png", [this] { home(nullptr); }, {69, y}};
}

SceneFrame::CornerButton SceneFrame::moreButton(float y) {
    return {"menu.png", [this] { more(nullptr); }, {69, y}};
}

SceneFrame::CornerButton SceneFrame::soundButton(float y) {
    CornerButton button{soundImage(), [this] { sound(nullptr); }, {69, y}};
    button.isSound = true;
    return button;
}

void SceneFrame::setting(engine::Ref*) {
    // A second tap within the 0.3 seconds would otherwise leave two slides pulling the same menu
    // towards different points. This stops any other action on these menus too.
    for (const Folding& f : corner_) f.menu->stopAllActions();
    const bool unfold = settings_open == 1;
    for (const Folding& f : corner_) {
        const engine::Vec2 target = unfold ? f.unfolded : settingsPoint_;
        f.menu->runAction(engine::MoveTo::create(kSlideSeconds, at(target.x, target.y)));
    }
    settings_open = unfold ? 2 : 1;
}

void SceneFrame::sound(engine::Ref*) {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (state::Sound_int != 0) {
        state::Sound_int = 0;
        audio->setBackgroundMusicVolume(0);
        audio->setEffectsVolume(0);
    } else {
        audio->setBackgroundMusicVolume(kMusicVolume);
        audio->setEffectsVolume(kEffectsVolume);
        state::Sound_int = 1;
    }
    if (sound_item) {
        sound_item->setNormalImage(engine::Sprite::create(soundImage()));
        sound_item->setSelectedImage(engine::Sprite::create(soundImage()));
    }
}

bool SceneFrame::openScene(const char* name) {
    engine::Scene* scene = engine::SceneRegistry::getInstance().create(name);
    // The new scene is built before the old one is replaced, so an unknown name leaves the player
    // on the running screen.
    if (!scene) {
        engine::log("no scene %s in this build", name);
        return false;
    }
    engine::Director::getInstance()->replaceScene(scene);
    return true;
}

void SceneFrame::openMainMenu() {
    openScene("HelloWorld");
}

void SceneFrame::openSectionSelection() {
    openScene("Level_selection");
}

void SceneFrame::home(engine::Ref*) {
    openMainMenu();
}

void SceneFrame::more(engine::Ref*) {
    openSectionSelection();
}

void SceneFrame::keyBackClicked() {
    openSectionSelection();
    engine::log("Tested OK");
}

void SceneFrame::openThroughLoading(int& flag) {
    // Raised first because openScene builds the loading scene at once. The flag stays at 1 even if
    // that scene cannot be opened.
    flag = 1;
    openScene("Loading_screen");
}

void SceneFrame::armToolOnThisRelease() {
    toolArmedInFrame_ = engine::Director::getInstance()->getTotalFrames();
}

bool SceneFrame::releaseEndsTool() {
    const bool armedNow = toolArmedInFrame_ &&
                          *toolArmedInFrame_ == engine::Director::getInstance()->getTotalFrames();
    // Asking uses up the mark, so ask once for each release. Armed in frame 500, the first
    // question in frame 500 gives false and a second one true; a first question in frame 620 gives
    // true.
    toolArmedInFrame_.reset();
    return !armedNow;
}
