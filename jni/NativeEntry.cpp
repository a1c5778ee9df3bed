#include "NativeEntry.h"

#include <memory>

#include "GameApplication.h"
#include "SceneCatalog.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/ShaderCache.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/HttpClient.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/UserDefault.h"
#include "frame/GameState.h"
#include "frame/NativeCallbacks.h"

namespace pelindra {

namespace {
constexpr int kJniVersion_1_4 = 0x00010004;

// The application object lives from the first surface to the end of the process.
std::unique_ptr<GameApplication>& application() {
    static std::unique_ptr<GameApplication> app;
    return app;
}

void startGame(int width, int height) {
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(
        engine::GLView::create({static_cast<float>(width), static_cast<float>(height)}));
    // Finished downloads are handed back and the music clock moves on once a frame.
    director->setServicesHook([](float dt) {
        engine::HttpClient::getInstance()->dispatchResponses();
        engine::AudioEngine::getInstance()->advance(dt);
    });
    application() = std::make_unique<GameApplication>();
    application()->run();
}

void restoreDrawing(int width, int height) {
    engine::Director* director = engine::Director::getInstance();
    engine::ShaderCache::sharedShaderCache()->reloadDefaultShaders();
    if (engine::Renderer* renderer = director->getRenderer())
        renderer->surfaceRecreated(width, height);
    engine::NotificationCenter::shared().postNotification("event_come_to_foreground", nullptr);
}
}  // namespace

void setAssetPath(const std::string& path) {
    engine::FileUtils::sharedFileUtils()->setSearchPaths({path});
}

void setDataPath(const std::string& path) {
    engine::FileUtils::sharedFileUtils()->setWritablePath(path);
    engine::UserDefault::setStorePath(path);
}

void setFixedDeltaTime(double seconds) {
    engine::Director::getInstance()->setFixedDeltaTime(seconds);
}

int onLibraryLoad(void* javaVM) {
    engine::JavaBridge::setJavaVM(javaVM);
    registerGameState();
    registerScenes();
    return kJniVersion_1_4;
}

void onSurfaceCreated(int width, int height) {
    if (!engine::Director::getInstance()->getOpenGLView())
        startGame(width, height);
    else
        restoreDrawing(width, height);
}

void onDrawFrame() {
    engine::Director::getInstance()->mainLoop();
}

std::string runningSceneName() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return {};
    return scene->getChildren().front()->typeName();
}

void onScaleMyView(const std::string& text) {
    ScaleMyView(text);
}
void onAdColonyAdAvailable() {
    isAdColonyAdAvailable();
}
void onAdColonyVideoShown() {
    AdColonyVideoShown();
}

void onPause() {
    if (engine::Application* app = engine::Application::getInstance())
        app->applicationDidEnterBackground();
}

void onResume() {
    if (engine::Application* app = engine::Application::getInstance())
        app->applicationWillEnterForeground();
}

void shutdown() {
    engine::Director::getInstance()->reset();
    application().reset();
    engine::HttpClient::destroyInstance();
    engine::UserDefault::close();
}

}  // namespace pelindra
