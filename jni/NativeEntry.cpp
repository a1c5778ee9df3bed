#include "NativeEntry.h"

#include <GLES2/gl2.h>

#include <memory>

#include "GameApplication.h"
#include "InputQueue.h"
#include "SceneCatalog.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/ShaderCache.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Director.h"
#include "engine/core/GameThread.h"
#include "engine/nodes/Scene.h"
#include "engine/render/GlesRenderer.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/HttpClient.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/UserDefault.h"
#include "frame/GameState.h"
#include "frame/NativeCallbacks.h"

namespace pelindra {

namespace {
constexpr int kJniVersion_1_4 = 0x00010004;

// What the library holds between the host's calls: the application object from the first
// surface to the end of the process, the renderer it built in a host's context, the input
// waiting for the next frame.
struct Library {
    std::unique_ptr<GameApplication> application;
    std::unique_ptr<engine::GlesRenderer> renderer;
    InputQueue input;
};

Library& library() {
    static Library held;
    return held;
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
    library().application = std::make_unique<GameApplication>();
    library().application->run();
}

void restoreDrawing(int width, int height) {
    engine::Director* director = engine::Director::getInstance();
    engine::ShaderCache::sharedShaderCache()->reloadDefaultShaders();
    if (engine::Renderer* renderer = director->getRenderer())
        renderer->surfaceRecreated(width, height);
    engine::NotificationCenter::shared().postNotification("event_come_to_foreground", nullptr);
}

// A GL call answers only in a current context; without one GL ES hands back nothing.
bool contextIsCurrent() {
    return glGetString(GL_VERSION) != nullptr;
}

void dropRenderer() {
    engine::Director* director = engine::Director::getInstance();
    if (director->getRenderer() == library().renderer.get()) director->setRenderer(nullptr);
    library().renderer.reset();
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
    engine::GameThread::claim();
    if (!engine::Director::getInstance()->getOpenGLView())
        startGame(width, height);
    else
        restoreDrawing(width, height);
}

void onGlSurfaceCreated(int width, int height) {
    engine::GameThread::claim();
    Library& lib = library();
    engine::Director* director = engine::Director::getInstance();
    if (!contextIsCurrent()) {
        engine::log("GL: no context is current on the GL thread; the game runs without drawing");
        // The old context's names went with it: nothing is deleted.
        if (lib.renderer) lib.renderer->contextLost();
        dropRenderer();
        onSurfaceCreated(width, height);
        return;
    }
    if (lib.renderer) {
        // A new context for the renderer the game has: programs and textures come back.
        onSurfaceCreated(width, height);
        return;
    }
    const bool started = director->getOpenGLView() != nullptr;
    if (started) onSurfaceCreated(width, height);
    lib.renderer = engine::GlesRenderer::create(width, height);
    director->setRenderer(lib.renderer.get());
    if (!started) onSurfaceCreated(width, height);
}

void onGlSurfaceChanged(int width, int height) {
    if (!engine::GameThread::check("onGlSurfaceChanged")) return;
    if (width <= 0 || height <= 0) return;
    engine::Director* director = engine::Director::getInstance();
    if (engine::GLView* view = director->getOpenGLView())
        view->setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    if (library().renderer) library().renderer->resize(width, height);
}

void onDrawFrame() {
    if (!engine::GameThread::check("onDrawFrame")) return;
    library().input.deliver();
    engine::Director::getInstance()->mainLoop();
}

void postTouch(TouchPhase phase, int id, float x, float y) {
    library().input.postTouch(phase, id, x, y);
}

void postBackKey() {
    library().input.postBackKey();
}

std::string runningSceneName() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return {};
    return scene->getChildren().front()->typeName();
}

void onScaleMyView(const std::string& text) {
    if (engine::GameThread::check("ScaleMyView")) ScaleMyView(text);
}
void onAdColonyAdAvailable() {
    if (engine::GameThread::check("isAdColonyAdAvailable")) isAdColonyAdAvailable();
}
void onAdColonyVideoShown() {
    if (engine::GameThread::check("AdColonyVideoShown")) AdColonyVideoShown();
}

void onPause() {
    if (!engine::GameThread::check("onPause")) return;
    if (engine::Application* app = engine::Application::getInstance())
        app->applicationDidEnterBackground();
}

void onResume() {
    if (!engine::GameThread::check("onResume")) return;
    if (engine::Application* app = engine::Application::getInstance())
        app->applicationWillEnterForeground();
}

void shutdown() {
    engine::Director::getInstance()->reset();
    library().application.reset();
    library().input.clear();
    if (!contextIsCurrent() && library().renderer) library().renderer->contextLost();
    library().renderer.reset();
    engine::HttpClient::destroyInstance();
    engine::UserDefault::close();
    engine::GameThread::release();
}

}  // namespace pelindra
