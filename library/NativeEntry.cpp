// The library's entry points (pelindra/pelindra.h): what every host calls to start the game,
// feed it input and draw.
#include <GLES2/gl2.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "GameApplication.h"
#include "HostAudioBackend.h"
#include "InputQueue.h"
#include "SceneCatalog.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/ShaderCache.h"
#include "engine/assets/TrimAssets.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/GameThread.h"
#include "engine/nodes/Scene.h"
#include "engine/render/GlesRenderer.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/HostBridge.h"
#include "engine/services/HttpClient.h"
#include "engine/services/UserDefault.h"
#include "frame/GameState.h"
#include "frame/NativeCallbacks.h"
#include "pelindra/pelindra.h"

namespace {

constexpr int kJniVersion_1_4 = 0x00010004;

// A host's configuration, with the strings copied.
struct Config {
    std::string assets;
    std::string data;
    int width = 0;
    int height = 0;
    float density = 0;
    double frameSeconds = 0;
    bool draw = true;
    void (*logSink)(int level, const char* line, void* context) = nullptr;
    void* logContext = nullptr;
    std::optional<pelindra_audio> audio;  // the host's music player, copied
};

// The configuration's sizes hosts were built with: the first header's (up to `draw`), the
// second's (up to the log sink) and this.
constexpr std::size_t kFirstConfigSize = offsetof(pelindra_config, log_sink);
constexpr std::size_t kSecondConfigSize = offsetof(pelindra_config, audio);

bool knownConfigSize(std::size_t size) {
    return size == kFirstConfigSize || size == kSecondConfigSize || size >= sizeof(pelindra_config);
}

// The engine's log levels are the header's numbers.
static_assert(static_cast<int>(engine::LogLevel::Chatter) == PELINDRA_LOG_CHATTER &&
              static_cast<int>(engine::LogLevel::Warning) == PELINDRA_LOG_WARNING &&
              static_cast<int>(engine::LogLevel::Error) == PELINDRA_LOG_ERROR);

// What the library holds between the host's calls: the configuration in force and one waiting
// for the GL thread, the application object from the first surface to the end of the process,
// the renderer it built in a host's context. (The input waiting for the next frame is the
// queue's, InputQueue.h.)
//
// A configuration is applied in the game's turn (GameThread.h) with the configuration's lock let
// go: applying it logs, and the host's log sink may call back in (configure again, post a touch)
// or wait for another thread that does. Only one thread applies at a time; one given meanwhile
// waits as `pending` and the applier takes it next.
struct Library {
    std::optional<Config> config;  // written only by the thread that is applying
    std::mutex configMutex;        // held while a configuration is posted or taken
    std::optional<Config> pending;
    bool applying = false;
    std::unique_ptr<GameApplication> application;
    std::unique_ptr<engine::GlesRenderer> renderer;
    // The platform's own music backend, set aside while a host's player plays.
    std::unique_ptr<engine::AudioBackend> platformAudio;
    // The running scene's layer's class name as the GL thread last saw it, for any thread: the
    // names are the classes' own literals, so each lives as long as the library.
    std::atomic<const char*> sceneName{""};
};

Library& library() {
    static Library held;
    return held;
}

engine::Director* director() {
    return engine::Director::getInstance();
}

// A configuration as far as the host's header knew it; the rest keeps its defaults.
std::optional<Config> readConfig(const pelindra_config* given) {
    if (!given || !knownConfigSize(given->size)) return std::nullopt;
    pelindra_config known;
    pelindra_config_init(&known);
    std::memcpy(&known, given, std::min<std::size_t>(given->size, sizeof known));
    Config config;
    config.assets = known.asset_path ? known.asset_path : "";
    config.data = known.data_path ? known.data_path : "";
    config.width = known.width;
    config.height = known.height;
    config.density = known.density;
    config.frameSeconds = known.frame_seconds;
    config.draw = known.draw != 0;
    config.logSink = known.log_sink;
    config.logContext = known.log_context;
    if (known.audio) config.audio = *known.audio;
    return config;
}

bool samePlayer(const std::optional<pelindra_audio>& held, const pelindra_audio& given) {
    return held && held->play == given.play && held->stop == given.stop &&
           held->set_volume == given.set_volume && held->context == given.context;
}

// On the GL thread (or before there is one).
void apply(Config config) {
    std::optional<Config>& current = library().config;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!current || current->assets != config.assets) files->setSearchPaths({config.assets});
    if (!current || current->data != config.data) {
        files->setWritablePath(config.data);
        engine::UserDefault::setStorePath(config.data);
    }
    director()->setFixedDeltaTime(config.frameSeconds);
    // A player handed in takes the music from here on (the same one again changes nothing);
    // none keeps the one in force.
    if (config.audio && !(current && samePlayer(current->audio, *config.audio))) {
        std::unique_ptr<engine::AudioBackend> replaced =
            engine::AudioEngine::getInstance()->replaceBackend(
                pelindra::makeHostAudioBackend(*config.audio));
        if (!library().platformAudio) library().platformAudio = std::move(replaced);
    }
    if (!config.audio && current) config.audio = current->audio;
    if (engine::GLView* view = director()->getOpenGLView()) view->setDensity(config.density);
    // The host's sink takes the engine's lines as they are (the levels are the same numbers). It
    // carries its own function and context: a thread that logs reads nothing of the
    // configuration, which this thread may be replacing. Once a sink was given, a configuration
    // without one sends the lines nowhere.
    if (config.logSink)
        engine::Log::getInstance().setSink([sink = config.logSink, context = config.logContext](
                                               engine::LogLevel level, const char* line) {
            sink(static_cast<int>(level), line, context);
        });
    else if (current && current->logSink)
        engine::Log::getInstance().setSink(nullptr);
    current = config;
}

