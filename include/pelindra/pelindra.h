/* The calls a host makes into the Pelindra library: a plain C interface, the same on every host.
 *
 * The phone's Java host reaches them through the library's JNI functions; native hosts (the
 * desktop player, the web page, the headless driver, an embedding app) call them directly.
 *
 *     pelindra_config config;
 *     pelindra_config_init(&config);
 *     config.asset_path = "assets.zip";
 *     config.data_path = "/home/me/.local/share/pelindra";
 *     config.frame_seconds = 1.0 / 60;        // a repeatable run; 0 follows the clock
 *     pelindra_load();                        // pelindra_on_load(vm) under a Java VM
 *     pelindra_configure(&config);
 *     pelindra_surface_created(768, 1024);    // the first one starts the game
 *     for (;;) {
 *         pelindra_post_touch(PELINDRA_TOUCH_BEGIN, 0, x, y);   // from any thread
 *         if (pelindra_draw_frame()) swap_buffers();            // on the GL thread
 *     }
 *     pelindra_shutdown();
 *
 * Threads: the first pelindra_surface_created names the calling thread the GL thread; the
 * frame, the surface calls, pause and resume, the host's callbacks, the memory trim and shutdown
 * must come from it (from any other they are refused and counted). Before the first surface and
 * after shutdown, such a call has the game to itself while it runs, and one from another thread
 * meanwhile is refused and counted. A pelindra_surface_created on a new thread waits for the
 * call in progress on another, then that thread is the GL thread. Touches, the back key and a
 * new configuration may come from any thread: they wait for the GL thread's next frame;
 * pelindra_running_scene_name may too. Sizes are in pixels; touches are in the window's units,
 * origin top-left, y down. */
#ifndef PELINDRA_PELINDRA_H
#define PELINDRA_PELINDRA_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define PELINDRA_API
#else
#define PELINDRA_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A music player of the host's own (a phone's AAudio or Oboe stream, a native mixer, the page's
 * Web Audio), called on the GL thread. The library keeps what plays and its clock itself and
 * hands each change over: play the named file of the assets from its start (looping, or once),
 * stop it, and the volume from 0 to 1 (0 in the background, the music still counted as
 * playing). A host hands its player in only through pelindra_config.audio. */
typedef struct pelindra_audio {
    void (*play)(const char* file, int loop, void* context);
    void (*stop)(void* context);
    void (*set_volume)(float volume, void* context);
    void* context;
} pelindra_audio;

/* What a host sets before the game starts. Fill it with pelindra_config_init, which sets
 * `size`: the library reads only the fields a host built against this header knows, so a host
 * built against an older header keeps working when fields are added at the end. */
typedef struct pelindra_config {
    uint32_t size; /* sizeof(pelindra_config) as the host was built: pelindra_config_init */
    const char* asset_path; /* the game's assets: a folder, or a .zip such as an app's package */
    const char* data_path;  /* the app's own files (the store, saved pictures); a folder */
    int32_t width;          /* the window in pixels; 0 x 0: the size the surface is created with */
    int32_t height;
    float density; /* pixels per dp (a phone's density, 2.0 on a 320 dpi screen); 0 unknown */
    double frame_seconds; /* a fixed step per frame, so that a run is repeatable; 0: real time */
    int32_t draw;         /* 1: draw in the GL context current when the surface is created (none
                             current: the game runs without drawing and says so); 0: the host has
                             no GL at all, and the game runs without drawing, quietly */
    /* A host sets its log sink and its music player only here; until it gives one, the
     * platform's own is in force.
     * Where each log line goes as it is written, besides the library's own recent lines:
     * called on the thread that logs, with its level (PELINDRA_LOG_CHATTER, _WARNING, _ERROR)
     * and log_context. NULL leaves the lines where they go: at first the platform's own place
     * (logcat on Android, the Java host's PelindraLog.line in another JVM, none on a native
     * host); once a sink was given, a later configuration without one sends them nowhere.
     * The library holds no lock of its own while the sink runs. The sink may call
     * pelindra_configure and post input from any thread: the code that logged is half done, so
     * what it gives waits (answered PELINDRA_QUEUED) for the configuration being applied, or
     * for the GL thread's next frame (before the game starts, the first surface). It may wait
     * for another thread that calls into the library, save one: pelindra_surface_created waits
     * for the call another thread is in (a configuration being applied, a frame), so a sink on
     * that thread must not wait for it. It must not make the GL thread's calls (a frame,
     * the surface, pause, resume, the callbacks, shutdown). A line written on another thread
     * while a new configuration replaces the sink may still reach the old one: keep its
     * log_context alive. */
    void (*log_sink)(int level, const char* line, void* context);
    void* log_context;
    /* The music's player, copied when the configuration is in force; the player it calls must
     * live until pelindra_shutdown, which lets it go (or until another is handed in). NULL keeps
     * the one in force: at first the platform's own (the Java host's PelindraMusic under JNI,
     * silence with the same clock on a native host that sets none). */
    const pelindra_audio* audio;
} pelindra_config;

/* The levels a log sink is handed. */
enum { PELINDRA_LOG_CHATTER = 0, PELINDRA_LOG_WARNING = 1, PELINDRA_LOG_ERROR = 2 };

/* pelindra_configure's answers. */
enum {
    PELINDRA_APPLIED = 0, /* in force now */
    PELINDRA_QUEUED = 1,  /* the GL thread takes it at its next frame */
    PELINDRA_REFUSED = -1 /* no configuration, or one of an unknown size */
};

