#pragma once

#include <string>

// The only names libpelindra.so shows besides JNI_OnLoad and the Java_ functions.
#define PELINDRA_EXPORT __attribute__((visibility("default")))

// The calls a host makes into the library, the same on every host: the phone's Java host
// reaches them through the JNI functions beside this file, the native hosts call them directly.
// Everything but the input posts runs on one thread, the GL thread.
namespace pelindra {

// Where the game's assets are read (a folder, or a .zip such as an app's package) and the
// app's own files written.
PELINDRA_EXPORT void setAssetPath(const std::string& path);
PELINDRA_EXPORT void setDataPath(const std::string& path);
// A fixed step per frame in seconds, so that a run is repeatable; 0 goes back to the clock.
PELINDRA_EXPORT void setFixedDeltaTime(double seconds);

// Library load: keeps the Java VM (null on native hosts) for the bridge; returns the JNI
// version the library needs (1.4).
PELINDRA_EXPORT int onLibraryLoad(void* javaVM);

// Renderer initialisation, each time the drawing surface is created, with its size in pixels,
// for a host that hands the director its own renderer. The first call starts the game; later
// ones restore what the drawing needs. The calling thread becomes the GL thread.
PELINDRA_EXPORT void onSurfaceCreated(int width, int height);

// The same for a host whose GL view owns the context (a phone's, the JVM host's): the library
// builds its renderer in the GLES2 context current on the calling thread, or draws nothing
// when none is current. After a lost context, the new one gets the programs and textures
// again and the game carries on where it was.
PELINDRA_EXPORT void onGlSurfaceCreated(int width, int height);
// The surface has a new size in pixels: the window, the touches and the drawing follow it.
PELINDRA_EXPORT void onGlSurfaceChanged(int width, int height);

// One frame: the input posted since the last, then the game's clock, scheduler, actions,
// scene changes and drawing.
PELINDRA_EXPORT void onDrawFrame();

// Input, from any thread (a phone's UI thread): held until the next frame takes it. Touches
// are in window pixels, origin top-left, y down.
enum class TouchPhase { Begin, Move, End, Cancel };
PELINDRA_EXPORT void postTouch(TouchPhase phase, int id, float x, float y);
PELINDRA_EXPORT void postBackKey();

// The class name of the running scene's layer ("SplashActivity"), empty before the first frame:
// what a host shows in its own diagnostics.
PELINDRA_EXPORT std::string runningSceneName();

// The host's callbacks.
PELINDRA_EXPORT void onScaleMyView(const std::string& text);
PELINDRA_EXPORT void onAdColonyAdAvailable();
PELINDRA_EXPORT void onAdColonyVideoShown();

// The app goes to the background or comes back.
PELINDRA_EXPORT void onPause();
PELINDRA_EXPORT void onResume();

// The process is ending (a native host quits): the running scene ends, the network worker
// stops, the store is flushed and closed, a renderer the library built is let go (in the
// context current then, if any). A later onSurfaceCreated starts the game afresh.
PELINDRA_EXPORT void shutdown();

}  // namespace pelindra