// Applies the configuration with the lock let go, then each one given meanwhile. The caller holds
// the lock and the game's turn, and no other thread is applying.
void applyInTurn(std::unique_lock<std::mutex>& lock, Config config) {
    Library& lib = library();
    lib.applying = true;
    for (;;) {
        lock.unlock();
        apply(std::move(config));
        lock.lock();
        if (!lib.pending) break;
        config = std::move(*lib.pending);
        lib.pending.reset();
    }
    lib.applying = false;
}

// A configuration posted from another thread takes effect on the GL thread. The caller holds
// the lock and the game's turn; one being applied (by this thread's log sink's caller) takes it
// itself.
void applyPending(std::unique_lock<std::mutex>& lock) {
    Library& lib = library();
    if (!lib.pending || lib.applying) return;
    Config next = std::move(*lib.pending);
    lib.pending.reset();
    applyInTurn(lock, std::move(next));
}

void startGame(int width, int height) {
    engine::GLView* view =
        engine::GLView::create({static_cast<float>(width), static_cast<float>(height)});
    if (library().config) view->setDensity(library().config->density);
    director()->setOpenGLView(view);
    // Finished downloads are handed back and the music clock moves on once a frame.
    director()->setServicesHook([](float dt) {
        engine::HttpClient::getInstance()->dispatchResponses();
        engine::AudioEngine::getInstance()->advance(dt);
    });
    library().application = std::make_unique<GameApplication>();
    library().application->run();
}

void restoreDrawing(int width, int height) {
    engine::ShaderCache::getInstance()->reloadDefaultShaders();
    if (engine::Renderer* renderer = director()->getRenderer())
        renderer->surfaceRecreated(width, height);
    engine::NotificationCenter::getInstance().postNotification("event_come_to_foreground", nullptr);
}

void startOrRestore(int width, int height) {
    if (!director()->getOpenGLView())
        startGame(width, height);
    else
        restoreDrawing(width, height);
}

// A GL call answers only in a current context; without one GL ES hands back nothing.
bool contextIsCurrent() {
    return glGetString(GL_VERSION) != nullptr;
}

void dropRenderer() {
    if (director()->getRenderer() == library().renderer.get()) director()->setRenderer(nullptr);
    library().renderer.reset();
}