/* The touch phases of pelindra_post_touch. */
enum {
    PELINDRA_TOUCH_BEGIN = 0,
    PELINDRA_TOUCH_MOVE = 1,
    PELINDRA_TOUCH_END = 2,
    PELINDRA_TOUCH_CANCEL = 3
};

/* The defaults: no paths, the surface's size, density unknown, real time, drawing. */
static inline void pelindra_config_init(pelindra_config* config) {
    config->size = (uint32_t)sizeof(pelindra_config);
    config->asset_path = "";
    config->data_path = "";
    config->width = 0;
    config->height = 0;
    config->density = 0.0f;
    config->frame_seconds = 0.0;
    config->draw = 1;
    config->log_sink = NULL;
    config->log_context = NULL;
    config->audio = NULL;
}

/* Library load on a native host: the game's state and scenes are made known by name. Returns
 * the JNI version the library needs (1.4), which only a Java host reads. */
PELINDRA_API int pelindra_load(void);
/* Library load under a Java VM (what JNI_OnLoad hands over), kept for the calls into the host;
 * otherwise pelindra_load. NULL is the same as pelindra_load. */
PELINDRA_API int pelindra_on_load(void* java_vm);

/* Where the assets are read and the app's files written, the window, the density and the
 * clock; the strings are copied. Before the game starts, or on the GL thread, it is in force at
 * once; from another thread while the game runs (an activity made again on the UI thread), the
 * GL thread takes it at its next frame. One given while another is being applied (from a log
 * sink, or from a second thread before the game starts) is in force once that one is, one from
 * a log sink otherwise at the GL thread's next frame, and one given while another thread is in
 * another call before the game starts at the next frame or surface; all are answered
 * PELINDRA_QUEUED.
 * The window size counts only when the game starts. */
PELINDRA_API int pelindra_configure(const pelindra_config* config);

/* The drawing surface was created, with its size in pixels (0 x 0: the configured window). The
 * first call starts the game, and the calling thread becomes the GL thread; later ones (a new
 * context after a lost one) bring back the programs and textures and the game carries on. */
PELINDRA_API void pelindra_surface_created(int width, int height);

/* The surface has a new size in pixels: the window, the touches and the drawing follow it. */
PELINDRA_API void pelindra_surface_changed(int width, int height);

/* Where the game's picture sits on a surface it does not fill, for hosts whose touches come in
 * other units than the surface's pixels (a desktop window on a high-density screen, a page's CSS
 * pixels) or that keep the picture's shape between bars. */
typedef struct pelindra_layout {
    int32_t touch_width; /* the picture's size in the units touches are posted in */
    int32_t touch_height;
    int32_t surface_width; /* the whole drawing surface, in pixels */
    int32_t surface_height;
    int32_t x; /* the picture inside it, in pixels from the top-left */
    int32_t y;
    int32_t width;
    int32_t height;
} pelindra_layout;
PELINDRA_API void pelindra_surface_layout(const pelindra_layout* layout);

/* One frame: a configuration and the input posted since the last, then the game's clock,
 * scheduler, actions, scene changes and drawing. Returns 1 when it drew, 0 when nothing drawn
 * had changed since the frame before (the surface still shows it: a host need not swap or
 * present it again) or there was nothing to draw with; hosts that ignore it keep working. */
PELINDRA_API int pelindra_draw_frame(void);

/* 1: every frame draws, changed or not (a benchmark's reference, a host whose surface does not
 * keep its picture between frames); 0, the default: still frames draw nothing. On the GL thread. */
PELINDRA_API void pelindra_set_draw_every_frame(int every);

/* Input, from any thread: on the GL thread it reaches the game at once, from another it waits
 * for the next frame, in the order it came. Touches are at window units, origin top-left. */
PELINDRA_API void pelindra_post_touch(int phase, int id, float x, float y);
PELINDRA_API void pelindra_post_back_key(void);

/* The app goes to the background or comes back. On pause the input posted before it reaches
 * the game first, then every finger still down is cancelled: no lift will come for it. */
PELINDRA_API void pelindra_pause(void);
PELINDRA_API void pelindra_resume(void);

/* The host's callbacks: the view-scale text, a video advertisement available, one shown. */
PELINDRA_API void pelindra_scale_my_view(const char* text);
PELINDRA_API void pelindra_video_ad_available(void);
PELINDRA_API void pelindra_video_ad_shown(void);
/* The two above under the ad network's names of the first header, for hosts built against it. */
PELINDRA_API void pelindra_ad_colony_ad_available(void);
PELINDRA_API void pelindra_ad_colony_video_shown(void);

/* The class name of the running scene's layer ("SplashActivity"), "" before the first frame:
 * what a host shows in its own diagnostics. From any thread: on the GL thread the scene running
 * now, on another the one the GL thread saw at the end of its last call. The text lives as long
 * as the library. */
PELINDRA_API const char* pelindra_running_scene_name(void);

/* The system is low on memory (a phone's onTrimMemory level, or 0): on the GL thread, between
 * frames. The textures, sprite frames and decoded pictures the running scene does not show are
 * let go (what it looks up again is read back), and one log line says how much went. */
PELINDRA_API void pelindra_trim_memory(int level);

/* The process is ending (a native host quits): the running scene ends, the network worker
 * stops, the store is flushed and closed, a renderer the library built is let go (in the context
 * current then, if any), and so is the host's music player (the platform's own is in force
 * again). A later pelindra_surface_created starts the game afresh. */
PELINDRA_API void pelindra_shutdown(void);

#ifdef __cplusplus
}
#endif

#endif /* PELINDRA_PELINDRA_H */