// The library builds its renderer in the GLES2 context current on the calling thread, or draws
// nothing when none is current. After a lost context, the new one gets the programs and
// textures again and the game carries on where it was.
void surfaceInHostContext(int width, int height) {
    Library& lib = library();
    if (!contextIsCurrent()) {
        engine::log("GL: no context is current on the GL thread; the game runs without drawing");
        // The old context's names went with it: nothing is deleted.
        if (lib.renderer) lib.renderer->contextLost();
        dropRenderer();
        startOrRestore(width, height);
        return;
    }
    if (lib.renderer) {
        // A new context for the renderer the game has: programs and textures come back.
        startOrRestore(width, height);
        return;
    }
    const bool started = director()->getOpenGLView() != nullptr;
    if (started) startOrRestore(width, height);
    lib.renderer = engine::GlesRenderer::create(width, height);
    director()->setRenderer(lib.renderer.get());
    if (!started) startOrRestore(width, height);
}

// What the GL thread sees running now, kept for the other threads.
const char* publishSceneName() {
    const engine::Scene* scene = director()->getRunningScene();
    const char* name =
        !scene || scene->getChildren().empty() ? "" : scene->getChildren().front()->typeName();
    library().sceneName = name;
    return name;
}

}  // namespace

extern "C" {

int pelindra_load(void) {
    // Loaded once a process, before the game starts; while another thread runs the game, what
    // it would register is registered already.
    engine::GameThread::Turn turn("pelindra_load");
    if (!turn) return kJniVersion_1_4;
    registerGameState();
    registerScenes();
    return kJniVersion_1_4;
}

int pelindra_on_load(void* javaVM) {
    engine::GameThread::Turn turn("pelindra_on_load");
    if (!turn) return kJniVersion_1_4;
    engine::HostBridge::setJavaVM(javaVM);
    return pelindra_load();
}

int pelindra_configure(const pelindra_config* given) {
    std::optional<Config> config = readConfig(given);
    if (!config) {
        engine::logWarning("pelindra_configure: no configuration, or one of an unknown size");
        return PELINDRA_REFUSED;
    }
    Library& lib = library();
    // Before the game starts nothing reads it yet; on the GL thread nothing reads it now. While
    // another thread runs the game or a call into it, or another configuration is being applied
    // (this one comes from a log sink, or from a second thread before the game starts), it
    // follows. From a log sink, whatever logged is half done (a store being written, a scene
    // being built): it waits for the next frame.
    engine::GameThread::Turn turn = engine::GameThread::Turn::tryNow();
    std::unique_lock<std::mutex> lock(lib.configMutex);
    if (!turn || lib.applying || engine::Log::inSink()) {
        lib.pending = std::move(config);
        return PELINDRA_QUEUED;
    }
    // One still waiting was given before this one, which replaces it as a later one queued would.
    lib.pending.reset();
    applyInTurn(lock, std::move(*config));
    return PELINDRA_APPLIED;
}

void pelindra_surface_created(int width, int height) {
    // A call on another thread (a frame of the old GL thread, a configuration being applied, a
    // second surface) ends first; then this thread is the GL thread.
    engine::GameThread::Takeover takeover;
    Config config;
    {
        Library& lib = library();
        std::unique_lock<std::mutex> lock(lib.configMutex);
        applyPending(lock);
        config = lib.config.value_or(Config{});
    }
    if (width <= 0 || height <= 0) {
        width = config.width;
        height = config.height;
    }
    if (config.draw)
        surfaceInHostContext(width, height);
    else
        startOrRestore(width, height);
    publishSceneName();
}

void pelindra_surface_changed(int width, int height) {
    engine::GameThread::Turn turn("pelindra_surface_changed");
    if (!turn) return;
    if (width <= 0 || height <= 0) return;
    if (engine::GLView* view = director()->getOpenGLView())
        view->setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    if (library().renderer) library().renderer->resize(width, height);
}

void pelindra_surface_layout(const pelindra_layout* layout) {
    engine::GameThread::Turn turn("pelindra_surface_layout");
    if (!turn || !layout) return;
    const pelindra_layout& l = *layout;
    if (l.touch_width <= 0 || l.touch_height <= 0 || l.surface_width <= 0 || l.surface_height <= 0)
        return;
    if (engine::GLView* view = director()->getOpenGLView())
        view->setFrameSize({static_cast<float>(l.touch_width), static_cast<float>(l.touch_height)});
    engine::GlesRenderer* renderer = library().renderer.get();
    if (!renderer) return;
    renderer->resize(l.surface_width, l.surface_height);
    const bool whole =
        l.x == 0 && l.y == 0 && l.width == l.surface_width && l.height == l.surface_height;
    // GL counts rows from the bottom.
    if (!whole) renderer->setWindowArea(l.x, l.surface_height - l.y - l.height, l.width, l.height);
}

int pelindra_draw_frame(void) {
    engine::GameThread::Turn turn("pelindra_draw_frame");
    if (!turn) return 0;
    {
        std::unique_lock<std::mutex> lock(library().configMutex);
        applyPending(lock);
    }
    pelindra::input().deliver();
    const bool drew = director()->mainLoop();
    publishSceneName();
    return drew ? 1 : 0;
}

void pelindra_set_draw_every_frame(int every) {
    if (engine::GameThread::Turn turn{"pelindra_set_draw_every_frame"})
        director()->setDrawEveryFrame(every != 0);
}

// The GL thread (or a thread with the game to itself) looks; any other reads what it saw last.
const char* pelindra_running_scene_name(void) {
    if (engine::GameThread::Turn turn = engine::GameThread::Turn::tryNow())
        return publishSceneName();
    return library().sceneName;
}

void pelindra_scale_my_view(const char* text) {
    if (engine::GameThread::Turn turn{"ScaleMyView"}) ScaleMyView(text ? text : "");
}
void pelindra_video_ad_available(void) {
    if (engine::GameThread::Turn turn{"isAdColonyAdAvailable"}) isAdColonyAdAvailable();
}
void pelindra_video_ad_shown(void) {
    if (engine::GameThread::Turn turn{"AdColonyVideoShown"}) AdColonyVideoShown();
}
void pelindra_ad_colony_ad_available(void) {
    pelindra_video_ad_available();
}
void pelindra_ad_colony_video_shown(void) {
    pelindra_video_ad_shown();
}

void pelindra_pause(void) {
    engine::GameThread::Turn turn("pelindra_pause");
    if (!turn) return;
    // What was posted before the pause reaches the game first; then no lift will come for a
    // finger still down (a window that went away, a phone's home button), so it is cancelled
    // where it is, whichever host it came from.
    if (director()->getOpenGLView()) {
        pelindra::input().deliver();
        director()->getTouchDispatcher().cancelTouches();
    }
    if (engine::Application* app = engine::Application::getInstance())
        app->applicationDidEnterBackground();
}

void pelindra_resume(void) {
    engine::GameThread::Turn turn("pelindra_resume");
    if (!turn) return;
    if (engine::Application* app = engine::Application::getInstance())
        app->applicationWillEnterForeground();
}

void pelindra_trim_memory(int level) {
    engine::GameThread::Turn turn("pelindra_trim_memory");
    if (!turn) return;
    const engine::TrimmedAssets trimmed = engine::trimUnusedAssets();
    engine::log(
        "Memory: trimmed at level %d: %zu textures (%zu bytes) and %zu sprite frames let go", level,
        trimmed.textures, trimmed.textureBytes, trimmed.spriteFrames);
}

void pelindra_shutdown(void) {
    // The store and the renderer belong to the GL thread: from any other, this would close
    // them under a frame.
    engine::GameThread::Turn turn("pelindra_shutdown");
    if (!turn) return;
    director()->reset();
    library().sceneName = "";
    library().application.reset();
    pelindra::input().clear();
    if (!contextIsCurrent() && library().renderer) library().renderer->contextLost();
    library().renderer.reset();
    engine::HttpClient::destroyInstance();
    engine::UserDefault::close();
    // The host's player is let go with the game (its context need live no longer): the
    // platform's own plays again until a configuration hands one in.
    if (library().platformAudio)
        engine::AudioEngine::getInstance()->setBackend(std::move(library().platformAudio));
    if (library().config) library().config->audio.reset();
    engine::GameThread::release();
}

}  // extern "C"
